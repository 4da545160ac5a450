#pragma once

#include <cstdint>

#include "model/common/Text.h"
#include "project/definitions/TPrevodSadyMap.h"

namespace zentaro {

class TXmlElement;
class tlist_sady;

// A set of conversion maps between the built-in definitions. The user definition file keeps one
// holding only the mappings the user chose (element "DTMU"); the conversion-map editor builds a
// full working set from it and stores the choices back.
//
// Maps may name definitions that are not loaded (a separate definition file that is gone): they
// stay as they are, are left out of the working set, and their mappings stay unresolved.
class TPrevodSadyMapGlobal {
public:
    TPrevodSadyMapGlobal() : Maps(nullptr) {}
    TPrevodSadyMapGlobal(const TPrevodSadyMapGlobal&) = delete;
    TPrevodSadyMapGlobal& operator=(const TPrevodSadyMapGlobal&) = delete;

    // Points every mapping at its source and target type in the given definitions.
    void ResolveTypes(const tlist_sady& definitions);
    // The working set: a map per ordered pair of different definitions of Definitions, in list
    // order (source outer, target inner), built with the stored map of the pair where there is one.
    void BuildMaps(const TListPrevodSady& stored);
    // Writes the user's choice into the stored maps: a pair whose map here has no changed mapping
    // loses its stored map; a pair with changes keeps exactly the changed mappings.
    void StoreExplicitMaps(TListPrevodSady& stored) const;

    TPrevodSadyMap* FindMap(int32_t fromId, int32_t toId) const { return Maps.FindMap(fromId, toId); }
    TPrevodSadyMapDataType* FindMapping(int32_t fromId, int32_t toId, int32_t sourceTypeId) const;

    // Appends the maps of every LIST child of the DTMU element.
    void ReadXml(const TXmlElement& element);
    // "<DTMU>", the LIST element, "</DTMU>".
    void WriteXml(StringList& lines) const;

    const tlist_sady* Definitions = nullptr;  // not owned
    TListPrevodSady Maps;
};

}  // namespace zentaro
