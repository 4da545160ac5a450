#pragma once

#include <cstdint>
#include <memory>

#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/definitions/TPrevodSadyMapGlobal.h"
#include "project/definitions/tlist_sady_predek.h"

namespace zentaro {

// The user's customisations of the built-in definitions, read from and written to the user
// definition file, with the user's system templates, packages and chosen conversion maps (DTMU).
class TCustomList_Sady : public tlist_sady_predek {
public:
    using tlist_sady_predek::tlist_sady_predek;

    const char* ClassName() const override { return "TCustomList_Sady"; }
    std::unique_ptr<TBase> CreateItem(ModelContext* owner) const override;

    TCustom_Typ_Sady* GetItem(int index) const { return static_cast<TCustom_Typ_Sady*>(TListCleared::GetItem(index)); }
    // The customisation of that database id; nullptr when none.
    TCustom_Typ_Sady* FindTypeSet(int32_t id) const {
        return static_cast<TCustom_Typ_Sady*>(TListCleared::FindById(id));
    }

    // Also copies of the conversion maps; their mappings point at the types they pointed at
    // until ResolveTypes points them at other definitions.
    void CopyFrom(const tlist_sady_predek& source) override;
    // Also empties the conversion maps, so a reload does not hold the old file's maps twice.
    void ClearAll() override;

    TPrevodSadyMapGlobal ConversionMaps;

protected:
    std::unique_ptr<tlist_sady_predek> CreateEmptyList() const override;
    void TakeLoaded(tlist_sady_predek& loaded) override;
    void ReadOtherChild(const TXmlElement& child) override;
    void WriteTail(StringList& lines) const override;
};

}  // namespace zentaro
