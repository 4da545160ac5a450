/*
 * Runs a model load and turns its outcome into message boxes. ReportedLoad is the frame: it calls
 * the load it is given and hands a caught exception to ShowLoadFailure, or else clears the
 * modified flag, shows the load's note and calls ShowDamagedReferences. That one gets its lines
 * from FindDamagedReferences, which tests entity references against EntityIds, and shortens them
 * with ListedLines. Damaged references are reported but not repaired, and the load still counts as
 * a success.
 */
#include "project/modelfile/LoadReport.h"

#include <unordered_set>
#include <vector>

#include "model/base/AbstractError.h"
#include "project/files/TextFile.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

constexpr size_t kMaxListedLines = 20;

// The IDs of the model's entities: a bit per ID up to the list's last ID (the highest as a rule),
// hashed beyond it.
class EntityIds {
public:
    explicit EntityIds(const TProjekt& project) {
        const int32_t highest = project.Entities.LastId();
        // The table is made only when the last ID is in proportion to the list: with 100 entities,
        // up to 4 * 100 + 1024 = 1424. Otherwise dense_ stays empty and the IDs all go to sparse_,
        // so one huge ID cannot claim a huge table.
        if (highest >= 0 && static_cast<size_t>(highest) <= 4 * static_cast<size_t>(project.Entities.Count()) + 1024) {
            dense_.resize(static_cast<size_t>(highest) + 1);
        }
        for (const TEntita* entity : project.Entities.Items()) {
            // The last ID need not be the highest. With a last ID of 10 the table has 11 bits, so
            // ID 10 sets a bit, while 50 or a negative ID is hashed.
            if (entity->ID >= 0 && static_cast<size_t>(entity->ID) < dense_.size()) {
                dense_[static_cast<size_t>(entity->ID)] = true;
            } else {
                sparse_.insert(entity->ID);
            }
        }
    }
    bool Contains(int32_t id) const {
        // Must split the IDs by the same test as the constructor, or an ID would be sought in the
        // container that does not hold it.
        if (id >= 0 && static_cast<size_t>(id) < dense_.size()) {
            return dense_[static_cast<size_t>(id)];
        }
        return sparse_.contains(id);
    }

private:
    // Its size is fixed before the first ID is stored and is the dividing line between the two
    // containers.
    std::vector<bool> dense_;
    std::unordered_set<int32_t> sparse_;
};

// FreeTexts and NoteList both answer "Note", so a message does not tell them apart. The switch has
// no default, which lets a compiler warn about a kind left out; the return after it covers values
// that match no case.
std::string_view KindName(ListKind kind) {
    switch (kind) {
        case ListKind::DictTypes:
            return "Dictionary type";
        case ListKind::Entities:
            return "Entity";
        case ListKind::Attributes:
            return "Attribute";
        case ListKind::Indexes:
            return "Index";
        case ListKind::IndexItems:
            return "Index column";
        case ListKind::Submodels:
            return "Submodel";
        case ListKind::SubmodelItems:
            return "Submodel item";
        case ListKind::Relations:
            return "Relationship";
        case ListKind::Stamps:
            return "Title block";
        case ListKind::FreeTexts:
            return "Note";
        case ListKind::Triggers:
            return "Trigger, procedure or view";
        case ListKind::TextObjects:
            return "Text object";
        case ListKind::ModelTemplates:
            return "Template";
        case ListKind::CheckDicts:
            return "Check dictionary entry";
        case ListKind::DefaultDicts:
            return "Default dictionary entry";
        case ListKind::NoteList:
            return "Note";
        case ListKind::DataStores:
            return "Data store";
        case ListKind::Terminators:
            return "Terminator";
        case ListKind::Processes:
            return "Process";
        case ListKind::DataFlows:
            return "Data flow";
        case ListKind::UserEditors:
            return "User-defined field";
        case ListKind::AlterKeys:
            return "Alternate key";
        case ListKind::AlterKeyItems:
            return "Alternate key column";
        case ListKind::UserRoles:
            return "Role";
        case ListKind::UserPermiss:
            return "Permission";
        case ListKind::Users:
            return "User";
        case ListKind::UserRoleUsers:
            return "Role membership";
        case ListKind::ToDoItems:
            return "To-do item";
        case ListKind::DataTypes:
            return "Data type";
    }
    return "Object";
}

}  // namespace

// Goes by the name alone: the file is not opened and need not exist.
bool IsXmlModelFile(const std::filesystem::path& file) {
    return SameTextTrim(file.extension().string(), ".dmx");
}

std::string DescribeObject(ListKind kind, const TBase& object) {
    // The length is passed along with the pointer because a string_view does not promise a
    // terminating null.
    return Format("%.*s \"%s\" (ID %d)", static_cast<int>(KindName(kind).size()), KindName(kind).data(),
                  object.NAME.c_str(), object.ID);
}

std::string ListedLines(const StringList& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size() && i < kMaxListedLines; ++i) {
        text += (i == 0 ? "" : "\r\n") + lines[i];
    }
    // The test also protects the subtraction: both sizes are unsigned, so 5 - 20 would wrap round
    // to a huge count.
    if (lines.size() > kMaxListedLines) {
        text += Format("\r\n... and %zu more", lines.size() - kMaxListedLines);
    }
    return text;
}

// The message counts as naming the file only if it contains the path exactly as file.string()
// spells it; any other spelling gets the sentence with the file added.
void ShowLoadFailure(TProjekt& model, const std::filesystem::path& file, const std::string& message) {
    // A file that could not be read says so, naming the file; other failures get the file added.
    const std::string text =
        message.find(file.string()) != std::string::npos
            ? message
            : Format("%s\r\nThe model file \"%s\" was not loaded.", message.c_str(), file.string().c_str());
    model.GetPrompt().Ask(text, PromptIcon::Error, PromptButtons::Cancel);
}

void ShowDamagedReferences(TProjekt& model, const std::filesystem::path& file) {
    const StringList damaged = FindDamagedReferences(model);
    if (!damaged.empty()) {
        model.GetPrompt().Ask(Format("The model file \"%s\" holds objects of entities that do not exist:\r\n%s",
                                     file.string().c_str(), ListedLines(damaged).c_str()),
                              PromptIcon::Warning, PromptButtons::Ok);
    }
}

StringList FindDamagedReferences(const TProjekt& project) {
    // The IDs are collected once, before both loops, so the entity list must not change while the
    // set is in use.
    const EntityIds entityIds(project);
    StringList lines;
    for (const TAtribut* attribute : project.Attributes.Items()) {
        if (!entityIds.Contains(attribute->ENTITYID)) {
            lines.push_back(Format("%s belongs to the missing entity %d",
                                   DescribeObject(ListKind::Attributes, *attribute).c_str(), attribute->ENTITYID));
        }
    }
    for (const TRelace* relation : project.Relations.Items()) {
        for (const int32_t end : {relation->PARENTENTITYID, relation->CHILDENTITYID}) {
            if (!entityIds.Contains(end)) {
                lines.push_back(Format("%s joins the missing entity %d",
                                       DescribeObject(ListKind::Relations, *relation).c_str(), end));
                // One line per relationship: when both ends are missing, only the parent is named,
                // as it is tested first.
                break;
            }
        }
    }
    return lines;
}

// Nothing is undone after a failure: what the load had already put into the model stays there, and
// false leaves it to the caller. The handlers are tried in order, so EAbstractError gets the
// caller's text and other standard exceptions show their own.
bool ReportedLoad(TProjekt& model, const std::filesystem::path& file, const char* unreadable,
                  const std::function<std::string()>& load) {
    std::string note;
    try {
        note = load();
    } catch (const EAbstractError&) {
        ShowLoadFailure(model, file, unreadable);
        return false;
    } catch (const std::exception& e) {
        ShowLoadFailure(model, file, e.what());
        return false;
    }
    // Comes after the load, so that changes made while loading do not leave the model marked as
    // modified.
    model.SetModified(false);
    if (!note.empty()) {
        model.GetPrompt().Ask(note, PromptIcon::Warning, PromptButtons::Ok);
    }
    ShowDamagedReferences(model, file);
    return true;
}

}  // namespace zentaro
