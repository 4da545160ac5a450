#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/common/Text.h"
#include "model/lists/TTypedList.h"
#include "project/projekt/FileLock.h"
#include "versions/list/TVerze.h"

namespace zentaro {

class GlobalContext;
class Rng;

// The versions of one versioned project in creation order, read from and written to its project
// file (".dp2": the tag text of the list, one element per line), with the numbering of new
// versions, the names of their model files and the optional lock on the project file.
//
// The lock is an flock held while the list is loaded or saved: it keeps out other instances of
// this program (and anything else that asks for the same lock), not programs that just open the
// file.
class TListVerze : public TTypedList<TVerze> {
public:
    // LockEnabled from the setting "LockFiles"; new file names draw from the program's Rng.
    explicit TListVerze(GlobalContext& global);
    // Unlocks, then frees the versions.
    ~TListVerze() override;

    const char* ClassName() const override { return "TListVerze"; }
    std::string GetXmlElementName() const override { return "VERLIST"; }
    // Every "VERITEM" child (exact name) as a new version; other children are skipped.
    void ReadXml(const TXmlElement& element) override;

    // Reads the project file and appends its versions to the list, then locks the file. Any
    // failure (unreadable, not tag text, no "VERLIST", a list cut short, a number field that is
    // no number, the lock) raises EVersionList or EFileError naming the file and the reason and
    // appends nothing. The answer lists the versions the file links wrongly (a missing parent, a
    // loop of parents), one warning each, and the zero bytes left out of its texts in one more;
    // the list is still usable.
    StringList LoadFromFile(const std::filesystem::path& file);
    // The reading part of LoadFromFile on the file's text (file names it in the warnings):
    // EVersionList with the reason alone.
    StringList ReadFromText(std::string text, const std::filesystem::path& file = {});
    // Writes the list into the file in one step. On success FileName is the file, which is locked
    // (the new file before it took the old one's place, so the lock never lapses), and Changed and
    // DetailsEdited are cleared; on failure the old file, both flags and the lock on FileName stay
    // as they were, and EFileError names the file and the system's reason. A file that another
    // program holds locked is not written.
    void SaveToFile(const std::filesystem::path& file);
    // SaveToFile(FileName) when a version is modified or the list changed.
    void SaveIfChanged();
    // The file's lines: the list's open tag, each version's element, the close tag.
    std::string ToFileText() const;

    // Holds (on) or releases the lock on FileName; on counts as off while LockEnabled is not set.
    // A lock that cannot be taken raises EVersionList "Unable to lock file" and leaves it off.
    void SetLocked(bool on);
    bool Locked() const { return lock_.IsHeld(); }

    // The folder of the project file, where the version files lie.
    std::filesystem::path GetDirectory() const { return FileName.parent_path(); }
    // An unused model file name in the folder: eight digits, the first always 0, and ".DV2".
    std::string MakeVersionFileName(const std::filesystem::path& directory) const;
    std::string NewVersionFileName() const { return MakeVersionFileName(GetDirectory()); }
    // The path of a version's model file. A FILENAME that could lead out of the project folder
    // (empty, "." or "..", or holding a path separator) raises EVersionList.
    std::filesystem::path VersionFilePath(const TVerze& version) const;

    // Numbering of a version already appended: LEVEL, VERMAJOR, VERMINOR, NEWVERNUM and VERFULL;
    // newLine starts a new version line. Sets Changed, except for the first version.
    void AssignNumber(TVerze& version, bool newLine, int32_t startNumber);
    // The number with the numbers of the versions it branched from in front.
    std::string GetFullVersionText(const TVerze& version) const;
    std::string GetCaption(const TVerze& version) const { return version.GetCaption(); }
    // No version was saved from it.
    bool IsLeaf(int32_t id) const;
    // The highest NEWVERNUM, at least 0.
    int32_t MaxNewVersionNumber() const;
    // 0 when a is an ancestor of b, 1 when b is one of a, 2 otherwise.
    int Relation(int32_t a, int32_t b) const;
    // Whether ancestorId lies on the walk up from the version through its parents.
    bool IsAncestor(int32_t ancestorId, int32_t versionId) const;

    bool AnyModified() const;
    void SetAllModified(bool value);
    void SetChanged(bool value) { Changed = value; }

    std::filesystem::path FileName;
    bool LockEnabled = false;
    bool Changed = false;        // the list differs from the file
    bool DetailsEdited = false;  // a name or notes were edited in the manager

private:
    // One warning per version from firstIndex on whose parent is missing or which is its own
    // ancestor.
    StringList FindLinkWarnings(int firstIndex) const;
    // Frees the versions from firstIndex on.
    void DropFrom(int firstIndex);

    Rng& rng_;
    FileLock lock_;
};

}  // namespace zentaro
