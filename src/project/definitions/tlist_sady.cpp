/*
 * Gathers the built-in definitions from one system file and from separate files and keeps their
 * IDs unique. Definitions read from either go through AddDefinition, which appends them or, when
 * the ID is taken, moves them to shadowed_, which lookups do not see but saving does. A whole-list
 * load fills a fresh list and hands it over in TakeLoaded, while LoadSeparateFile adds to the
 * current one. OwnFileName decides who writes a definition: WriteDefinitions takes those without
 * one, SaveSeparateFiles those with one.
 */
#include "project/definitions/tlist_sady.h"

#include <algorithm>

#include "model/xml/XmlParser.h"
#include "model/xml/XmlWriter.h"

namespace zentaro {

EDefinitionNotFound::EDefinitionNotFound(int32_t id)
    : std::runtime_error(Format("Templates for database with ID %d doesn't exist.", id)) {}

std::unique_ptr<TBase> tlist_sady::CreateItem(ModelContext* owner) const {
    return std::make_unique<ttyp_sady>(owner);
}

std::unique_ptr<tlist_sady_predek> tlist_sady::CreateEmptyList() const {
    return std::make_unique<tlist_sady>(Owner());
}

ttyp_sady& tlist_sady::GetTypeSet(int32_t id) const {
    ttyp_sady* definition = FindById(id);
    if (definition == nullptr) {
        throw EDefinitionNotFound(id);
    }
    return *definition;
}

void tlist_sady::AddDefinition(std::unique_ptr<ttyp_sady> definition, const std::string& origin) {
    if (const ttyp_sady* holder = FindById(definition->ID)) {
        AddLoadMessage(Format(
            "The database definition \"%s\" in %s is not used: its ID %d belongs to the definition \"%s\" loaded "
            "before.",
            definition->NAME.c_str(), origin.c_str(), definition->ID, holder->NAME.c_str()));
        shadowed_.push_back(std::move(definition));
        return;
    }
    RaiseLastId(definition->ID);
    // The list takes over ownership of the raw pointer here.
    Add(definition.release());
}

void tlist_sady::ReadDefinition(const TXmlElement& element) {
    std::unique_ptr<TBase> item = NewItem();
    item->ReadXmlFields(element);
    // The ID is known only after reading, so the item is offered to the list last. The cast holds
    // because CreateItem makes a ttyp_sady.
    AddDefinition(std::unique_ptr<ttyp_sady>(static_cast<ttyp_sady*>(item.release())), origin_);
}

void tlist_sady::BeginLoad(const std::filesystem::path& file) {
    origin_ = file.string();
}

void tlist_sady::ReadOtherChild(const TXmlElement& child) {
    if (child.Name() == "VERSION") {
        VERSION = child.AsText();
    }
}

void tlist_sady::TakeLoaded(tlist_sady_predek& loaded) {
    // CreateEmptyList made the loaded list, so it is a tlist_sady. The base call below empties
    // this list with Clear, not ClearAll, which leaves the shadowed definitions taken here in
    // place.
    auto& source = static_cast<tlist_sady&>(loaded);
    shadowed_ = std::move(source.shadowed_);
    VERSION = source.VERSION;
    tlist_sady_predek::TakeLoaded(loaded);
}

void tlist_sady::LoadSeparateFile(const std::filesystem::path& file) {
    TXmlParser parser;
    const TXmlElement& servers = ParseDefinitionFile(file, parser);
    // Definitions wait here until the whole file is read: an error in the third SERVER must not
    // leave the first two in the list.
    std::vector<std::unique_ptr<ttyp_sady>> loaded;
    for (int i = 0; i < servers.ChildCount(); ++i) {
        const TXmlElement& child = *servers.Child(i);
        if (child.GetKind() != TXmlElement::kElement || child.Name() != "SERVER") {
            continue;
        }
        std::unique_ptr<ttyp_sady> definition(static_cast<ttyp_sady*>(NewItem().release()));
        try {
            definition->ReadXmlFields(child);
        } catch (const std::runtime_error& e) {
            RaiseDefinitionFileError(file, e.what());
        }
        definition->OwnFileName = file.string();
        loaded.push_back(std::move(definition));
    }
    // Added only after the last point where reading can fail, so a rejected file leaves no message
    // behind.
    if (std::string note = parser.ZeroBytesLeftOut().Note(file.string()); !note.empty()) {
        AddLoadMessage(std::move(note));
    }
    // Two SERVER elements of this file with the same ID are also sorted out here: the first gets
    // the ID, the second is shadowed.
    for (auto& definition : loaded) {
        AddDefinition(std::move(definition), file.string());
    }
}

void tlist_sady::SaveSeparateFiles(
    std::string_view xmlHeader,
    const std::function<std::filesystem::path(const std::filesystem::path&)>& writePathOf) const {
    // Files in the order their first definition comes; a file's definitions in list order.
    std::vector<std::pair<std::string, std::vector<const TTyp_sady_predek*>>> files;
    auto collect = [&files](const ttyp_sady* definition) {
        if (!definition->HasOwnFile()) {
            return;
        }
        auto it = std::find_if(files.begin(), files.end(),
                               [definition](const auto& entry) { return entry.first == definition->OwnFileName; });
        if (it == files.end()) {
            files.push_back({definition->OwnFileName, {}});
            // push_back may move the vector's storage, so the iterator is taken anew.
            it = files.end() - 1;
        }
        it->second.push_back(definition);
    };
    for (int i = 0; i < Count(); ++i) {
        collect(GetItem(i));
    }
    // A file is replaced as a whole, so a shadowed definition left out here would vanish from it.
    for (const auto& definition : shadowed_) {
        collect(definition.get());
    }
    for (const auto& [ownFile, definitions] : files) {
        // Without writePathOf each file is written back to the path it was read from.
        const std::filesystem::path target = writePathOf ? writePathOf(ownFile) : std::filesystem::path(ownFile);
        SaveDefinitionLines(target, SeparateFileLines(xmlHeader, definitions));
    }
}

ttyp_sady* tlist_sady::AddUserDefinition() {
    // Numbering goes on from the highest ID in use and fills no gaps: with 5001 and 5003 taken the
    // next is 5004. Shadowed definitions count too, as their IDs are still written to files.
    int32_t highest = ttyp_sady::kLastBuiltInId;
    for (int i = 0; i < Count(); ++i) {
        highest = std::max(highest, GetItem(i)->ID);
    }
    for (const auto& definition : shadowed_) {
        highest = std::max(highest, definition->ID);
    }
    // A highest ID of 65534 still gives 65535; once 65535 is in use this throws, even if lower IDs
    // are free.
    if (highest >= kLastUserDefinitionId) {
        throw std::range_error(Format("No database id is left for a new definition: the highest one, %d, is in use.",
                                      kLastUserDefinitionId));
    }
    std::unique_ptr<TBase> item = CreateItem(Owner());
    item->ID = highest + 1;
    auto* definition = static_cast<ttyp_sady*>(item.release());
    Add(definition);
    RaiseLastId(definition->ID);
    return definition;
}

// The members CopyFrom takes (the file being read is the load's own): a member added to the list
// fails here until the copy takes it too.
struct BuiltInListMembers : tlist_sady_predek {
    std::string version;
    std::vector<std::unique_ptr<ttyp_sady>> shadowed;
    std::string origin;
};
static_assert(sizeof(tlist_sady) == sizeof(BuiltInListMembers), "tlist_sady::CopyFrom misses a member");

void tlist_sady::CopyFrom(const tlist_sady_predek& source) {
    if (&source == this) {
        return;
    }
    // The base calls the virtual ClearAll, which empties shadowed_ here as well, so the loop below
    // appends to an empty vector.
    tlist_sady_predek::CopyFrom(source);
    const auto& s = dynamic_cast<const tlist_sady&>(source);
    VERSION = s.VERSION;
    for (const auto& definition : s.shadowed_) {
        auto copy = std::make_unique<ttyp_sady>(Owner());
        copy->Assign(*definition);
        shadowed_.push_back(std::move(copy));
    }
}

void tlist_sady::ClearAll() {
    tlist_sady_predek::ClearAll();
    shadowed_.clear();
}

void tlist_sady::WriteHead(StringList& lines) const {
    lines.push_back(XmlText("VERSION", VERSION));
}

void tlist_sady::WriteDefinitions(StringList& lines) const {
    for (int i = 0; i < Count(); ++i) {
        if (!GetItem(i)->HasOwnFile()) {
            GetItem(i)->ToXmlLines(lines);
        }
    }
    // Written after the listed ones, so that when both stand in this file the holder of an ID is
    // read first again and keeps it.
    for (const auto& definition : shadowed_) {
        if (!definition->HasOwnFile()) {
            definition->ToXmlLines(lines);
        }
    }
}

}  // namespace zentaro
