#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "model/lists/TTypedList.h"
#include "project/gallery/TGalerPolozka.h"

namespace zentaro {

// The gallery of model fragments, kept in the gallery file: element-only tag text without a
// header line, one "GALLERY" element holding "PROGRAMVERSION" and a "GALERITEM" per item.
class TGalerie : public TTypedList<TGalerPolozka> {
public:
    TGalerie() : TTypedList(nullptr) {}

    const char* ClassName() const override { return "TGalerie"; }
    std::string GetXmlElementName() const override { return "GALLERY"; }

    // Appends the file's items (the gallery is not emptied first) with their stored IDs, then
    // gives every item whose ID repeats an earlier one a new ID, continues the ID counter above
    // every loaded ID and drops the repeated alternate-key items of every fragment (marking the
    // gallery modified when it dropped any). A file that cannot be read or parsed, or an item
    // that does not read, raises its error; the items read before stay, and the file is
    // remembered as one that failed to load.
    void Load(const std::filesystem::path& file);
    // Writes the gallery into the file, replacing it in one step, and clears the modified flag.
    // A failure raises EFileError and leaves the file and the modified flag as they were.
    void Save(const std::filesystem::path& file, std::string_view programVersion);

    // Frees the items and forgets the file's version and a failed load.
    void Clear() override;

    // The file's text for the gallery.
    std::string ToText(std::string_view programVersion) const;

    // The file whose load failed (the gallery may hold part of it); empty when none did.
    const std::filesystem::path& FailedLoadFile() const { return failedLoadFile_; }

    std::string ProgramVersion;  // as read from the file; kept, not evaluated
    bool Modified = false;

private:
    void AfterLoad();

    std::filesystem::path failedLoadFile_;
};

}  // namespace zentaro
