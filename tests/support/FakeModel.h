#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/base/ModelContext.h"
#include "model/lists/TListCleared.h"
#include "support/ServiceFakes.h"

namespace zentaro {
class TList_UserEdit;
}

// A model built in code for the tests of model classes: it owns the lists the test makes, keeps
// a read-only flag and user editors, and hands out predictable GUIDs. The user-editor queries
// count the enabled editors of its UserEditors list (a TList_UserEdit, when the test made one)
// first, then those of userEdits, which stand for the database definitions' editors; a field's
// default comes from the TUserEdit itself, or else from its userEdits entry.
namespace zentaro::testing {

// GUIDs {00000001-0000-...}, {00000002-...} in order.
class SequentialGuidGenerator : public GuidGenerator {
public:
    Guid NewGuid() override;
    uint32_t issued = 0;
};

class FakeDateFormatter : public DateFormatter {
public:
    std::string ShortDate(double oleDate) const override;
    std::string LongTime(double oleDate) const override;
};

class FakeModel : public ModelContext {
public:
    struct UserEdit {
        TBase* editor;  // not owned
        UserEditLevel level;
        bool enabled = true;
        UserFieldDefault fieldDefault{};
    };
    struct ToDoLink {
        int32_t parentType;
        int32_t parentId;
        TBase* item;  // not owned
    };

    FakeModel();
    ~FakeModel() override;

    bool IsReadOnly() const override { return readOnly; }
    void SetModified(bool value) override {
        modified = value;
        changeCount += value ? 1 : 0;
    }
    uint64_t ChangeCount() const override { return changeCount; }
    void NoteChanged() override { ++changeCount; }
    TListCleared* List(ListKind kind) override;
    int32_t CountUserEdits(uint16_t levelMask) const override;
    TBase* GetUserEdit(int32_t index, uint16_t levelMask) const override;
    std::optional<std::string> EntityTableName(int32_t entityId) const override;
    int32_t CountToDoItems(int32_t parentType, int32_t parentId) const override;
    TBase* GetToDoItem(int32_t parentType, int32_t parentId, int32_t index) const override;
    UserFieldDefault GetUserFieldDefault(const TBase& editor) const override;

    bool IsGenerSelectionActive() const override { return generSelectionActive; }
    int32_t GetDefaultTypeId() const override { return defaultTypeId; }

    GuidGenerator& GetGuidGenerator() override { return guids; }
    Clock& GetClock() override { return clock; }
    DateFormatter& GetDateFormatter() override { return dates; }
    Rng& GetRng() override { return rng; }
    UiPrompt& GetPrompt() override { return prompt; }
    void SubmodelViewChanged(const TSubmodel& submodel, ViewChange change) override {
        viewChanges.push_back({&submodel, change});
    }
    bool GetDfdDefaultMinispec() const override { return dfdDefaultMinispec; }

    // A list of that kind owned by this model, with this model as its owner.
    template <class TList>
    TList& MakeList(ListKind kind) {
        auto list = std::make_unique<TList>(this);
        TList& ref = *list;
        lists_[kind] = std::move(list);
        return ref;
    }

    bool readOnly = false;
    bool modified = false;
    uint64_t changeCount = 0;
    bool generSelectionActive = false;
    int32_t defaultTypeId = 0;
    std::vector<UserEdit> userEdits;
    std::map<int32_t, std::string> entityTableNames;  // entity ID -> TABLENAME
    std::vector<ToDoLink> toDoItems;                  // in list order
    SequentialGuidGenerator guids;
    FakeClock clock;
    FakeDateFormatter dates;
    FakeRng rng;
    FakeUiPrompt prompt;
    bool dfdDefaultMinispec = true;
    struct ViewReport {
        const TSubmodel* submodel;
        ViewChange change;
    };
    std::vector<ViewReport> viewChanges;  // every view change reported, in order

private:
    const TList_UserEdit* OwnUserEdits() const;

    std::map<ListKind, std::unique_ptr<TListCleared>> lists_;
};

}  // namespace zentaro::testing
