/*
 * Keeps the conversion maps in step with the customised definitions held by the list. Copying,
 * clearing and taking over a loaded list run the base step first, for the items, and then do the
 * same to the maps. In XML the maps are a DTMU child, read by ReadOtherChild and written by
 * WriteTail.
 */
#include "project/definitions/TCustomList_Sady.h"

#include "model/xml/XmlElement.h"

namespace zentaro {

std::unique_ptr<TBase> TCustomList_Sady::CreateItem(ModelContext* owner) const {
    return std::make_unique<TCustom_Typ_Sady>(owner);
}

std::unique_ptr<tlist_sady_predek> TCustomList_Sady::CreateEmptyList() const {
    return std::make_unique<TCustomList_Sady>(Owner());
}

void TCustomList_Sady::TakeLoaded(tlist_sady_predek& loaded) {
    tlist_sady_predek::TakeLoaded(loaded);
    // The cast is unchecked: the loaded list has to be of this class, as CreateEmptyList makes it.
    auto& source = static_cast<TCustomList_Sady&>(loaded);
    MoveItems(source.ConversionMaps.Maps, ConversionMaps.Maps);
}

void TCustomList_Sady::ReadOtherChild(const TXmlElement& child) {
    if (child.Name() == "DTMU") {
        ConversionMaps.ReadXml(child);
    }
}

void TCustomList_Sady::WriteTail(StringList& lines) const {
    ConversionMaps.WriteXml(lines);
}

// The members CopyFrom takes: a member added to the list fails here until the copy takes it too.
struct CustomListMembers : tlist_sady_predek {
    TPrevodSadyMapGlobal conversionMaps;
};
static_assert(sizeof(TCustomList_Sady) == sizeof(CustomListMembers), "TCustomList_Sady::CopyFrom misses a member");

void TCustomList_Sady::CopyFrom(const tlist_sady_predek& source) {
    if (&source == this) {
        return;
    }
    tlist_sady_predek::CopyFrom(source);
    // A source of another list class raises std::bad_cast here, after the base part was copied.
    const auto& s = dynamic_cast<const TCustomList_Sady&>(source);
    ConversionMaps.Maps.AddCopiesFrom(s.ConversionMaps.Maps);
    ConversionMaps.Maps.RaiseLastId(s.ConversionMaps.Maps.LastId());
    ConversionMaps.Definitions = s.ConversionMaps.Definitions;
}

void TCustomList_Sady::ClearAll() {
    tlist_sady_predek::ClearAll();
    // Definitions stays set; only the maps go.
    ConversionMaps.Maps.Clear();
}

}  // namespace zentaro
