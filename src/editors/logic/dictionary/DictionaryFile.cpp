/*
 * Turns dictionary types into the text of a dictionary file and back. The reader takes the
 * database's ID and the types in whatever order they stand, and leaves fitting names and IDs into
 * a list to its caller.
 */
#include "editors/logic/dictionary/DictionaryFile.h"

#include "model/objects/TDict_item.h"
#include "model/xml/XmlParser.h"

namespace zentaro {

std::string WriteDictionaryFile(const std::vector<const TDict_item*>& types, int32_t serverId) {
    StringList lines{"<DICTLIST>", "<SERVERID>" + std::to_string(serverId) + "</SERVERID>"};
    for (const TDict_item* type : types) {
        // Brings the stored lines up to date before they are written; ParseUserVariables is the
        // counterpart when reading.
        type->StoreUserVariables();
        type->ToXmlLines(lines);
    }
    lines.push_back("</DICTLIST>");
    return JoinLines(lines);
}

DictionaryFileContent ReadDictionaryFile(const std::string& text, ModelContext& owner) {
    TXmlParser parser;
    parser.SetText(text);
    parser.Parse();
    DictionaryFileContent content;
    content.zeroBytesLeftOut = parser.ZeroBytesLeftOut();
    const TXmlElement* list = parser.Root().ChildByName("DICTLIST");
    // The serverId stays 0 here, which LoadFromFile refuses with a message.
    if (list == nullptr) {
        return content;
    }
    for (int i = 0; i < list->ChildCount(); ++i) {
        const TXmlElement& child = *list->Child(i);
        // Children that are not elements are passed over, and elements with other names are
        // ignored below.
        if (child.GetKind() != TXmlElement::kElement) {
            continue;
        }
        if (child.Name() == "SERVERID") {
            content.serverId = child.AsInteger();
        } else if (child.Name() == "DICT" || child.Name() == "DICTTYPE") {
            auto type = std::make_unique<TDict_item>(&owner);
            type->ReadXmlFields(child);
            type->ParseUserVariables();
            content.types.push_back(std::move(type));
        }
    }
    return content;
}

}  // namespace zentaro
