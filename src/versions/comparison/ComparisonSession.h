#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "versions/compare/TProjZmeny.h"
#include "versions/comparison/ComparisonTree.h"

namespace zentaro {

class GlobalContext;
class TListVerze;
class TVerze;

// A model file read for comparing: ".dmx" as XML, any other file (".dm2", ".dmr", ".DV2" ...)
// binary, without taking the file's lock (a version checked out elsewhere holds it). nullptr after
// a failure, which the reader has shown.
std::unique_ptr<TProjekt> LoadComparisonModel(GlobalContext& global, const std::filesystem::path& file);

// The pictures of the version choices: by the stored version's place beside the window's own.
enum class VersionRelation { Other = 6, Ancestor = 7, Descendant = 8 };

// The comparison dialog's decisions: the new model (the diagram window's), the old model read
// from a file or from a stored version of the window's project, the comparison in its mode and the
// tree of its changes. A new old model replaces the previous one only once it loaded completely.
class ComparisonSession {
public:
    // version and list: what the window shows in version-manager mode, else nullptr.
    ComparisonSession(GlobalContext& global, TProjekt& newModel, TVerze* version, TListVerze* list);
    ~ComparisonSession();
    ComparisonSession(const ComparisonSession&) = delete;
    ComparisonSession& operator=(const ComparisonSession&) = delete;

    bool VersionMode() const { return version_ != nullptr && list_ != nullptr; }
    // "Version <VERFULL>" in version-manager mode, else "Version comparison".
    std::string Caption() const;

    // The other versions of the window's project, in list order.
    struct VersionChoice {
        int32_t versionId;
        std::string text;  // "Akt " before a checked-out one, then VERFULL or "VERFULL - NAME"
        VersionRelation relation;
    };
    const std::vector<VersionChoice>& Versions() const { return versions_; }

    // The stored version's file read anew and compared; false (nothing changed) when its file is
    // refused, missing or damaged (the user was told).
    bool CompareWithVersion(int32_t versionId);
    // The file read and compared; false (nothing changed) after a failure, which was shown. The
    // window's own file, unchanged since saved, is compared all the same, and the user told so: that
    // comparison compares a model with itself.
    bool OpenAndCompare(const std::filesystem::path& file);
    // The mode (0 GUID, 1 name, 2 physical name): compared again, in version-manager mode after
    // reading the chosen version again.
    void SetMode(uint8_t mode);
    uint8_t Mode() const { return changes_.CompareMode; }
    // "G" only for two models of one project.
    bool GuidEnabled() const { return changes_.SameProject; }

    bool OldLoaded() const { return oldModel_ != nullptr; }
    TProjekt* OldModel() const { return oldModel_.get(); }
    TProjekt& NewModel() const { return newModel_; }
    TProjZmeny& Changes() { return changes_; }
    const std::vector<CompareNode>& Tree() const { return tree_; }
    // The header texts of the "Old" and "New" columns: the chosen version's VERFULL, or the name of
    // the file opened last; the window's version, or outside version-manager mode its model's file
    // name (empty for a model never saved).
    const std::string& OldVersionText() const { return oldVersionText_; }
    const std::string& NewVersionText() const { return newVersionText_; }
    int32_t ChosenVersion() const { return chosenVersion_; }

private:
    bool Load(const std::filesystem::path& file);
    void Compare();

    GlobalContext& global_;
    TProjekt& newModel_;
    TVerze* version_;
    TListVerze* list_;
    std::unique_ptr<TProjekt> oldModel_;
    TProjZmeny changes_;
    std::vector<CompareNode> tree_;
    std::vector<VersionChoice> versions_;
    std::string oldVersionText_;
    std::string newVersionText_;
    int32_t chosenVersion_ = 0;
};

}  // namespace zentaro
