#pragma once

#include <cstdint>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/lists/TTypedList.h"
#include "project/definitions/TPrevodSadyMapDataType.h"

namespace zentaro {

class TTyp;
class ttyp_sady;

// The conversion map of one ordered pair of definitions: a mapping per source data type.
class TPrevodSadyMap : public TBase2 {
public:
    explicit TPrevodSadyMap(ModelContext* owner);

    const char* ClassName() const override { return "TPrevodSadyMap"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // IDFROM, IDTO and copies of the mappings (replacing the target's).
    void Assign(const TBase& source) override;

    // Some mapping carries the change flag.
    bool HasChanged() const;
    // The first mapping of that source type; nullptr when none.
    TPrevodSadyMapDataType* FindMapping(int32_t sourceTypeId) const;

    // A mapping per data type of `from`, in its order, computed from the types' transform rules.
    void BuildAll(const ttyp_sady& from, const ttyp_sady& to);
    // The same, taking the stored map's mapping of a type where it has one.
    void BuildWith(const ttyp_sady& from, const ttyp_sady& to, const TPrevodSadyMap& stored);
    // Appends the mapping of one source type: the stored one when given, else the first type of
    // `to` that the source's TRANSFORMTO names, with the sizes the rule gives, else the default
    // type of `to` keeping length and scale.
    TPrevodSadyMapDataType* BuildOne(const ttyp_sady& from, const ttyp_sady& to, const TPrevodSadyMapDataType* stored,
                                     const TTyp& sourceType);

    int32_t IDFROM = 0;
    int32_t IDTO = 0;
    TListPrevodSadyDataType Mappings;
};

class TListPrevodSady : public TTypedList<TPrevodSadyMap> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TListPrevodSady"; }
    std::string GetXmlElementName() const override { return "LIST"; }

    // Appends a map per DTMUI child, keeping the stored IDs.
    void ReadXml(const TXmlElement& element) override;
    void WriteXml(StringList& lines) const override { ToXmlLines(lines); }

    // The first map of the ordered pair; nullptr when none.
    TPrevodSadyMap* FindMap(int32_t fromId, int32_t toId) const;
};

}  // namespace zentaro
