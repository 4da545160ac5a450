/*
 * Supplies the gallery window with its rows, deletes an item after a question, and keeps the
 * chosen view style in the settings.
 */
#include "editors/logic/gallery/GalleryList.h"

#include "model/common/Services.h"
#include "project/gallery/TGalerie.h"
#include "shell/logic/forms/FormStorage.h"

namespace zentaro {

namespace {
constexpr const char* kGallerySection = "galerpos";
constexpr const char* kViewStyleName = "LVViewStyle";
constexpr int kViewStyleCount = 4;
}  // namespace

std::vector<GalleryRow> GalleryRows(const TGalerie& gallery, const tlist_sady& definitions,
                                    const DateFormatter& dates) {
    std::vector<GalleryRow> rows;
    for (const TGalerPolozka* item : gallery.Items()) {
        // The database name is looked up through the definitions passed in, so the same gallery
        // can show other names with another set.
        rows.push_back({item->ID, item->IsSingleObject() ? 0 : 1, item->NAME,
                        item->Fragment.GetDatabaseName(definitions), item->AUTHOR, dates.ShortDate(item->CREATED)});
    }
    return rows;
}

bool DeleteGalleryItem(TGalerie& gallery, int32_t id, UiPrompt& prompt) {
    if (prompt.Ask("Are you sure you want to delete gallery item ?", PromptIcon::Question,
                   PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return false;
    }
    // An item already gone leaves the Modified flag alone, yet the answer is still true so that
    // the caller drops its stale list entry.
    if (gallery.FindById(id) != nullptr) {
        gallery.DeleteById(id);
        gallery.Modified = true;
    }
    return true;
}

int ReadGalleryViewStyle(SettingsHive& settings) {
    const int style = FormStorage(settings, kGallerySection).ReadInteger(kViewStyleName, 0);
    // Stored values are checked here on reading, as the store function writes what it gets: 3 is
    // kept, while 4 or -1 becomes 0.
    return style >= 0 && style < kViewStyleCount ? style : 0;
}

void StoreGalleryViewStyle(SettingsHive& settings, int style) {
    FormStorage(settings, kGallerySection).Write({{kViewStyleName, std::to_string(style)}});
}

}  // namespace zentaro
