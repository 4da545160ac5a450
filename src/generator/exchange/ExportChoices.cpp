/*
 * Holds the state of the template export dialog and turns it into export options. Construction
 * optionally ticks the members of a package and copies its texts to the package page, then builds
 * the tree over the live templates and editors. The check marks are the Selected flags of those
 * objects, so the tree and the writer behind Save share them without any copying. Check does not
 * run by itself: a caller has to ask it before Save to catch a blank package name.
 */
#include "generator/exchange/ExportChoices.h"

#include "project/definitions/DefinitionStore.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// Sets the flag both ways: a template of another package loses a tick left from earlier.
void TickTemplates(const TTemplateList& list, const Guid& package) {
    for (int i = 0; i < list.Count(); ++i) {
        list.GetItem(i)->Selected = list.GetItem(i)->PACKAGEGUID == package;
    }
}

void TickEditors(const TList_UserEdit& list, const Guid& package) {
    for (int i = 0; i < list.Count(); ++i) {
        list.GetItem(i)->Selected = list.GetItem(i)->PACKAGEGUID == package;
    }
}

// Serves the built-in and the user's definitions alike, so every item of the list must derive from
// TTyp_sady_predek for the cast below to hold.
void TickDefinitions(const tlist_sady_predek& list, const Guid& package) {
    for (int i = 0; i < list.Count(); ++i) {
        const auto& definition = static_cast<const TTyp_sady_predek&>(*list.TListCleared::GetItem(i));
        TickTemplates(definition.Templates, package);
        TickEditors(definition.UserEdits, package);
    }
    TickTemplates(list.SystemTemplates, package);
}

}  // namespace

ExportChoices::ExportChoices(DefinitionStore& definitions, TProjekt& model, bool expert, const TPackage* package,
                             GuidGenerator& guids)
    : definitions_(definitions), model_(model), expert_(expert), package_(package), guids_(guids) {
    if (package != nullptr) {
        Preselect(*package);
        packageMode = true;
        packageName = package->NAME;
        version = package->VERSION;
        author = package->AUTHOR;
        company = package->COMPANY;
        notes = package->DESCRIPTION;
    }
    // The nodes point into the lists of definitions_ and model_, so those objects must outlive the
    // tree. Without a package the ticks stay as the lists already had them.
    tree_ = BuildExportTree(definitions_, model_, expert_);
}

void ExportChoices::Preselect(const TPackage& package) const {
    TickTemplates(model_.ModelTemplates, package.GUID);
    TickEditors(model_.UserEditors, package.GUID);
    TickDefinitions(definitions_.CustomTypeSets, package.GUID);
    // The built-in lists are neither shown nor written outside expert mode, so their flags are
    // left alone.
    if (expert_) {
        TickDefinitions(definitions_.TypeSets, package.GUID);
    }
}

void ExportChoices::SelectAll() const {
    ForEachObjectNode(tree_, [](const ExportNode& node) { node.SetSelected(true); });
}

void ExportChoices::ClearSelection() const {
    ForEachObjectNode(tree_, [](const ExportNode& node) { node.SetSelected(false); });
}

void ExportChoices::InvertSelection() const {
    ForEachObjectNode(tree_, [](const ExportNode& node) { node.SetSelected(!node.Selected()); });
}

// The order must follow ModelTemplatesPlace, because Options casts the chosen index straight to
// that enum: index 1 is UserDatabase, index 3 is System.
std::vector<std::string> ExportChoices::ModelTemplatePlaces() const {
    std::vector<std::string> places{"User-defined System Templates", "User-defined Database Templates"};
    if (expert_) {
        places.emplace_back("Database templates");
        places.emplace_back("System templates");
    }
    return places;
}

std::optional<std::string> ExportChoices::Check() const {
    if (packageMode && IsBlank(packageName)) {
        return std::string(kPackageNameEmpty);
    }
    return std::nullopt;
}

std::string ExportChoices::ProposedFileName() const {
    return package_ != nullptr && !IsBlank(package_->FILENAME) ? package_->FILENAME : std::string();
}

TemplateExportOptions ExportChoices::Options() const {
    TemplateExportOptions options;
    options.expert = expert_;
    options.notes = notes;
    // An index outside the offered entries falls back to 0, UserSystem: 3 gives System in expert
    // mode, but UserSystem when just two places exist.
    const int places = static_cast<int>(ModelTemplatePlaces().size());
    options.modelTemplatesAs =
        static_cast<ModelTemplatesPlace>(modelTemplatesAs >= 0 && modelTemplatesAs < places ? modelTemplatesAs : 0);
    if (packageMode) {
        // An existing package keeps its GUID, by which an import recognises a package that is
        // already there.
        const Guid guid = package_ != nullptr ? package_->GUID : guids_.NewGuid();
        options.package = ExportPackage{guid, packageName, company, author, version};
    }
    return options;
}

void ExportChoices::Save(const std::filesystem::path& file, std::string_view xmlHeader) const {
    SaveExportFile(file, xmlHeader, definitions_, model_, Options());
}

}  // namespace zentaro
