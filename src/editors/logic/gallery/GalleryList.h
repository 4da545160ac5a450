#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

class DateFormatter;
class SettingsHive;
class TGalerie;
class UiPrompt;
class tlist_sady;

// What the gallery window lists of one item: its picture (0 a single object, 1 more), the texts of
// "Name", "Database" (empty when the fragment's definition is gone), "Author" and "Date".
struct GalleryRow {
    int32_t id = 0;
    int image = 0;
    std::string name;
    std::string database;
    std::string author;
    std::string date;
};

std::vector<GalleryRow> GalleryRows(const TGalerie& gallery, const tlist_sady& definitions, const DateFormatter& dates);

// "Delete": asks first; on Yes the item of that ID leaves the gallery, which is marked modified. True
// when the list entry goes (also when the gallery no longer held the item).
bool DeleteGalleryItem(TGalerie& gallery, int32_t id, UiPrompt& prompt);

// The list's view style (0 icons, 1 small icons, 2 list, 3 details), kept as "LVViewStyle" of the
// window's stored layout "galerpos"; a missing or bad value reads as 0.
int ReadGalleryViewStyle(SettingsHive& settings);
void StoreGalleryViewStyle(SettingsHive& settings, int style);

}  // namespace zentaro
