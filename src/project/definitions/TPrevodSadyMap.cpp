/*
 * Builds, stores and searches the mappings that turn the data types of one definition into those
 * of another. BuildAll and BuildWith walk the source types in order and leave each to BuildOne,
 * which either restores a stored mapping or works one out from the transform rules. BuildOne
 * leaves the change flag of a worked out mapping unset, so HasChanged tells whether a map holds a
 * choice worth storing.
 */
#include "project/definitions/TPrevodSadyMap.h"

#include "model/lists/ListXml.h"
#include "model/objects/TTyp.h"
#include "project/definitions/ttyp_sady.h"

namespace zentaro {

TPrevodSadyMap::TPrevodSadyMap(ModelContext* owner) : TBase2(owner), Mappings(owner) {}

const FieldTable& TPrevodSadyMap::Fields() {
    static const FieldTable table =
        FieldTable::Build<TPrevodSadyMap>(nullptr, [](FieldTableBuilder<TPrevodSadyMap>& t) {
            t.XmlElement("DTMUI");
            t.Xml("IDFROM", &TPrevodSadyMap::IDFROM, XmlForm::Int);
            t.Xml("IDTO", &TPrevodSadyMap::IDTO, XmlForm::Int);
            t.XmlCustom(
                "DATATYPES", [](const TPrevodSadyMap& o, StringList& lines) { o.Mappings.WriteXml(lines); },
                [](TPrevodSadyMap& o, const TXmlElement& e) { o.Mappings.ReadXml(e); });
        });
    return table;
}

void TPrevodSadyMap::Assign(const TBase& source) {
    TBase2::Assign(source);
    const auto& s = dynamic_cast<const TPrevodSadyMap&>(source);
    IDFROM = s.IDFROM;
    IDTO = s.IDTO;
    // Assigning a map to itself must skip this, as Clear would empty the very mappings to be
    // copied.
    if (&s != this) {
        Mappings.Clear();
        Mappings.AddCopiesFrom(s.Mappings);
    }
}

bool TPrevodSadyMap::HasChanged() const {
    for (int i = 0; i < Mappings.Count(); ++i) {
        if (Mappings.GetItem(i)->Changed) {
            return true;
        }
    }
    return false;
}

TPrevodSadyMapDataType* TPrevodSadyMap::FindMapping(int32_t sourceTypeId) const {
    for (int i = 0; i < Mappings.Count(); ++i) {
        if (Mappings.GetItem(i)->IDFROMDATATYPE == sourceTypeId) {
            return Mappings.GetItem(i);
        }
    }
    return nullptr;
}

// Appends without clearing, and leaves IDFROM and IDTO to the caller, as BuildMaps sets them.
void TPrevodSadyMap::BuildAll(const ttyp_sady& from, const ttyp_sady& to) {
    for (int i = 0; i < from.DataTypes.Count(); ++i) {
        BuildOne(from, to, nullptr, *from.DataTypes.GetItem(i));
    }
}

// Only the types in the source definition are visited, so a stored mapping of a type it does not
// hold is not taken over.
void TPrevodSadyMap::BuildWith(const ttyp_sady& from, const ttyp_sady& to, const TPrevodSadyMap& stored) {
    for (int i = 0; i < from.DataTypes.Count(); ++i) {
        const TTyp& type = *from.DataTypes.GetItem(i);
        BuildOne(from, to, stored.FindMapping(type.ID), type);
    }
}

TPrevodSadyMapDataType* TPrevodSadyMap::BuildOne(const ttyp_sady& from, const ttyp_sady& to,
                                                 const TPrevodSadyMapDataType* stored, const TTyp& sourceType) {
    std::unique_ptr<TPrevodSadyMapDataType> mapping = Mappings.NewTypedItem();
    // Stored mappings keep their IDs; a new one must not take an ID one of them holds already.
    while (Mappings.IndexOfId(mapping->ID) >= 0) {
        mapping->ID = Mappings.NextId();
    }
    mapping->NAME = sourceType.NAME;
    mapping->IDFROMDATATYPE = sourceType.ID;
    mapping->SetSourceType(from.DataTypes.FindById(sourceType.ID));
    if (stored != nullptr) {
        // The stored ID is taken only while it is free here: if an earlier mapping already holds
        // 5, a stored 5 gets the fresh ID instead.
        if (Mappings.IndexOfId(stored->ID) < 0) {
            mapping->ID = stored->ID;
        }
        mapping->GUID = stored->GUID;
        mapping->IDFROMDATATYPE = stored->IDFROMDATATYPE;
        mapping->IDTODATATYPE = stored->IDTODATATYPE;
        mapping->Changed = stored->Changed;
        mapping->LENGTH = stored->LENGTH;
        mapping->DECIMAL = stored->DECIMAL;
        mapping->SetSourceType(from.DataTypes.FindById(stored->IDFROMDATATYPE));
        // When the target definition lacks the stored type, the mapping stays unresolved but
        // IDTODATATYPE keeps the stored ID.
        mapping->SetTargetType(to.DataTypes.FindById(stored->IDTODATATYPE));
    } else {
        const TTyp* target = to.DataTypes.FindTransformTarget(sourceType.TRANSFORMTO);
        if (target != nullptr) {
            sourceType.GetTransformSize(target->TRANSFORMCODE, mapping->LENGTH, mapping->DECIMAL);
        } else {
            // LENGTH and DECIMAL stay -1 on this path, which ApplyTo reads as keeping the object's
            // own values.
            target = to.DataTypes.FindById(to.DEFAULTTYPEID);
        }
        mapping->SetTargetType(target);
        // 0 means neither a rule nor the default gave a type; ApplyTo then answers false.
        mapping->IDTODATATYPE = target != nullptr ? target->ID : 0;
    }
    TPrevodSadyMapDataType* added = mapping.get();
    Mappings.Add(mapping.release());
    return added;
}

void TListPrevodSady::ReadXml(const TXmlElement& element) {
    AddItemsFromXml(*this, element, "DTMUI");
}

TPrevodSadyMap* TListPrevodSady::FindMap(int32_t fromId, int32_t toId) const {
    for (int i = 0; i < Count(); ++i) {
        TPrevodSadyMap* map = GetItem(i);
        // Direction counts: the map from 1 to 2 does not answer for 2 to 1.
        if (map->IDFROM == fromId && map->IDTO == toId) {
            return map;
        }
    }
    return nullptr;
}

}  // namespace zentaro
