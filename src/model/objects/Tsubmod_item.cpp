/*
 * Stores where a model object stands in a submodel and finds that object when asked. The item
 * keeps the object's type and id as data, plus a weak handle as a cache. PlacedObject tries the
 * handle first and falls back to a search in the owner's list chosen by ListOfKind, while Assign
 * copies the data and drops the handle.
 */
#include "model/objects/Tsubmod_item.h"

#include "model/base/ModelContext.h"
#include "model/lists/TListCleared.h"

namespace zentaro {

namespace {

// Maps a stored OBJECTTYPE to the model list that holds such objects. A value outside the four
// known kinds, which a file may contain, gives nullopt and so no object.
std::optional<ListKind> ListOfKind(uint8_t objectType) {
    switch (objectType) {
        case Tsubmod_item::kEntity:
            return ListKind::Entities;
        case Tsubmod_item::kTitleBlock:
            return ListKind::Stamps;
        case Tsubmod_item::kNote:
            return ListKind::FreeTexts;
        case Tsubmod_item::kRelation:
            return ListKind::Relations;
        default:
            return std::nullopt;
    }
}

}  // namespace

const FieldTable& Tsubmod_item::Fields() {
    static const FieldTable table = FieldTable::Build<Tsubmod_item>(nullptr, [](FieldTableBuilder<Tsubmod_item>& t) {
        t.ClassToken(115);
        t.XmlElement("SUBMODELITEM");
        t.Binary(1000, &Tsubmod_item::SUBMODELID);
        t.Binary(1001, &Tsubmod_item::OBJECTID);
        t.Binary(1002, &Tsubmod_item::POSITION);
        t.Binary(1003, &Tsubmod_item::OBJECTTYPE);
        t.Binary(1004, &Tsubmod_item::COLOR);
        t.Binary(1005, &Tsubmod_item::LABELPOSITION);
        t.Binary(1006, &Tsubmod_item::CORRECTION);
        t.Binary(1007, &Tsubmod_item::Visible);
        t.Binary(1008, &Tsubmod_item::POINTS);
        t.Xml("SUBMODELID", &Tsubmod_item::SUBMODELID, XmlForm::Int);
        t.Xml("OBJECTID", &Tsubmod_item::OBJECTID, XmlForm::Int);
        t.Xml("POSITION", &Tsubmod_item::POSITION, XmlForm::Point);
        t.Xml("OBJECTTYPE", &Tsubmod_item::OBJECTTYPE, XmlForm::Int);
        t.Xml("COLOR", &Tsubmod_item::COLOR, XmlForm::Int);
        t.Xml("LABELPOSITION", &Tsubmod_item::LABELPOSITION, XmlForm::Point);
        t.Xml("CORRECTION", &Tsubmod_item::CORRECTION, XmlForm::Point);
        t.Xml("POINTS", &Tsubmod_item::POINTS, XmlForm::PointList);
        // Kept by the binary record, so the XML form keeps it too: a relationship hidden in one
        // submodel stays hidden.
        t.Xml("VISIBLE", &Tsubmod_item::Visible, XmlForm::Bool);
    });
    return table;
}

void Tsubmod_item::Assign(const TBase& source) {
    TBase2::Assign(source);
    const auto& s = dynamic_cast<const Tsubmod_item&>(source);
    SUBMODELID = s.SUBMODELID;
    OBJECTID = s.OBJECTID;
    POSITION = s.POSITION;
    OBJECTTYPE = s.OBJECTTYPE;
    COLOR = s.COLOR;
    LABELPOSITION = s.LABELPOSITION;
    CORRECTION = s.CORRECTION;
    Visible = s.Visible;
    POINTS = s.POINTS;
    // The handle still points at this item's former object, so it is emptied and the next
    // PlacedObject searches with the new id and type.
    placed_ = DispatchHandle();
}

TBase* Tsubmod_item::PlacedObject() const {
    // The cached object counts when it is alive and both type and id still match. If OBJECTID goes
    // from 5 to 9, the cached object with ID 5 fails the test and the list is searched. The type
    // is compared too, because objects in different lists may share an id.
    if (auto* cached = dynamic_cast<TBase*>(placed_.Get());
        cached != nullptr && placedType_ == OBJECTTYPE && cached->ID == OBJECTID) {
        return cached;
    }
    placed_ = DispatchHandle();
    const std::optional<ListKind> kind = ListOfKind(OBJECTTYPE);
    TListCleared* list = Owner() != nullptr && kind ? Owner()->List(*kind) : nullptr;
    TBase* found = list != nullptr ? list->FindById(OBJECTID) : nullptr;
    // A failed search is not remembered, so an object added to the list later is found by the next
    // call.
    if (found != nullptr) {
        placed_ = found->GetDispatch();
        placedType_ = OBJECTTYPE;
    }
    return found;
}

// Fills the cache without touching OBJECTID or OBJECTTYPE. Set those two first: the type is noted
// at this moment, and an object whose ID differs from OBJECTID is dropped again by the next
// PlacedObject.
void Tsubmod_item::SetPlacedObject(TBase* object) {
    placed_ = object != nullptr ? object->GetDispatch() : DispatchHandle();
    placedType_ = OBJECTTYPE;
}

}  // namespace zentaro
