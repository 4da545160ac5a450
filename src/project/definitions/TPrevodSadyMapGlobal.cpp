/*
 * Holds the working conversion maps between definitions and exchanges the user's choices with a
 * stored list. BuildMaps fills the working set for each ordered pair of definitions, preferring
 * stored mappings, and StoreExplicitMaps writes back only the mappings with the change flag. Maps
 * read from XML carry type IDs alone until ResolveTypes connects them to the types of loaded
 * definitions.
 */
#include "project/definitions/TPrevodSadyMapGlobal.h"

#include "model/objects/TTyp.h"
#include "model/xml/XmlElement.h"
#include "project/definitions/tlist_sady.h"

namespace zentaro {

void TPrevodSadyMapGlobal::ResolveTypes(const tlist_sady& definitions) {
    for (int i = 0; i < Maps.Count(); ++i) {
        const TPrevodSadyMap& map = *Maps.GetItem(i);
        const ttyp_sady* from = definitions.FindById(map.IDFROM);
        const ttyp_sady* to = definitions.FindById(map.IDTO);
        for (int j = 0; j < map.Mappings.Count(); ++j) {
            TPrevodSadyMapDataType& mapping = *map.Mappings.GetItem(j);
            // A missing definition clears the handle rather than leaving an old one, and the IDs
            // stay, so a later call can still resolve the mapping.
            mapping.SetSourceType(from != nullptr ? from->DataTypes.FindById(mapping.IDFROMDATATYPE) : nullptr);
            mapping.SetTargetType(to != nullptr ? to->DataTypes.FindById(mapping.IDTODATATYPE) : nullptr);
        }
    }
}

void TPrevodSadyMapGlobal::BuildMaps(const TListPrevodSady& stored) {
    if (Definitions == nullptr) {
        return;
    }
    // Both directions of a pair get a map, so three definitions with different IDs give six. Maps
    // are appended, so the set should be empty beforehand: FindMap on the list returns the first
    // map of a pair.
    for (int i = 0; i < Definitions->Count(); ++i) {
        const ttyp_sady& from = *Definitions->GetItem(i);
        for (int j = 0; j < Definitions->Count(); ++j) {
            const ttyp_sady& to = *Definitions->GetItem(j);
            if (from.ID == to.ID) {
                continue;
            }
            TPrevodSadyMap* map = Maps.AddNew();
            map->IDFROM = from.ID;
            map->IDTO = to.ID;
            if (const TPrevodSadyMap* storedMap = stored.FindMap(from.ID, to.ID)) {
                map->BuildWith(from, to, *storedMap);
            } else {
                map->BuildAll(from, to);
            }
        }
    }
}

namespace {

void AppendChangedCopies(const TPrevodSadyMap& source, TPrevodSadyMap& target) {
    for (int i = 0; i < source.Mappings.Count(); ++i) {
        const TPrevodSadyMapDataType& mapping = *source.Mappings.GetItem(i);
        if (mapping.Changed) {
            auto copy = std::make_unique<TPrevodSadyMapDataType>(target.Mappings.Owner());
            copy->Assign(mapping);
            // The copy keeps the working mapping's ID, so the target list's last ID is raised to
            // cover it.
            target.Mappings.RaiseLastId(copy->ID);
            target.Mappings.Add(copy.release());
        }
    }
}

}  // namespace

void TPrevodSadyMapGlobal::StoreExplicitMaps(TListPrevodSady& stored) const {
    // Runs from the end because a deletion shifts the items after it, which have been visited by
    // then.
    for (int i = stored.Count() - 1; i >= 0; --i) {
        const TPrevodSadyMap& storedMap = *stored.GetItem(i);
        // A pair this set does not hold (its definition is not loaded) stays as it is.
        const TPrevodSadyMap* working = FindMap(storedMap.IDFROM, storedMap.IDTO);
        // None of the pair's mappings is a user choice any more, so its stored map goes.
        if (working != nullptr && !working->HasChanged()) {
            stored.DeleteAndFree(i);
        }
    }
    for (int i = 0; i < Maps.Count(); ++i) {
        const TPrevodSadyMap& working = *Maps.GetItem(i);
        if (!working.HasChanged()) {
            continue;
        }
        TPrevodSadyMap* storedMap = stored.FindMap(working.IDFROM, working.IDTO);
        if (storedMap != nullptr) {
            // Emptied first, so that mappings whose flag was taken back disappear and the others
            // are not stored twice.
            storedMap->Mappings.Clear();
        } else {
            storedMap = stored.AddNew();
            storedMap->IDFROM = working.IDFROM;
            storedMap->IDTO = working.IDTO;
        }
        AppendChangedCopies(working, *storedMap);
    }
}

TPrevodSadyMapDataType* TPrevodSadyMapGlobal::FindMapping(int32_t fromId, int32_t toId, int32_t sourceTypeId) const {
    const TPrevodSadyMap* map = FindMap(fromId, toId);
    // Null covers both cases: no map for the pair, or no mapping of that type in it.
    return map != nullptr ? map->FindMapping(sourceTypeId) : nullptr;
}

void TPrevodSadyMapGlobal::ReadXml(const TXmlElement& element) {
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TXmlElement& child = *element.Child(i);
        // Other children are skipped; several LIST children would all add to the same maps.
        if (child.GetKind() == TXmlElement::kElement && child.Name() == "LIST") {
            Maps.ReadXml(child);
        }
    }
}

void TPrevodSadyMapGlobal::WriteXml(StringList& lines) const {
    // The name must match the one TCustomList_Sady::ReadOtherChild looks for, or the maps would
    // not be read back.
    lines.push_back("<DTMU>");
    Maps.WriteXml(lines);
    lines.push_back("</DTMU>");
}

}  // namespace zentaro
