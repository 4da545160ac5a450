#pragma once

#include <functional>

namespace zentaro {

class TList_Packages;
class TPackage;
class TemplateManager;
class UiPrompt;

inline constexpr const char* kEnablePackageQuestion = "Are you sure you want to enable package %s ?";
inline constexpr const char* kDisablePackageQuestion = "Are you sure you want to disable package %s ?";
inline constexpr const char* kRemovePackageQuestion = "Are you sure you want to remove package %s ? ";
inline constexpr const char* kRemoveAllSystemPackagesQuestion = "Are you sure you want to delete all system packages ?";
inline constexpr const char* kRemoveAllUserPackagesQuestion = "Are you sure you want to delete all user packages ?";

// The decisions of the editor's "Packages" page. Every command that changes the lists asks first,
// marks the user definitions changed and builds the template tree again; while a template edit
// is pending they are refused with the beep, so the rebuilt tree cannot drop that edit.
class PackagePage {
public:
    PackagePage(TemplateManager& manager, std::function<void()> beep) : manager_(manager), beep_(std::move(beep)) {}

    TList_Packages& SystemPackages() const;
    TList_Packages& UserPackages() const;
    // The check box of a package: false when refused (the view puts the mark back).
    bool SetEnabled(TPackage& package, bool enabled, UiPrompt& prompt);
    // "Delete package": true when removed (the package is freed then).
    bool Remove(TPackage& package, UiPrompt& prompt);
    // "Delete all system packages" / "Delete all user packages"; true when they were removed.
    bool RemoveAll(bool system, UiPrompt& prompt);
    // Items of packages the user's list lacks belong to none any more; nothing is asked.
    bool DetachForeign();

private:
    bool MayChange() const;
    void Changed();

    TemplateManager& manager_;
    std::function<void()> beep_;
};

}  // namespace zentaro
