/*
 * Keeps an attribute's foreign-key references in two places: a primary slot made of three ID
 * fields, and the ordered list ExtraForeignKeys. Adding fills the slot before the list, and
 * removing the primary moves the first extra up. Both stored forms end in the list, as three ID
 * sequences of equal length that are paired by position: the texts wait until AfterLoad, the XML
 * elements are paired at once. Propagated values go into a record that allocates its larger part
 * only when something in it is set.
 */
#include <algorithm>

#include "model/common/ConvertError.h"
#include "model/objects/TAtribut.h"
#include "model/xml/XmlElement.h"

// The key side of attributes: primary-key flags, foreign-key references, their stored forms and
// the record of the values last propagated from the parent key.
namespace zentaro {

namespace {

// The IDs of one list element ("ATTRFKIDS" with "ATTRFKID" children ...), appended in order.
void ReadIdList(const TXmlElement& list, const char* itemName, std::vector<int32_t>& ids) {
    // Children with another name or kind are skipped without error. The order has to survive,
    // since callers pair the lists by position.
    for (int i = 0; i < list.ChildCount(); ++i) {
        const TXmlElement& child = *list.Child(i);
        if (child.GetKind() == TXmlElement::kElement && child.Name() == itemName) {
            ids.push_back(child.AsInteger());
        }
    }
}

}  // namespace

// Writes one ID of each reference: attribute IDs 5 and 8 give "5,8", the comma form that AfterLoad
// splits. No references give an empty text.
std::string JoinForeignKeyIds(const std::vector<ForeignKeyRef>& refs, int32_t ForeignKeyRef::*part) {
    std::string text;
    for (const ForeignKeyRef& ref : refs) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(ref.*part);
    }
    return text;
}

// A forced key wins, so SetPK(false) leaves PK true while FORCEDPK is set.
void TAtribut::SetPK(bool value) {
    PK = FORCEDPK || value;
}

// Lifting the force leaves PK as it is; a caller that wants it cleared calls SetPK(false)
// afterwards.
void TAtribut::SetForcedPK(bool value) {
    FORCEDPK = value;
    if (value) {
        SetPK(true);
    }
}

// A forced attribute is still a primary key after this, because SetPK keeps the flag; the
// references go in either case.
void TAtribut::ClearKeys() {
    SetPK(false);
    ClearForeignKeys();
}

// Overwrites the primary slot only. An attribute ID of 0 marks the slot as empty for
// AddForeignKey.
void TAtribut::SetForeignKey(int32_t attrId, int32_t relationId, int32_t entityId) {
    ATTRFKID = attrId;
    RELATIONFKID = relationId;
    ENTITYFKID = entityId;
}

void TAtribut::AddExtraForeignKey(int32_t attrId, int32_t relationId, int32_t entityId) {
    const ForeignKeyRef ref{attrId, relationId, entityId};
    // The search covers the extras alone. New entries go to the end, and that order decides which
    // one RemoveForeignKey moves up.
    if (std::find(ExtraForeignKeys.begin(), ExtraForeignKeys.end(), ref) == ExtraForeignKeys.end()) {
        ExtraForeignKeys.push_back(ref);
    }
}

void TAtribut::AddForeignKey(int32_t attrId, int32_t relationId, int32_t entityId) {
    // The attribute ID alone tells whether the slot is taken. Three adds to an attribute without
    // references put the first in the slot and the other two in the list.
    if (ATTRFKID != 0) {
        AddExtraForeignKey(attrId, relationId, entityId);
    } else {
        SetForeignKey(attrId, relationId, entityId);
    }
}

void TAtribut::RemoveForeignKey(int32_t attrId, int32_t relationId, int32_t entityId) {
    const ForeignKeyRef ref{attrId, relationId, entityId};
    ExtraForeignKeys.EraseValue(ref);
    // For a reference that is not the primary, the erase above was all there was to do.
    if (PrimaryForeignKey() != ref) {
        return;
    }
    // Zeroed first, so the slot ends up empty when no extra is left to take it. With 5 in the slot
    // and extras 8 and 9, removing 5 leaves 8 in the slot and 9 as the only extra.
    SetForeignKey(0, 0, 0);
    if (!ExtraForeignKeys.empty()) {
        const ForeignKeyRef first = ExtraForeignKeys.front();
        SetForeignKey(first.attrId, first.relationId, first.entityId);
        ExtraForeignKeys.erase(ExtraForeignKeys.begin());
    }
}

void TAtribut::ClearForeignKeys() {
    SetForeignKey(0, 0, 0);
    ExtraForeignKeys.clear();
}

bool TAtribut::HasForeignKey(int32_t attrId, int32_t relationId, int32_t entityId) const {
    const ForeignKeyRef ref{attrId, relationId, entityId};
    return PrimaryForeignKey() == ref ||
           std::find(ExtraForeignKeys.begin(), ExtraForeignKeys.end(), ref) != ExtraForeignKeys.end();
}

// An empty slot holds 0, so the answer means something only for a real, non-zero ID. The same goes
// for ReferencesRelation.
bool TAtribut::ReferencesAttribute(int32_t attrId) const {
    return attrId == ATTRFKID || std::any_of(ExtraForeignKeys.begin(), ExtraForeignKeys.end(),
                                             [attrId](const ForeignKeyRef& r) { return r.attrId == attrId; });
}

bool TAtribut::ReferencesRelation(int32_t relationId) const {
    return relationId == RELATIONFKID ||
           std::any_of(ExtraForeignKeys.begin(), ExtraForeignKeys.end(),
                       [relationId](const ForeignKeyRef& r) { return r.relationId == relationId; });
}

// Each record owns its others_, so the values are copied, not the pointer. Null stays null and
// stands for "all at their defaults".
PropagatedRecord::PropagatedRecord(const PropagatedRecord& other)
    : COLNAME(other.COLNAME),
      TYPE(other.TYPE),
      others_(other.others_ ? std::make_unique<PropagatedValues>(*other.others_) : nullptr) {}

PropagatedRecord::~PropagatedRecord() = default;

PropagatedRecord& PropagatedRecord::operator=(const PropagatedRecord& other) {
    if (this != &other) {
        COLNAME = other.COLNAME;
        TYPE = other.TYPE;
        others_ = other.others_ ? std::make_unique<PropagatedValues>(*other.others_) : nullptr;
    }
    return *this;
}

// Splits the values: COLNAME is kept in the record itself, the rest behind others_. TYPE is not
// touched, so the caller sets it separately.
PropagatedRecord& PropagatedRecord::operator=(PropagatedValues values) {
    COLNAME = std::move(values.COLNAME);
    // A moved-from string may still hold text, which would spoil the comparison with the defaults
    // below.
    values.COLNAME.clear();
    if (values == PropagatedValues{}) {
        others_.reset();
    } else {
        others_ = std::make_unique<PropagatedValues>(std::move(values));
    }
    return *this;
}

// The reverse of the assignment: defaults stand in for a null others_, and COLNAME is put back
// because the stored part has it blank.
PropagatedValues PropagatedRecord::Values() const {
    PropagatedValues values = others_ ? *others_ : PropagatedValues{};
    values.COLNAME = COLNAME;
    return values;
}

// The braces fill PropagatedValues by position, so their order must follow its members. TYPE needs
// its own statement, as the assignment leaves it alone.
void TAtribut::StoreInheritedValues() {
    LastPropagated = {COLNAME,   DEFAULT,           CHECK,           CHECKCONSTRAINT, DEF, DEF2, DEF3, IDCHECK,
                      IDDEFAULT, DEFAULTCONSTRAINT, UNIQUECONSTRAINT};
    LastPropagated.TYPE = PropagatedType{DATATYPEID, DICTTYPEID, LENGTH, DECIMAL};
}

int32_t TAtribut::ForeignKeyPart(int32_t index, int32_t ForeignKeyRef::*part, const char* function) const {
    const int32_t count = static_cast<int32_t>(ExtraForeignKeys.size());
    // Index 0 is the primary slot and answers even when that is empty. Extras follow from 1: with
    // two of them, index 2 reads ExtraForeignKeys[1] and index 3 throws, giving 2 as the maximum.
    if (index == 0) {
        return PrimaryForeignKey().*part;
    }
    // A negative index gets the same message as one past the end, not a bare list error.
    if (index < 0 || index > count) {
        throw ZNAO_Exception(
            Format("Parameter of function %s is out of range, \rcurrent value is %d, maximal possible value is %d",
                   function, index, count));
    }
    return ExtraForeignKeys[index - 1].*part;
}

// Must not return: the callers go on as if the IDs were good.
void TAtribut::RaiseDamagedReferences(const std::string& detail) const {
    throw EConvertError(
        Format("The foreign-key references of attribute \"%s\" are damaged: %s", NAME.c_str(), detail.c_str()));
}

void TAtribut::SetStoredForeignKeyText(std::string ForeignKeyTexts::*part, std::string text) {
    if (text.empty() && !loadedFkTexts_) {
        return;  // every record has the three tags, mostly empty
    }
    // Once the holder exists an empty text is stored as well, replacing an earlier one. The parts
    // arrive one at a time, so nothing is parsed before AfterLoad has all three.
    if (!loadedFkTexts_) {
        loadedFkTexts_ = std::make_unique<ForeignKeyTexts>();
    }
    (*loadedFkTexts_).*part = std::move(text);
}

void TAtribut::AfterLoad() {
    // Texts that are all blank leave the references alone: the XML form carries them as elements
    // and the project runs this step after either reader. The texts are needed no longer.
    const std::unique_ptr<ForeignKeyTexts> texts = std::move(loadedFkTexts_);
    if (!texts || (IsBlank(texts->attr) && IsBlank(texts->relation) && IsBlank(texts->entity))) {
        return;
    }
    auto parse = [this](const std::string& text) {
        std::vector<int32_t> ids;
        // A text of blanks counts as an empty list, not as a bad number.
        if (IsBlank(text)) {
            return ids;
        }
        size_t start = 0;
        // The bound includes size() so that the piece after the last comma is handled. "12,,7" has
        // length 5: start goes 0, 3, 4, then 6, which ends the loop with 12 and 7.
        while (start <= text.size()) {
            const size_t comma = std::min(text.find(',', start), text.size());
            const std::string part = text.substr(start, comma - start);
            if (!part.empty()) {
                int32_t id = 0;
                if (!TryStrToInt(part, id)) {
                    RaiseDamagedReferences(Format("'%s' is not a valid integer value", part.c_str()));
                }
                ids.push_back(id);
            }
            start = comma + 1;
        }
        return ids;
    };
    const std::vector<int32_t> attrIds = parse(texts->attr);
    const std::vector<int32_t> relationIds = parse(texts->relation);
    const std::vector<int32_t> entityIds = parse(texts->entity);
    // Empty pieces were dropped above, so "12,,7" beside "1,2,3" gives 2 against 3 and is refused.
    // The check comes before the clear, so a failure leaves the present extras in place.
    if (attrIds.size() != relationIds.size() || attrIds.size() != entityIds.size()) {
        RaiseDamagedReferences(Format("%zu attribute, %zu relationship and %zu entity IDs", attrIds.size(),
                                      relationIds.size(), entityIds.size()));
    }
    // Rebuilt, not appended: running this step twice must not double the references.
    ExtraForeignKeys.clear();
    // All the references go to the extras, including the first; the primary slot is not written
    // here.
    for (size_t i = 0; i < attrIds.size(); ++i) {
        ExtraForeignKeys.push_back({attrIds[i], relationIds[i], entityIds[i]});
    }
}

void TAtribut::ReadXmlFields(const TXmlElement& element) {
    TBase::ReadXmlFields(element);
    // Collected first and paired after the loop, so the three list elements may come in any order.
    std::vector<int32_t> attrIds;
    std::vector<int32_t> relationIds;
    std::vector<int32_t> entityIds;
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TXmlElement& child = *element.Child(i);
        if (child.GetKind() != TXmlElement::kElement) {
            continue;
        }
        if (child.Name() == "ATTRFKIDS") {
            ReadIdList(child, "ATTRFKID", attrIds);
        } else if (child.Name() == "RELATIONFKIDS") {
            ReadIdList(child, "RELATIONFKID", relationIds);
        } else if (child.Name() == "ENTITYFKIDS") {
            ReadIdList(child, "ENTITYFKID", entityIds);
        }
    }
    if (attrIds.size() != relationIds.size() || attrIds.size() != entityIds.size()) {
        RaiseDamagedReferences(Format("%zu attribute, %zu relationship and %zu entity IDs", attrIds.size(),
                                      relationIds.size(), entityIds.size()));
    }
    // Attribute IDs 3 and 4, relation IDs 7 and 8 and entity IDs 2 and 2 add the references 3/7/2
    // and 4/8/2.
    for (size_t i = 0; i < attrIds.size(); ++i) {
        ExtraForeignKeys.push_back({attrIds[i], relationIds[i], entityIds[i]});
    }
}

}  // namespace zentaro
