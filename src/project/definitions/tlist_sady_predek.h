#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/lists/TListCleared.h"
#include "model/lists/TList_Packages.h"
#include "project/templates/TTemplateList.h"

namespace zentaro {

class TXmlElement;

// A definition file that cannot be taken: it does not parse, has no SERVERS element or holds a
// value of the wrong kind. The message names the file.
class EDefinitionFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Error in database definition file "<file>": <reason>".
[[noreturn]] void RaiseDefinitionFileError(const std::filesystem::path& file, const std::string& reason);

// The list of database definitions read from one kind of definition file (element "SERVERS"),
// with the templates that belong to no definition and the template packages.
//
// Loading is all or nothing: a file that fails leaves the list as it was, so a later save cannot
// write a half-read list over a file.
class tlist_sady_predek : public TListCleared {
public:
    explicit tlist_sady_predek(ModelContext* owner);

    const char* ClassName() const override { return "tlist_sady_predek"; }
    std::string GetXmlElementName() const override { return "SERVERS"; }

    // The definitions are replaced by the file's; system templates and packages are appended to
    // those held. A file that cannot be read raises EFileError, one that cannot be taken
    // EDefinitionFileError.
    void LoadFromFile(const std::filesystem::path& file);
    // The same for a file's content already read; file names it in messages.
    void LoadFromText(std::string text, const std::filesystem::path& file);
    // The list's WriteXml lines, replacing the file in one step; EFileError when that fails.
    void SaveToFile(const std::filesystem::path& file) const;

    // Reads the children of a SERVERS element: SERVER (a new definition), SYSTEM (its TEMPLATES
    // children into the system templates), PACKAGES and whatever the list adds; others are ignored.
    void ReadXml(const TXmlElement& element) override;
    // "<SERVERS>", the list's head, the definitions it writes, SYSTEM and PACKAGES when not empty,
    // the list's tail, "</SERVERS>".
    void WriteXml(StringList& lines) const override;

    void ParseAllVariables();
    // Replaces all the list holds by copies of what source holds: the definitions, the system
    // templates, the packages, the load messages and what the list adds. Nothing of the copy
    // refers to source; the variables are copied as text, not parsed.
    virtual void CopyFrom(const tlist_sady_predek& source);
    // Empties the definitions, the system templates, the packages, the load messages and what the
    // list adds.
    virtual void ClearAll();

    // One line for the user per thing the loads since the last LoadFromFile or LoadFromText could
    // not take as the file held it: the zero bytes left out of a file's texts, and what the list adds.
    const StringList& LoadMessages() const { return loadMessages_; }

    TTemplateList SystemTemplates;
    TList_Packages Packages;

protected:
    // An empty list of the same class, to load a file into before taking its content.
    virtual std::unique_ptr<tlist_sady_predek> CreateEmptyList() const = 0;
    // Called on the empty list before it reads `file`.
    virtual void BeginLoad(const std::filesystem::path& file) {}
    // Replaces the definitions by those of `loaded` and appends its templates and packages;
    // `loaded` is left empty. Lists with more content take the rest after calling it.
    virtual void TakeLoaded(tlist_sady_predek& loaded);
    // A SERVER child: appends a new definition read from it.
    virtual void ReadDefinition(const TXmlElement& element);
    // A child the base does not know (VERSION, DTMU ...).
    virtual void ReadOtherChild(const TXmlElement& child) {}
    virtual void WriteHead(StringList& lines) const {}
    virtual void WriteDefinitions(StringList& lines) const;
    virtual void WriteTail(StringList& lines) const {}

    void AddLoadMessage(std::string line) { loadMessages_.push_back(std::move(line)); }
    // Moves every item of `from` to the end of `to`.
    static void MoveItems(TListCleared& from, TListCleared& to);

private:
    StringList loadMessages_;
};

// The SERVERS element of a parsed definition file; EDefinitionFileError naming the file when the
// text does not parse or has no such element. parser keeps the tree alive, and what it left out.
class TXmlParser;
const TXmlElement& ParseDefinitionFile(const std::filesystem::path& file, TXmlParser& parser);
const TXmlElement& ParseDefinitionText(std::string text, const std::filesystem::path& file, TXmlParser& parser);

}  // namespace zentaro
