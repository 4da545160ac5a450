#include "support/FakeModel.h"

#include <cmath>

#include "model/common/Text.h"
#include "model/lists/TList_UserEdit.h"
#include "model/objects/TUserEdit.h"

namespace zentaro::testing {

Guid SequentialGuidGenerator::NewGuid() {
    Guid g;
    g.data1 = ++issued;
    return g;
}

std::string FakeDateFormatter::ShortDate(double oleDate) const {
    return Format("day %.0f", std::floor(oleDate));
}

std::string FakeDateFormatter::LongTime(double oleDate) const {
    return Format("second %.0f", std::round((oleDate - std::floor(oleDate)) * 86400));
}

FakeModel::FakeModel() = default;
FakeModel::~FakeModel() = default;

TListCleared* FakeModel::List(ListKind kind) {
    auto it = lists_.find(kind);
    return it != lists_.end() ? it->second.get() : nullptr;
}

const TList_UserEdit* FakeModel::OwnUserEdits() const {
    auto it = lists_.find(ListKind::UserEditors);
    return it != lists_.end() ? dynamic_cast<const TList_UserEdit*>(it->second.get()) : nullptr;
}

int32_t FakeModel::CountUserEdits(uint16_t levelMask) const {
    const TList_UserEdit* own = OwnUserEdits();
    int32_t count = own != nullptr ? own->CountEnabled(levelMask) : 0;
    for (const UserEdit& edit : userEdits) {
        if (edit.enabled && (levelMask & UserEditMask(edit.level)) != 0) {
            ++count;
        }
    }
    return count;
}

TBase* FakeModel::GetUserEdit(int32_t index, uint16_t levelMask) const {
    if (const TList_UserEdit* own = OwnUserEdits()) {
        if (TUserEdit* editor = own->EnabledAt(index, levelMask)) {
            return editor;
        }
        index -= own->CountEnabled(levelMask);
    }
    for (const UserEdit& edit : userEdits) {
        if (edit.enabled && (levelMask & UserEditMask(edit.level)) != 0 && index-- == 0) {
            return edit.editor;
        }
    }
    return nullptr;
}

std::optional<std::string> FakeModel::EntityTableName(int32_t entityId) const {
    auto it = entityTableNames.find(entityId);
    return it != entityTableNames.end() ? std::optional<std::string>(it->second) : std::nullopt;
}

int32_t FakeModel::CountToDoItems(int32_t parentType, int32_t parentId) const {
    int32_t count = 0;
    for (const ToDoLink& link : toDoItems) {
        if (link.parentType == parentType && link.parentId == parentId) {
            ++count;
        }
    }
    return count;
}

TBase* FakeModel::GetToDoItem(int32_t parentType, int32_t parentId, int32_t index) const {
    for (const ToDoLink& link : toDoItems) {
        if (link.parentType == parentType && link.parentId == parentId && index-- == 0) {
            return link.item;
        }
    }
    return nullptr;
}

UserFieldDefault FakeModel::GetUserFieldDefault(const TBase& editor) const {
    if (const auto* userEdit = dynamic_cast<const TUserEdit*>(&editor)) {
        return userEdit->FieldDefault();
    }
    for (const UserEdit& edit : userEdits) {
        if (edit.editor == &editor) {
            return edit.fieldDefault;
        }
    }
    return {};
}

}  // namespace zentaro::testing
