/*
 * Turns the ticked table files into one new model and hands it to a window. Run takes the files in
 * list order through ConvertTable, all with a single TextBridge, so names altered for the code
 * page are gathered across the tables and dealt with once, after the last one. Within a table,
 * attributes are made first, because key marking and index items look them up by name. An
 * exception anywhere ends the whole run and comes back as its text, so one unreadable table means
 * no model.
 */
#include "reveng/engines/paradox/ParadoxFrontEnd.h"

#include <exception>
#include <memory>

#include "model/common/Cp1250.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "project/editing/ModelEditing.h"
#include "project/global/GlobalContext.h"
#include "project/projekt/TProjekt.h"
#include "reveng/common/OriginalNames.h"
#include "reveng/engines/paradox/ParadoxTable.h"
#include "reveng/engines/paradox/ParadoxTypes.h"
#include "reveng/schema/SchemaRun.h"

namespace zentaro::paradox {

namespace {

constexpr int32_t kParadoxGrid = 60;
constexpr int32_t kParadoxRowStep = 50;
constexpr int kParadoxPerRow = 7;

// A directory as model text; one the model's code page cannot hold is refused.
std::string ModelText(const std::string& utf8) {
    bool lossy = false;
    std::string text = cp1250::FromUtf8(utf8, &lossy);
    // Table and field names may be respelled by the bridge and listed to the user, but a directory
    // has no such way out: this throw passes through ConvertTable and ends the run.
    if (lossy) {
        throw EParadoxError("The name " + text + " cannot be held in a model: it has characters outside its code page");
    }
    return text;
}

}  // namespace

ParadoxFrontEnd::ParadoxFrontEnd(GlobalContext& global, SchemaRunHost& host) : global_(global), host_(host) {}

void ParadoxFrontEnd::AddDirectoryOf(const std::filesystem::path& chosenFile) {
    lines_.push_back(ParadoxFileList::DirectoryLineOf(chosenFile));
    Refresh();
}

void ParadoxFrontEnd::Refresh() {
    files_.Refresh(lines_);
}

std::optional<std::string> ParadoxFrontEnd::Run(const ParadoxOptions& options) {
    // Declared outside the try block because the message is shown after the model has been handed
    // over.
    std::vector<std::string> changed;
    try {
        // Freed on every way out unless its window took it.
        auto model = std::make_unique<TProjekt>(global_);
        model->SetDatabase(kParadoxDatabaseId);
        access::TextBridge names;
        const std::vector<ParadoxFile>& files = files_.Files();
        for (size_t i = 0; i < files.size(); ++i) {
            if (files[i].selected) {
                ConvertTable(*model, files[i], static_cast<int>(i), options, names);
            }
            // An empty std::function throws when called, which would end the run as an error. The
            // call comes after unticked files too. The loop reads the live list, so a callback
            // that refreshes it changes what the remaining passes see.
            if (ProcessEvents) {
                ProcessEvents();
            }
        }
        model->FONT.name = "Arial";
        model->FONT.size = 8;
        // Has to come after the last table, when the bridge knows all altered names, and before
        // the next call, which moves the model out of this pointer.
        changed = reveng::KeepOriginalNames(*model, names.LossyTexts());
        OpenGriddedModel(std::move(model), host_);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    // Altered names are a notice and not a failure: the result is still nullopt.
    if (!changed.empty()) {
        global_.GetPrompt().Ask(reveng::ChangedNamesMessage(changed), PromptIcon::Information, PromptButtons::Ok);
    }
    return std::nullopt;
}

void ParadoxFrontEnd::ConvertTable(TProjekt& model, const ParadoxFile& file, int position,
                                   const ParadoxOptions& options, access::TextBridge& names) {
    const ParadoxTable table = ReadParadoxTable(file.FullPath(), names);
    // The name without its extension ".db".
    const std::string name = names.FromServer(file.name.substr(0, file.name.size() - 3));
    TEntita& entity = *AddEntity(model);
    // Seven entities to a row, placed by the file's index in the full list: 0 gives (60, 50), 6
    // gives (420, 50) and 9 gives (180, 100). Unticked files count as well, so they leave gaps.
    entity.POSITION = {(position % kParadoxPerRow + 1) * kParadoxGrid,
                       (position / kParadoxPerRow + 1) * kParadoxRowStep};
    entity.NAME = name;
    entity.TABLENAME = name;
    if (options.directoriesIntoStorage) {
        entity.STORAGE = {ModelText(file.directory.string())};
    }

    // Same order as table.fields. The pointers are held across further AddNew calls, so this
    // relies on the model not moving its attributes.
    std::vector<TAtribut*> attributes;
    for (const ParadoxField& field : table.fields) {
        TAtribut* attribute = model.Attributes.AddNew();
        attribute->ENTITYID = entity.ID;
        attribute->NAME = field.name;
        attribute->COLNAME = field.name;
        attribute->LENGTH = 0;
        attribute->DECIMAL = 0;
        attribute->NOTNULL = field.required;
        const ParadoxModelType type = ModelTypeOf(field);
        // Without a type id the attribute keeps its default type and the zero LENGTH and DECIMAL
        // set above.
        if (type.dataTypeId) {
            attribute->DATATYPEID = *type.dataTypeId;
            attribute->LENGTH = type.length;
            attribute->DECIMAL = type.decimal;
        }
        attributes.push_back(attribute);
    }

    // The primary key is the leading fields; each makes the first attribute of its exact name a key.
    for (int k = 0; k < table.keyFieldCount; ++k) {
        // The index k stays in range because the header parser refuses more key fields than
        // fields.
        for (TAtribut* attribute : attributes) {
            if (attribute->NAME == table.fields[k].name) {
                attribute->SetPK(true);
                break;
            }
        }
    }

    if (!options.indexes) {
        return;
    }
    for (const ParadoxIndex& source : table.indexes) {
        TIndex* index = model.Indexes.AddNew();
        index->NAME = source.name;
        index->UNIQUE = source.unique;
        index->DESCENDING = source.descending;
        index->ENTITYID = entity.ID;
        const int32_t indexId = index->ID;
        uint8_t ordinal = 1;
        for (const std::string& fieldName : source.fields) {
            for (const TAtribut* attribute : attributes) {
                // Compared through SameText, not exactly as for the primary key. The loop does not
                // stop at a match, so two attributes that both match get an item each, with the
                // same ordinal.
                if (!cp1250::SameText(attribute->NAME, fieldName)) {
                    continue;
                }
                TIndex_item* item = model.IndexItems.AddNew();
                item->NAME = fieldName;
                item->INDEXID = indexId;
                item->ATTRIBUTEID = attribute->ID;
                item->ORDINAL = ordinal;
            }
            // Advances even when no attribute matched, so the items keep their place in the index:
            // fields A, X, B with X unknown give ordinals 1 and 3.
            ++ordinal;
        }
    }
}

}  // namespace zentaro::paradox
