/*
 * Loads, saves and copies lists of definitions so that a failed load changes nothing. LoadFromText
 * parses the text, lets an empty list of the same class read the SERVERS element and moves the
 * content over through TakeLoaded only when that has succeeded. Derived lists join in at fixed
 * steps: BeginLoad, ReadDefinition and ReadOtherChild while reading, WriteHead, WriteDefinitions
 * and WriteTail while writing. CopyFrom makes separate items, whereas TakeLoaded passes on the
 * existing ones with their ownership.
 */
#include "project/definitions/tlist_sady_predek.h"

#include "model/xml/XmlParser.h"
#include "project/definitions/TTyp_sady_predek.h"
#include "project/files/TextFile.h"

namespace zentaro {

void RaiseDefinitionFileError(const std::filesystem::path& file, const std::string& reason) {
    throw EDefinitionFileError(
        Format("Error in database definition file \"%s\": %s", file.string().c_str(), reason.c_str()));
}

const TXmlElement& ParseDefinitionFile(const std::filesystem::path& file, TXmlParser& parser) {
    return ParseDefinitionText(ReadTextFile(file), file, parser);
}

const TXmlElement& ParseDefinitionText(std::string text, const std::filesystem::path& file, TXmlParser& parser) {
    parser.SetText(std::move(text));
    try {
        parser.Parse();
    } catch (const EXmlParserError& e) {
        RaiseDefinitionFileError(file, e.what());
    }
    const TXmlElement* servers = parser.Root().ChildByName("SERVERS");
    if (servers == nullptr) {
        // Does not return, so the pointer is valid below.
        RaiseDefinitionFileError(file, "no SERVERS element");
    }
    return *servers;
}

tlist_sady_predek::tlist_sady_predek(ModelContext* owner)
    : TListCleared(owner), SystemTemplates(owner), Packages(owner) {}

void tlist_sady_predek::LoadFromFile(const std::filesystem::path& file) {
    LoadFromText(ReadTextFile(file), file);
}

void tlist_sady_predek::LoadFromText(std::string text, const std::filesystem::path& file) {
    TXmlParser parser;
    const TXmlElement& servers = ParseDefinitionText(std::move(text), file, parser);
    std::unique_ptr<tlist_sady_predek> loaded = CreateEmptyList();
    // Must precede ReadXml, so that a derived list knows the file's name when it reports a
    // definition.
    loaded->BeginLoad(file);
    if (std::string note = parser.ZeroBytesLeftOut().Note(file.string()); !note.empty()) {
        // The note goes to the loaded list because TakeLoaded replaces this list's messages by
        // that list's.
        loaded->AddLoadMessage(std::move(note));
    }
    try {
        loaded->ReadXml(servers);
    } catch (const std::runtime_error& e) {  // a value of the wrong kind, an ID beyond the last
        RaiseDefinitionFileError(file, e.what());
    }
    // Reached only when the whole element was read; until here this list is untouched.
    TakeLoaded(*loaded);
}

void tlist_sady_predek::SaveToFile(const std::filesystem::path& file) const {
    StringList lines;
    WriteXml(lines);
    SaveDefinitionLines(file, lines);
}

void tlist_sady_predek::ReadXml(const TXmlElement& element) {
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TXmlElement& child = *element.Child(i);
        // Only elements carry content here; other nodes between them are passed over.
        if (child.GetKind() != TXmlElement::kElement) {
            continue;
        }
        if (child.Name() == "SERVER") {
            ReadDefinition(child);
        } else if (child.Name() == "SYSTEM") {
            for (int j = 0; j < child.ChildCount(); ++j) {
                const TXmlElement& templates = *child.Child(j);
                if (templates.GetKind() == TXmlElement::kElement && templates.Name() == "TEMPLATES") {
                    SystemTemplates.ReadXml(templates);
                }
            }
        } else if (child.Name() == "PACKAGES") {
            Packages.ReadXml(child);
        } else {
            ReadOtherChild(child);
        }
    }
}

void tlist_sady_predek::ReadDefinition(const TXmlElement& element) {
    // The item is in the list before it is read. If reading throws during a load, the half-filled
    // list is the temporary one of LoadFromText, which is dropped.
    TBase* definition = AddNew();
    definition->ReadXmlFields(element);
    // The ID may come from the file, so the list's last ID is raised only after reading.
    RaiseLastId(definition->ID);
}

void tlist_sady_predek::WriteXml(StringList& lines) const {
    lines.push_back(GetXmlOpenTag());
    WriteHead(lines);
    WriteDefinitions(lines);
    if (SystemTemplates.Count() > 0) {
        // ReadXml looks for these templates inside SYSTEM, so without this wrapper they would not
        // be read back.
        lines.push_back("<SYSTEM>");
        SystemTemplates.WriteXml(lines);
        lines.push_back("</SYSTEM>");
    }
    if (Packages.Count() > 0) {
        Packages.ToXmlLines(lines);
    }
    WriteTail(lines);
    lines.push_back(GetXmlCloseTag());
}

void tlist_sady_predek::WriteDefinitions(StringList& lines) const {
    for (const TBase* definition : *this) {
        definition->ToXmlLines(lines);
    }
}

void tlist_sady_predek::ParseAllVariables() {
    LoadUserVariables();
}

// The members CopyFrom takes: a member added to the list fails here until the copy takes it too.
struct DefinitionListMembers : TListCleared {
    TTemplateList systemTemplates;
    TList_Packages packages;
    StringList loadMessages;
};
static_assert(sizeof(tlist_sady_predek) == sizeof(DefinitionListMembers), "tlist_sady_predek::CopyFrom misses a member");

void tlist_sady_predek::CopyFrom(const tlist_sady_predek& source) {
    // Copying a list onto itself would lose everything, since ClearAll empties the source too.
    if (&source == this) {
        return;
    }
    ClearAll();
    AddCopiesFrom(source);
    // The last IDs are carried over explicitly, here and for the two other lists, so that
    // numbering in the copy goes on from where the source stands.
    RaiseLastId(source.LastId());
    SystemTemplates.AddCopiesFrom(source.SystemTemplates);
    SystemTemplates.RaiseLastId(source.SystemTemplates.LastId());
    Packages.AddCopiesFrom(source.Packages);
    Packages.RaiseLastId(source.Packages.LastId());
    loadMessages_ = source.loadMessages_;
}

void tlist_sady_predek::ClearAll() {
    Clear();
    SystemTemplates.Clear();
    Packages.Clear();
    loadMessages_.clear();
}

void tlist_sady_predek::MoveItems(TListCleared& from, TListCleared& to) {
    // The pointers themselves are handed over, not copies; until the last statement both lists
    // refer to the same items.
    for (TBase* item : from) {
        to.Add(item);
    }
    to.RaiseLastId(from.LastId());
    from.TNewList<TBase>::Clear();  // the references only: `to` owns the items now
}

void tlist_sady_predek::TakeLoaded(tlist_sady_predek& loaded) {
    // Only the definitions are emptied. The system templates and packages stay, and the loaded
    // ones go after them.
    Clear();
    MoveItems(loaded, *this);
    MoveItems(loaded.SystemTemplates, SystemTemplates);
    MoveItems(loaded.Packages, Packages);
    loadMessages_ = std::move(loaded.loadMessages_);
}

}  // namespace zentaro
