#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/automation/DispatchHandle.h"
#include "model/base/TBase.h"
#include "model/common/Guid.h"
#include "model/common/TNewList.h"
#include "model/common/Text.h"
#include "model/lists/IdIndex.h"
#include "model/lists/ItemGroups.h"

namespace zentaro {

class ByteReader;
class ByteWriter;
class FieldTable;
class ModelContext;
class TXmlElement;

// The owning list of the model objects of one class in one model: it hands out IDs, finds
// objects by ID, name and GUID, frees them, routes binary records to the object being read and
// applies the edits that dialogs made on working copies.
//
// A new ID is one above the highest ID handed out or found since the last RecalcMaxId, so
// deleting never lowers it. Insertion does not check IDs for uniqueness (AllIdsUnique does).
// A lookup by ID finds the first item with that ID through an index kept for the list's revision
// (an ID changed in place to that of a later item is found at the later one until the list
// changes again); lookups by name and GUID are linear scans from the first item.
class TListCleared : public TNewList<TBase> {
public:
    explicit TListCleared(ModelContext* owner);
    ~TListCleared() override;

    // The list's class name as the program knows it; the typed lists override it.
    virtual const char* ClassName() const { return "TListCleared"; }

    ModelContext* Owner() const { return owner_; }
    int32_t LastId() const { return lastId_; }
    // The object whose binary record is being read; nullptr while idle.
    TBase* SSTwrk() const { return SSTwrk_.get(); }

    // Frees every item, then empties the list.
    void Clear() override;
    // A bad index raises EListError.
    void DeleteAndFree(int index);
    int IndexOfId(int32_t id) const;
    void DeleteById(int32_t id);
    TBase* FindById(int32_t id) const;
    TZNAO* GetAutoObject(int index) const { return GetItem(index); }
    // NAME equal exactly (case and blanks count).
    TBase* FindByName(std::string_view name) const;
    // NAME equal by SameTextTrim.
    TBase* FindByNameIgnoreCase(std::string_view name) const;
    TBase* FindByGuid(const Guid& guid) const;
    // The items that keys lists under key, in list order (ItemGroups): a script walking every
    // entity's indexes or every index's items stays linear.
    const std::vector<TBase*>& ItemsWithKey(ItemGroups::Keys keys, int32_t key) const;
    // The item with that ID for a script; ZNAO_Exception "Id %d out of range." when none.
    DispatchHandle GetDispatchById(int32_t id) const;
    bool AllIdsUnique() const;

    int32_t NextId();
    // LastId := the largest item ID, 0 for an empty list or when every ID is below 1.
    void RecalcMaxId();
    // LastId := id when id is above it: an ID given from outside (a definition's type, a stored
    // element) must not be handed out again.
    void RaiseLastId(int32_t id) { lastId_ = std::max(lastId_, id); }

    // The item class's factory; "Abstract Error" in a list without an item class.
    virtual std::unique_ptr<TBase> CreateItem(ModelContext* owner) const;
    // A new item with the next ID, not in the list; the typed lists set their defaults.
    virtual std::unique_ptr<TBase> NewItem();
    // NewItem appended to the list.
    virtual TBase* AddNew();

    // Appends a copy (same ID, NAME, GUID) of every item to dest, which does not own them: the
    // caller frees the copies.
    void CopyItemsTo(TNewList<TBase>& dest) const;
    // Appends copies of source's items (made by this list's factory, owned by this list), then
    // raises LastId over them so that new IDs cannot collide with the copies.
    void AddCopiesFrom(const TListCleared& source);
    // By the working copy's change state: Added appends a copy, Removed deletes the item with its
    // ID, Modified assigns it to the item with its ID (nothing when that is gone), None and
    // AddedRemoved do nothing.
    void ApplyChange(TBase* item) override;
    void LoadUserVariables();

    // Every item's record in list order; no header, no count.
    void SaveToStream(ByteWriter& writer) const;
    // The record routing of the binary reader: BeginRead on the class token, ReadTag for every
    // following tag, where 501 (EndRead) appends the pending object. A BeginRead while an object
    // is pending, or a tag while none is, ends the load with LoadError; the pending object is
    // then freed, never added.
    void BeginRead();
    void ReadTag(ByteReader& reader, uint16_t tag);
    // ReadTag for the given tag and every following word from firstTag up; returns the first
    // word below it (a section word or class token), which the caller reads on from.
    uint16_t ReadTags(ByteReader& reader, uint16_t tag, uint16_t firstTag);
    void EndRead();
    // The item class's record token, when the class has a binary form.
    virtual std::optional<uint16_t> ItemClassToken() const { return std::nullopt; }

    // The list element; "Abstract Error" for a list that has none.
    virtual std::string GetXmlElementName() const;
    std::string GetXmlOpenTag() const;
    std::string GetXmlCloseTag() const;
    // Open tag, every item's element, close tag.
    void ToXmlLines(StringList& lines) const;
    // Only the lists with their own element reader and writer override these.
    virtual void ReadXml(const TXmlElement& element);
    virtual void WriteXml(StringList& lines) const;

private:
    // What a run of tags knows of the pending object: whether the reader's context names it
    // already, and its field table when that reads all of its class tags.
    struct ReadState {
        const TBase* named = nullptr;
        const FieldTable* table = nullptr;
    };
    void ReadTag(ByteReader& reader, uint16_t tag, ReadState& state);
    int ScanForId(int32_t id) const;

    ModelContext* owner_;
    // IndexOfId's index, valid for one revision of the list.
    mutable IdIndex idIndex_;
    mutable std::optional<uint64_t> idIndexRevision_;
    mutable ItemGroups groups_;
    int32_t lastId_ = 0;
    std::unique_ptr<TBase> SSTwrk_;
};

// Items that are neither removed nor added-then-removed: the row count of list dialogs.
int CountNotRemoved(const TNewList<TBase>& list);
// list.ApplyChange for every working copy of changes, in order.
void ApplyChanges(TNewList<TBase>& list, const TNewList<TBase>& changes);

}  // namespace zentaro
