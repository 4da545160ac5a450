/*
 * Keeps model objects as raw pointers in the underlying list and frees them itself. Lookups by ID
 * use an index tied to the list's revision and fall back to a scan; deleting and applying changes
 * build on them. New items come from CreateItem, which a derived list has to supply, through
 * NewItem and AddNew. Binary loading runs BeginRead, ReadTag for each tag and EndRead, with
 * SSTwrk_ holding the pending object between the calls.
 */
#include "model/lists/TListCleared.h"

#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "model/automation/ZNAO_Exception.h"
#include "model/base/AbstractError.h"
#include "model/base/FieldTable.h"
#include "model/base/ModelContext.h"
#include "model/stream/ByteReader.h"
#include "model/stream/ByteWriter.h"
#include "model/stream/LoadError.h"

namespace zentaro {

TListCleared::TListCleared(ModelContext* owner) : owner_(owner) {}

TListCleared::~TListCleared() {
    // The qualified call picks this class's version: the derived parts of the list are already
    // destroyed when this destructor runs.
    TListCleared::Clear();
}

void TListCleared::Clear() {
    FreeItems();
    TNewList<TBase>::Clear();
}

void TListCleared::DeleteAndFree(int index) {
    if (!IsValidIndex(index)) {
        throw EListError(index);
    }
    // Takes hold of the item while the index still leads to it; it is freed at the end of the
    // scope, after Delete has dropped the entry.
    std::unique_ptr<TBase> item(GetItem(index));
    Delete(index);
}

int TListCleared::ScanForId(int32_t id) const {
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->ID == id) {
            return i;
        }
    }
    return -1;
}

int TListCleared::IndexOfId(int32_t id) const {
    // Short lists are scanned; so are IDs the index does not know.
    constexpr int kIndexedFrom = 16;
    if (Count() < kIndexedFrom) {
        return ScanForId(id);
    }
    // idIndexRevision_ starts out empty, so the first lookup in a long list always builds the
    // index.
    if (idIndexRevision_ != Revision()) {
        idIndex_.Build(*this);
        idIndexRevision_ = Revision();
    }
    const int at = idIndex_.Find(id);
    if (at >= 0 && GetItem(at)->ID == id) {
        return at;
    }
    // An ID is a plain field: one changed in place after the index was built is found by the
    // scan, and the index is built again.
    const int found = ScanForId(id);
    // Only a successful scan proves the index out of date. An ID that no item has costs the scan
    // but no rebuild.
    if (found >= 0) {
        idIndex_.Build(*this);
    }
    return found;
}

const std::vector<TBase*>& TListCleared::ItemsWithKey(ItemGroups::Keys keys, int32_t key) const {
    // Without an owner the change count stays 0, so only a new list revision or another keys
    // function leads to regrouping.
    return groups_.Of(*this, owner_ != nullptr ? owner_->ChangeCount() : 0, keys, key);
}

void TListCleared::DeleteById(int32_t id) {
    const int index = IndexOfId(id);
    if (index >= 0) {
        DeleteAndFree(index);
    }
}

TBase* TListCleared::FindById(int32_t id) const {
    // An unknown ID passes -1 on to GetItem, and callers such as GetDispatchById depend on getting
    // nullptr back for it.
    return GetItem(IndexOfId(id));
}

TBase* TListCleared::FindByName(std::string_view name) const {
    for (TBase* item : *this) {
        if (item->NAME == name) {
            return item;
        }
    }
    return nullptr;
}

TBase* TListCleared::FindByNameIgnoreCase(std::string_view name) const {
    for (TBase* item : *this) {
        if (SameTextTrim(item->NAME, name)) {
            return item;
        }
    }
    return nullptr;
}

TBase* TListCleared::FindByGuid(const Guid& guid) const {
    for (TBase* item : *this) {
        if (SameGuid(item->GUID, guid)) {
            return item;
        }
    }
    return nullptr;
}

DispatchHandle TListCleared::GetDispatchById(int32_t id) const {
    const TBase* item = FindById(id);
    if (item == nullptr) {
        throw ZNAO_Exception(Format("Id %d out of range.", id));
    }
    return item->GetDispatch();
}

bool TListCleared::AllIdsUnique() const {
    std::unordered_set<int32_t> seen;
    for (const TBase* item : *this) {
        if (!seen.insert(item->ID).second) {
            return false;
        }
    }
    return true;
}

int32_t TListCleared::NextId() {
    // Only a damaged file can hold an ID this high; wrapping would hand out negative IDs.
    if (lastId_ == std::numeric_limits<int32_t>::max()) {
        throw std::overflow_error(Format("No new ID left in %s", ClassName()));
    }
    return ++lastId_;
}

void TListCleared::RecalcMaxId() {
    // This can lower the count: once 9 is deleted from the IDs 3, 5 and 9, the next new ID is 6,
    // where it would have been 10 without the recalculation.
    lastId_ = 0;
    for (const TBase* item : *this) {
        lastId_ = std::max(lastId_, item->ID);
    }
}

std::unique_ptr<TBase> TListCleared::CreateItem(ModelContext* owner) const {
    RaiseAbstractError();
}

std::unique_ptr<TBase> TListCleared::NewItem() {
    std::unique_ptr<TBase> item = CreateItem(owner_);
    item->ID = NextId();
    return item;
}

TBase* TListCleared::AddNew() {
    std::unique_ptr<TBase> item = NewItem();
    // Add comes before release, so an exception from Add still frees the item. The copying methods
    // and EndRead keep the same order.
    Add(item.get());
    return item.release();
}

// Both copy loops count first, so a list copied into itself copies each item once.
void TListCleared::CopyItemsTo(TNewList<TBase>& dest) const {
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TBase> copy = CreateItem(owner_);
        copy->Assign(*GetItem(i));
        dest.Add(copy.get());
        copy.release();
    }
}

void TListCleared::AddCopiesFrom(const TListCleared& source) {
    const int count = source.Count();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TBase> copy = CreateItem(owner_);
        copy->Assign(*source.GetItem(i));
        // With lastId_ at 6, copies with the IDs 4 and 9 leave it at 6 and then raise it to 9, so
        // the next new ID is 10.
        RaiseLastId(copy->ID);
        Add(copy.get());
        copy.release();
    }
}

void TListCleared::ApplyChange(TBase* item) {
    switch (item->GetChangeState()) {
        case ChangeState::Added: {
            // The list takes a copy, so the working copy stays with whoever holds it.
            std::unique_ptr<TBase> copy = CreateItem(owner_);
            copy->Assign(*item);
            Add(copy.get());
            copy.release();
            break;
        }
        case ChangeState::Removed:
            DeleteById(item->ID);
            break;
        case ChangeState::Modified:
            if (TBase* target = FindById(item->ID)) {
                target->Assign(*item);
                Touch();
            }
            break;
        case ChangeState::None:
        case ChangeState::AddedRemoved:
            break;
    }
}

void TListCleared::LoadUserVariables() {
    for (TBase* item : *this) {
        item->ParseUserVariables();
    }
}

void TListCleared::SaveToStream(ByteWriter& writer) const {
    for (const TBase* item : *this) {
        item->SaveToStream(writer);
    }
}

void TListCleared::BeginRead() {
    // An object still pending here means that the previous record got no end tag. It is dropped
    // before the throw, which leaves the list idle again.
    if (SSTwrk_) {
        SSTwrk_.reset();
        throw LoadError(LoadError::Reason::UnknownItem, Format("Error, SSTwrk is already filled %s", ClassName()));
    }
    SSTwrk_ = CreateItem(owner_);
}

void TListCleared::ReadTag(ByteReader& reader, uint16_t tag) {
    ReadState state;
    ReadTag(reader, tag, state);
}

uint16_t TListCleared::ReadTags(ByteReader& reader, uint16_t tag, uint16_t firstTag) {
    // One state serves the whole run, so the context and field table are looked up once per
    // object; the overload for a single tag starts afresh each time.
    ReadState state;
    do {
        ReadTag(reader, tag, state);
        tag = reader.ReadInt16();
        // The rest of the record in a tight loop: no call per tag while the object stays pending.
        if (SSTwrk_ && state.named == SSTwrk_.get()) {
            TBase& item = *SSTwrk_;
            const FieldTable* table = state.table;
            // A frame tag or the end tag leaves this loop and, unless it is below firstTag, goes
            // through ReadTag on the next outer round.
            while (tag >= kFirstClassTag && tag >= firstTag && tag != kTagEnd) {
                try {
                    if (table == nullptr || !table->ReadTag(item, reader, tag)) {
                        item.ReadTag(reader, tag);
                    }
                } catch (...) {
                    SSTwrk_.reset();  // a record that failed never reaches the list
                    throw;
                }
                tag = reader.ReadInt16();
            }
        }
    } while (tag >= firstTag);
    return tag;
}

void TListCleared::ReadTag(ByteReader& reader, uint16_t tag, ReadState& state) {
    if (!SSTwrk_) {
        RaiseLoadError(ClassName(), tag);
    }
    if (tag == kTagEnd) {
        // Leaves SSTwrk_ empty, so a further tag without a new BeginRead runs into the load error
        // above.
        EndRead();
        return;
    }
    TBase& item = *SSTwrk_;
    if (state.named != &item) {
        reader.SetContext(item.ClassName());
        const FieldTable* table = item.GetFieldTable();
        state.named = &item;
        // A table that cannot read all of the item's class tags is not kept; every tag then goes
        // to the item's own ReadTag.
        state.table = table != nullptr && table->ReadsTagsOf(item) ? table : nullptr;
    }
    try {
        // The frame tags and any tag the table lacks go the object's own way.
        if (tag < kFirstClassTag || state.table == nullptr || !state.table->ReadTag(item, reader, tag)) {
            item.ReadTag(reader, tag);
        }
    } catch (...) {
        SSTwrk_.reset();  // a record that failed never reaches the list
        throw;
    }
}

void TListCleared::EndRead() {
    if (SSTwrk_) {
        Add(SSTwrk_.get());
        SSTwrk_.release();
    }
}

std::string TListCleared::GetXmlElementName() const {
    // The open tag, the close tag and ToXmlLines all call this, so a list needs its own override
    // before it can use them.
    RaiseAbstractError();
}

std::string TListCleared::GetXmlOpenTag() const {
    return "<" + GetXmlElementName() + ">";
}

std::string TListCleared::GetXmlCloseTag() const {
    return "</" + GetXmlElementName() + ">";
}

void TListCleared::ToXmlLines(StringList& lines) const {
    lines.push_back(GetXmlOpenTag());
    for (const TBase* item : *this) {
        item->ToXmlLines(lines);
    }
    lines.push_back(GetXmlCloseTag());
}

void TListCleared::ReadXml(const TXmlElement& element) {
    RaiseAbstractError();
}

void TListCleared::WriteXml(StringList& lines) const {
    RaiseAbstractError();
}

int CountNotRemoved(const TNewList<TBase>& list) {
    int count = 0;
    for (const TBase* item : list) {
        if (!item->IsRemoved()) {
            ++count;
        }
    }
    return count;
}

void ApplyChanges(TNewList<TBase>& list, const TNewList<TBase>& changes) {
    for (TBase* change : changes) {
        // Order matters when two working copies share an ID: Modified then Removed assigns the
        // item and deletes it, while in the reverse order the modification finds no item and does
        // nothing.
        list.ApplyChange(change);
    }
}

}  // namespace zentaro
