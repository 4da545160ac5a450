/*
 * Writes the ticked templates and user editors as the EXPORT element of an exchange file, as lines
 * of XML. WriteExportFile fixes the order of the elements and calls one helper per block, each of
 * which skips what is not Selected. In a package the ticked model templates are first gathered
 * with their destination and then merged into a template block; otherwise they get an element of
 * their own. SaveExportFile puts the header line in front and saves the lines.
 */
#include "generator/exchange/TemplateExport.h"

#include <vector>

#include "model/xml/XmlWriter.h"
#include "project/definitions/DefinitionStore.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// Model templates that a package export adds to one place of a template block.
struct AddedTemplates {
    // Borrowed from the model's list, which must stay unchanged until the lines are written.
    std::vector<const TTemplate*> templates;
    bool inSystem = true;  // the SYSTEM element, else the SERVER of databaseId
    int32_t databaseId = 0;
};

void WriteSelectedTemplates(const TTemplateList& list, StringList& lines) {
    for (int i = 0; i < list.Count(); ++i) {
        if (const TTemplate& t = *list.GetItem(i); t.Selected) {
            t.ToXmlLines(lines);
        }
    }
}

void WriteAdded(const std::vector<const TTemplate*>& templates, StringList& lines) {
    for (const TTemplate* t : templates) {
        t->ToXmlLines(lines);
    }
}

// Either source may be null: templates for a database that has no definition in the list, added
// for a definition that receives no model templates. The definition's own ticked templates come
// first.
void WriteServer(int32_t databaseId, const TTemplateList* templates, const AddedTemplates* added, StringList& lines) {
    lines.push_back("<SERVER>");
    lines.push_back(XmlInt("DATABASEID", databaseId));
    lines.push_back("<TEMPLATES>");
    if (templates != nullptr) {
        WriteSelectedTemplates(*templates, lines);
    }
    if (added != nullptr) {
        WriteAdded(added->templates, lines);
    }
    lines.push_back("</TEMPLATES>");
    lines.push_back("</SERVER>");
}

// SERVERS with a SERVER per definition that has ticked templates, then SYSTEM when the list's own
// system templates have ticked ones; added model templates join their place, made when missing.
void WriteTemplateBlock(const tlist_sady_predek& list, const AddedTemplates* added, StringList& lines) {
    // The added templates go either to one SERVER or to SYSTEM, so this and addToSystem below are
    // never both true.
    const bool addToServer = added != nullptr && !added->inSystem;
    bool serverWritten = false;
    lines.push_back("<SERVERS>");
    for (int i = 0; i < list.Count(); ++i) {
        const auto& definition = static_cast<const TTyp_sady_predek&>(*list.TListCleared::GetItem(i));
        // True for the first definition with the model's database ID. With databaseId 7,
        // definition 7 gets its SERVER even when it has no ticked templates; serverWritten keeps a
        // second definition 7 from writing the added ones again.
        const bool here = addToServer && definition.ID == added->databaseId && !serverWritten;
        if (definition.Templates.CountSelected() == 0 && !here) {
            continue;
        }
        WriteServer(definition.ID, &definition.Templates, here ? added : nullptr, lines);
        serverWritten = serverWritten || here;
    }
    // No definition in the list had the database ID, so the added templates get a SERVER holding
    // them alone.
    if (addToServer && !serverWritten) {
        WriteServer(added->databaseId, nullptr, added, lines);
    }
    const bool addToSystem = added != nullptr && added->inSystem;
    // SYSTEM stands inside SERVERS, after the SERVER elements, and is left out when it would be
    // empty.
    if (list.SystemTemplates.CountSelected() > 0 || addToSystem) {
        lines.push_back("<SYSTEM>");
        lines.push_back("<TEMPLATES>");
        WriteSelectedTemplates(list.SystemTemplates, lines);
        if (addToSystem) {
            WriteAdded(added->templates, lines);
        }
        lines.push_back("</TEMPLATES>");
        lines.push_back("</SYSTEM>");
    }
    lines.push_back("</SERVERS>");
}

void WriteSelectedEditors(const TList_UserEdit& list, StringList& lines) {
    for (int i = 0; i < list.Count(); ++i) {
        if (const TUserEdit& e = *list.GetItem(i); e.Selected) {
            e.WriteXmlFields(lines);
        }
    }
}

// Differs from the template block in that the editors stand directly in SERVER, with no element
// around them, and there is no SYSTEM part.
void WriteEditorBlock(const tlist_sady_predek& list, StringList& lines) {
    lines.push_back("<SERVERS>");
    for (int i = 0; i < list.Count(); ++i) {
        const auto& definition = static_cast<const TTyp_sady_predek&>(*list.TListCleared::GetItem(i));
        if (definition.UserEdits.CountSelected() == 0) {
            continue;
        }
        lines.push_back("<SERVER>");
        lines.push_back(XmlInt("DATABASEID", definition.ID));
        WriteSelectedEditors(definition.UserEdits, lines);
        lines.push_back("</SERVER>");
    }
    lines.push_back("</SERVERS>");
}

// The ticked model templates of a package export and where they go; nullopt when none is ticked.
std::optional<AddedTemplates> PackageModelTemplates(const TProjekt& model, ModelTemplatesPlace place,
                                                    bool& toSystemList) {
    AddedTemplates added;
    for (int i = 0; i < model.ModelTemplates.Count(); ++i) {
        if (const TTemplate* t = model.ModelTemplates.GetItem(i); t->Selected) {
            added.templates.push_back(t);
        }
    }
    if (added.templates.empty()) {
        // toSystemList is not touched on this path, so the caller has to initialise it.
        return std::nullopt;
    }
    // The place is split into two independent answers: SYSTEM or SERVER here, built-in or user
    // block in toSystemList. Database, for example, gives inSystem false and toSystemList true,
    // which means the SERVER of the model's database in the built-in block.
    added.inSystem = place == ModelTemplatesPlace::UserSystem || place == ModelTemplatesPlace::System;
    added.databaseId = model.DATABASEID;
    toSystemList = place == ModelTemplatesPlace::Database || place == ModelTemplatesPlace::System;
    return added;
}

void WritePackage(const ExportPackage& package, StringList& lines) {
    lines.push_back("<PACKAGE>");
    lines.push_back(XmlText("GUID", GuidToString(package.guid)));
    lines.push_back(XmlBool("ISPACKAGE", true));
    lines.push_back(XmlText("NAME", package.name));
    lines.push_back(XmlText("COMPANY", package.company));
    lines.push_back(XmlText("AUTHOR", package.author));
    lines.push_back(XmlText("VERSION", package.version));
    lines.push_back("</PACKAGE>");
}

void WriteModelElements(const TProjekt& model, StringList& lines) {
    bool any = false;
    for (int i = 0; i < model.ModelTemplates.Count(); ++i) {
        const TTemplate& t = *model.ModelTemplates.GetItem(i);
        // The level is tested along with the tick, so MODELTEMPLATES is opened at the first
        // template that meets both and does not appear for ticked templates of other levels.
        if (t.Selected && t.LEVEL == TTemplate::kModel) {
            if (!any) {
                lines.push_back("<MODELTEMPLATES>");
                any = true;
            }
            t.ToXmlLines(lines);
        }
    }
    if (any) {
        lines.push_back("</MODELTEMPLATES>");
    }
    if (model.UserEditors.CountSelected() > 0) {
        lines.push_back("<MODELEDITORS>");
        WriteSelectedEditors(model.UserEditors, lines);
        lines.push_back("</MODELEDITORS>");
    }
}

}  // namespace

void WriteExportFile(const DefinitionStore& definitions, const TProjekt& model, const TemplateExportOptions& options,
                     StringList& lines) {
    lines.push_back("<EXPORT>");
    std::optional<AddedTemplates> added;
    bool addToSystemList = false;
    if (options.package) {
        WritePackage(*options.package, lines);
        // Outside expert mode the SYSTEMTEMPLATES block is not written, so a built-in place would
        // lose the model templates. Database and System therefore become UserSystem here, while
        // UserDatabase is kept.
        const ModelTemplatesPlace place =
            options.expert
                ? options.modelTemplatesAs
                : (options.modelTemplatesAs == ModelTemplatesPlace::UserDatabase ? ModelTemplatesPlace::UserDatabase
                                                                                 : ModelTemplatesPlace::UserSystem);
        added = PackageModelTemplates(model, place, addToSystemList);
    }
    if (!IsBlank(options.notes)) {
        lines.push_back(XmlTag("DESCRIPTION", XmlCData(options.notes)));
    }
    // In a package the ticked model templates travel in added to one of the blocks below; writing
    // them here as well would put them in the file twice.
    if (!options.package) {
        WriteModelElements(model, lines);
    }
    // At most one of the two pointers is set, so the templates land in a single block. Both point
    // into added, which lives until the function returns.
    const AddedTemplates* toSystemList = added && addToSystemList ? &*added : nullptr;
    const AddedTemplates* toUserList = added && !addToSystemList ? &*added : nullptr;
    if (options.expert) {
        lines.push_back("<SYSTEMTEMPLATES>");
        WriteTemplateBlock(definitions.TypeSets, toSystemList, lines);
        lines.push_back("</SYSTEMTEMPLATES>");
    }
    // The user blocks are written even with nothing ticked and then hold an empty SERVERS element.
    lines.push_back("<USERTEMPLATES>");
    WriteTemplateBlock(definitions.CustomTypeSets, toUserList, lines);
    lines.push_back("</USERTEMPLATES>");
    if (options.expert) {
        lines.push_back("<SYSTEMEDITORS>");
        WriteEditorBlock(definitions.TypeSets, lines);
        lines.push_back("</SYSTEMEDITORS>");
    }
    lines.push_back("<USEREDITORS>");
    WriteEditorBlock(definitions.CustomTypeSets, lines);
    lines.push_back("</USEREDITORS>");
    lines.push_back("</EXPORT>");
}

void SaveExportFile(const std::filesystem::path& file, std::string_view xmlHeader, const DefinitionStore& definitions,
                    const TProjekt& model, const TemplateExportOptions& options) {
    // The header must be the first line, because WriteExportFile just appends to what is there.
    StringList lines{std::string(xmlHeader)};
    WriteExportFile(definitions, model, options, lines);
    SaveDefinitionLines(file, lines);
}

}  // namespace zentaro
