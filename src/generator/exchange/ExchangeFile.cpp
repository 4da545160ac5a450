/*
 * Reads an exchange file, an XML text with an EXPORT element, into an ExchangeFile of templates,
 * editors and package data. ReadExchangeFile loads the text, ReadExchangeText parses it, and
 * ReadExport sends each child of EXPORT to the reader for its block. Two layouts are accepted: an
 * older one with flat lists under TEMPLATES and EDITORS, and one that groups items in a set per
 * database server. The expert flag decides whether system parts are kept as such.
 */
#include "generator/exchange/ExchangeFile.h"

#include <functional>

#include "model/common/Text.h"
#include "model/xml/XmlElement.h"
#include "model/xml/XmlParser.h"
#include "project/files/TextFile.h"

namespace zentaro {

namespace {

using ReadTemplates = ExchangeFile::Templates;
using ReadEditors = ExchangeFile::Editors;

// Visits direct children only, skipping other node kinds and other names. A null element visits
// nothing, so callers can pass the result of ChildByName without testing it.
void ForEachChild(const TXmlElement* element, std::string_view name,
                  const std::function<void(const TXmlElement&)>& visit) {
    if (element == nullptr) {
        return;
    }
    for (int i = 0; i < element->ChildCount(); ++i) {
        const TXmlElement& child = *element->Child(i);
        if (child.GetKind() == TXmlElement::kElement && child.Name() == name) {
            visit(child);
        }
    }
}

void ReadTemplateElements(const TXmlElement* element, ModelContext* owner, ReadTemplates& to) {
    ForEachChild(element, "TEMPLATE", [&](const TXmlElement& child) {
        auto t = std::make_unique<TTemplate>(owner);
        t->ReadXmlFields(child);
        // Everything read starts out selected.
        t->Selected = true;
        to.push_back(std::move(t));
    });
}

void ReadEditorElements(const TXmlElement* element, ModelContext* owner, ReadEditors& to) {
    ForEachChild(element, "USEREDIT", [&](const TXmlElement& child) {
        auto e = std::make_unique<TUserEdit>(owner);
        e->ReadXmlFields(child);
        e->Selected = true;
        to.push_back(std::move(e));
    });
}

int32_t DatabaseIdOf(const TXmlElement& server) {
    const TXmlElement* id = server.ChildByName("DATABASEID");
    // A server without a DATABASEID gets 0, the same as one that states 0.
    return id != nullptr ? id->AsInteger() : 0;
}

// SERVERS of a template block: a set per SERVER, the SYSTEM templates into systemTemplates.
void ReadTemplateBlock(const TXmlElement& block, ModelContext* owner, std::vector<TemplateSet>& sets,
                       ReadTemplates& systemTemplates) {
    ForEachChild(&block, "SERVERS", [&](const TXmlElement& servers) {
        ForEachChild(&servers, "SERVER", [&](const TXmlElement& server) {
            TemplateSet set;
            set.kind = TemplateSet::kTemplates;
            set.databaseId = DatabaseIdOf(server);
            ReadTemplateElements(server.ChildByName("TEMPLATES"), owner, set.templates);
            // Added even when the server holds no templates, which is why ExchangeFile::Empty
            // looks inside the sets and doesn't just count them.
            sets.push_back(std::move(set));
        });
        ForEachChild(&servers, "SYSTEM", [&](const TXmlElement& system) {
            ReadTemplateElements(system.ChildByName("TEMPLATES"), owner, systemTemplates);
        });
    });
}

void ReadEditorBlock(const TXmlElement& block, std::vector<TemplateSet>& sets) {
    ForEachChild(&block, "SERVERS", [&](const TXmlElement& servers) {
        ForEachChild(&servers, "SERVER", [&](const TXmlElement& server) {
            TemplateSet set;
            set.kind = TemplateSet::kEditors;
            set.databaseId = DatabaseIdOf(server);
            // Editors stand directly under SERVER, while templates have a TEMPLATES element in
            // between. These editors get no owner, unlike those in the model lists.
            ReadEditorElements(&server, nullptr, set.editors);
            sets.push_back(std::move(set));
        });
    });
}

std::string TextOf(const TXmlElement& parent, std::string_view name) {
    const TXmlElement* child = parent.ChildByName(name);
    return child != nullptr ? child->AsText() : std::string();
}

void ReadPackage(const TXmlElement& package, ExchangeFile& file) {
    // A missing or unreadable GUID becomes a default Guid and doesn't fail the load.
    file.packageGuid = GuidFromString(TextOf(package, "GUID")).value_or(Guid{});
    // Without the element isPackage keeps the value it had, whereas the texts below become empty
    // when theirs are missing.
    if (const TXmlElement* flag = package.ChildByName("ISPACKAGE")) {
        file.isPackage = flag->AsBoolean();
    }
    file.packageName = TextOf(package, "NAME");
    file.company = TextOf(package, "COMPANY");
    file.author = TextOf(package, "AUTHOR");
    file.version = TextOf(package, "VERSION");
}

void ReadOlderTemplates(const TXmlElement& templates, bool expert, ModelContext* owner, ExchangeFile& file) {
    ReadTemplateElements(templates.ChildByName("MODEL"), owner, file.modelTemplates);
    ReadTemplateElements(templates.ChildByName("SERVERUSER"), owner, file.userDatabaseTemplates);
    ReadTemplateElements(templates.ChildByName("SYSTEMUSER"), owner, file.userSystemTemplates);
    // Without expert the SERVER and SYSTEM lists are left out altogether; the set layout instead
    // files its system blocks with the user ones.
    if (expert) {
        ReadTemplateElements(templates.ChildByName("SERVER"), owner, file.databaseTemplates);
        ReadTemplateElements(templates.ChildByName("SYSTEM"), owner, file.systemTemplates);
    }
}

// Children are handled in document order and unknown names are passed over. Lists gather items
// from repeated blocks, while single values such as the description keep the last one read.
void ReadExport(const TXmlElement& root, bool expert, ModelContext* owner, ExchangeFile& file) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        const TXmlElement& child = *root.Child(i);
        const std::string& name = child.Name();
        if (child.GetKind() != TXmlElement::kElement) {
            continue;
        }
        if (name == "TEMPLATES") {
            // The last block that sets this flag decides: TEMPLATES followed by USERTEMPLATES
            // leaves it false.
            file.olderLayout = true;
            ReadOlderTemplates(child, expert, owner, file);
        } else if (name == "EDITORS") {
            file.olderLayout = true;
            ReadEditorElements(child.ChildByName("MODEL"), owner, file.modelEditors);
            ReadEditorElements(child.ChildByName("SERVERUSER"), owner, file.userDatabaseEditors);
        } else if (name == "PROPERTIES") {
            if (const TXmlElement* id = child.ChildByName("ID")) {
                file.databaseId = id->AsInteger();
            }
        } else if (name == "DESCRIPTION") {
            file.description = child.AsText();
        } else if (name == "PACKAGE") {
            ReadPackage(child, file);
        } else if (name == "MODELTEMPLATES") {
            ReadTemplateElements(&child, owner, file.modelTemplates);
        } else if (name == "MODELEDITORS") {
            ReadEditorElements(&child, owner, file.modelEditors);
        } else if (name == "SYSTEMTEMPLATES") {
            file.olderLayout = false;
            // Without expert, system templates join the user sets and the user system templates,
            // so both kinds share the same lists and can't be told apart by list afterwards.
            ReadTemplateBlock(child, owner, expert ? file.systemSets : file.userSets,
                              expert ? file.systemTemplates : file.userSystemTemplates);
        } else if (name == "USERTEMPLATES") {
            file.olderLayout = false;
            ReadTemplateBlock(child, owner, file.userSets, file.userSystemTemplates);
        } else if (name == "SYSTEMEDITORS") {
            file.olderLayout = false;
            ReadEditorBlock(child, expert ? file.systemSets : file.userSets);
        } else if (name == "USEREDITORS") {
            file.olderLayout = false;
            // User blocks go to the user sets whatever expert says.
            ReadEditorBlock(child, file.userSets);
        }
    }
}

}  // namespace

bool ExchangeFile::HoldsDatabaseParts() const {
    // Looks only at the lists the older layout fills. Sets are not counted, as each carries a
    // database id of its own.
    return !userDatabaseTemplates.empty() || !databaseTemplates.empty() || !userDatabaseEditors.empty();
}

// Only templates and editors count: a file with just a description or package data is empty, and
// so is one whose sets hold no items.
bool ExchangeFile::Empty() const {
    const auto setsEmpty = [](const std::vector<TemplateSet>& sets) {
        for (const TemplateSet& set : sets) {
            if (!set.templates.empty() || !set.editors.empty()) {
                return false;
            }
        }
        return true;
    };
    return modelTemplates.empty() && userDatabaseTemplates.empty() && userSystemTemplates.empty() &&
           databaseTemplates.empty() && systemTemplates.empty() && modelEditors.empty() &&
           userDatabaseEditors.empty() && setsEmpty(systemSets) && setsEmpty(userSets);
}

ExchangeFile ReadExchangeText(std::string text, const std::string& fileName, bool expert, ModelContext* model) {
    TXmlParser parser;
    parser.SetText(std::move(text));
    try {
        parser.Parse();
    } catch (const EXmlParserError& error) {
        // The parser knows only the text, so the file name is put in front of its message here.
        throw EXmlParserError(fileName + ": " + error.what());
    }
    const TXmlElement* root = parser.Root().ChildByName("EXPORT");
    // Well-formed XML without an EXPORT element is refused with the same exception type as a
    // syntax error, so callers can handle both in one place.
    if (root == nullptr) {
        throw EXmlParserError(Format(kNotAnExchangeFile, fileName.c_str()));
    }
    ExchangeFile file;
    // Only the last part of the path is stored, while the errors and the load note use the name as
    // it was passed in.
    file.fileName = std::filesystem::path(fileName).filename().string();
    file.loadNote = parser.ZeroBytesLeftOut().Note(fileName);
    ReadExport(*root, expert, model, file);
    return file;
}

ExchangeFile ReadExchangeFile(const std::filesystem::path& file, bool expert, ModelContext* model) {
    // kMaxTagFileBytes is handed to the reader as the size limit, before any parsing starts.
    return ReadExchangeText(ReadTextFile(file, kMaxTagFileBytes), file.string(), expert, model);
}

}  // namespace zentaro
