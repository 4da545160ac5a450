/*
 * Builds two views of one XML file: plain records copied out element by element, and the list that
 * the program's own loader makes from the same path. The two are joined by definition id, so a
 * record can ask the loaded side for a type text. The element readers go through one lookup that
 * throws when a child is missing, so a gap in the layout stops the load instead of leaving a
 * default value behind. The result is kept for the whole run and handed out as copies, whose
 * pointers have to be redirected to their own loaded list.
 */
#include "definitions/support/ShippedDefinitions.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "model/xml/XmlParser.h"
#include "support/SourceFolder.h"

namespace zentaro::testing {

namespace {

// Children of other node kinds are skipped. Repeated names stay in the list, so a test can compare
// both the order and the number of elements.
std::vector<std::string> ElementNames(const TXmlElement& element) {
    std::vector<std::string> names;
    for (int i = 0; i < element.ChildCount(); ++i) {
        if (element.Child(i)->GetKind() == TXmlElement::kElement) {
            names.push_back(element.Child(i)->Name());
        }
    }
    return names;
}

// The reference points into the parser's tree and is good only while that tree lives. The
// exception names both the child and its parent, which tells where in the file the gap is.
const TXmlElement& Required(const TXmlElement& parent, const char* name) {
    const TXmlElement* child = parent.ChildByName(name);
    if (!child) {
        throw std::runtime_error(std::string("missing element ") + name + " in " + parent.Name());
    }
    return *child;
}

std::string Text(const TXmlElement& parent, const char* name) {
    return Required(parent, name).AsText();
}
int32_t Int(const TXmlElement& parent, const char* name) {
    return Required(parent, name).AsInteger();
}
bool Bool(const TXmlElement& parent, const char* name) {
    return Required(parent, name).AsBoolean();
}

ShippedType ReadType(const TXmlElement& e) {
    ShippedType t;
    t.id = Int(e, "ID");
    t.name = Text(e, "NAME");
    t.guid = Text(e, "GUID");
    t.phName = Text(e, "PHNAME");
    t.hasLength = Bool(e, "LLENGTH");
    t.hasScale = Bool(e, "LDECIMAL");
    t.maxLength = Int(e, "MAXLENGTH");
    t.minLength = Int(e, "MINLENGTH");
    t.maxScale = Int(e, "MAXDECIMAL");
    t.minScale = Int(e, "MINDECIMAL");
    t.defaultLength = Int(e, "DEFAULTLENGTH");
    t.defaultScale = Int(e, "DEFAULTDECIMAL");
    t.transformCode = Text(e, "TRANSFORMCODE");
    t.transformTo = Text(e, "TRANSFORMTO");
    t.exportTo = Int(e, "EXPORTTO");
    t.exportToLength = Int(e, "EXPORTTOLENGTH");
    t.exportToScale = Int(e, "EXPORTTODECIMAL");
    t.elementNames = ElementNames(e);
    return t;
}

ShippedTextObjectType ReadTextObjectType(const TXmlElement& e) {
    ShippedTextObjectType k;
    k.id = Int(e, "ID");
    k.name = Text(e, "NAME");
    k.guid = Text(e, "GUID");
    k.number = Int(e, "TEXTOBJECTTYPE");
    k.defaultName = Text(e, "DEFAULTNAME");
    return k;
}

ShippedDefinition ReadDefinition(const TXmlElement& e) {
    ShippedDefinition d;
    d.id = Int(e, "ID");
    d.name = Text(e, "NAME");
    d.guid = Text(e, "GUID");
    d.variableLines = SplitLines(Text(e, "VARIABLES"));
    const TXmlElement& types = Required(e, "TYPELIST");
    // Children with another name are passed over here without an error. An empty list gives a
    // definition with no types, but a missing TYPELIST throws.
    for (int i = 0; i < types.ChildCount(); ++i) {
        if (types.Child(i)->Name() == "TYPE") {
            d.types.push_back(ReadType(*types.Child(i)));
        }
    }
    const TXmlElement& kinds = Required(e, "TEXTOBJECTTYPES");
    for (int i = 0; i < kinds.ChildCount(); ++i) {
        if (kinds.Child(i)->Name() == "TEXTOBJECTTYPE") {
            d.textObjectTypes.push_back(ReadTextObjectType(*kinds.Child(i)));
        }
    }
    d.disabled = Text(e, "DISABLED");
    d.maxLengthTableName = Int(e, "MAXLENGTHTABLENAME");
    d.maxLengthColName = Int(e, "MAXLENGTHCOLNAME");
    d.maxLengthIndexName = Int(e, "MAXLENGTHINDEXNAME");
    d.defaultChar = Text(e, "DEFAULTCHAR");
    d.invalidCharacters = Text(e, "INVALIDCHARACTERS");
    d.delimCharactersParser = Text(e, "DELIMCHARACTERSPARSER");
    d.delimCharactersScript = Text(e, "DELIMCHARACTERSSCRIPT");
    d.defaultForeignKeyName = Text(e, "DEFAULTFOREIGNKEYNAME");
    d.defaultTypeId = Int(e, "DEFAULTTYPEID");
    d.description = Text(e, "DESCRIPTION");
    d.keywords = SplitLines(Text(e, "KEYWORDS"));
    // Taken from the definition's direct children, so TYPELIST counts as one name and the types
    // inside it do not appear.
    d.elementNames = ElementNames(e);
    return d;
}

// The parser is local, which is fine because the records copy their texts out of its tree before
// it goes away.
ShippedFile ReadShippedFile() {
    std::ifstream in(ShippedFilePath(), std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + ShippedFilePath());
    }
    std::ostringstream text;
    text << in.rdbuf();

    TXmlParser parser;
    parser.SetText(text.str());
    parser.Parse();
    const TXmlElement& servers = Required(parser.Root(), "SERVERS");
    ShippedFile file;
    file.version = Text(servers, "VERSION");
    file.loaded = std::make_unique<tlist_sady>(nullptr);
    file.loaded->LoadFromFile(ShippedFilePath());
    for (int i = 0; i < servers.ChildCount(); ++i) {
        if (servers.Child(i)->Name() == "SERVER") {
            ShippedDefinition definition = ReadDefinition(*servers.Child(i));
            // Points into the list owned by file.loaded. Returning the file hands over the
            // unique_ptr without moving the list itself, so these pointers stay good.
            definition.loaded = &file.loaded->GetTypeSet(definition.id);
            file.definitions.push_back(std::move(definition));
        }
    }
    return file;
}

}  // namespace

// The type is looked up by id in the loaded list, so the text comes from the program's formatting
// while the length and scale come from the plain record. It needs `loaded` to be set, which both
// load paths do.
std::string ShippedDefinition::DefaultTypeText(const ShippedType& type) const {
    const TTyp* loadedType = Types().FindById(type.id);
    if (loadedType == nullptr) {
        throw std::runtime_error("type " + std::to_string(type.id) + " of " + name + " was not loaded");
    }
    return loadedType->FormatType(type.defaultLength, type.defaultScale);
}

// Returns the first match, or null for an unknown id. The pointer lasts as long as the definitions
// vector is left unchanged.
const ShippedDefinition* ShippedFile::FindDefinition(int32_t id) const {
    for (const ShippedDefinition& d : definitions) {
        if (d.id == id) {
            return &d;
        }
    }
    return nullptr;
}

std::string ShippedFilePath() {
    return (SourceFolder() / "data/Zentaro.TS2").string();
}

ShippedFile LoadShippedFile() {
    // Read once per test program; every caller gets a copy of its own, loaded list included.
    static const ShippedFile once = ReadShippedFile();
    // The unique_ptr member makes ShippedFile uncopyable, so the copy is put together member by
    // member.
    ShippedFile file;
    file.version = once.version;
    file.definitions = once.definitions;
    file.loaded = std::make_unique<tlist_sady>(nullptr);
    file.loaded->CopyFrom(*once.loaded);
    // The copied records still point into the static file's list. Each is looked up again by id in
    // the new list, so that a caller's changes to its loaded list show up in its own records.
    for (ShippedDefinition& definition : file.definitions) {
        definition.loaded = &file.loaded->GetTypeSet(definition.id);
    }
    return file;
}

}  // namespace zentaro::testing
