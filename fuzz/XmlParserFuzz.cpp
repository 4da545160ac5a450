// Feeds arbitrary text to the tag-text parser and the accessors: every input must give a tree or an
// EXmlParserError, and values must survive escaping and CDATA sections.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/common/ConvertError.h"
#include "model/xml/XmlParser.h"
#include "model/xml/XmlWriter.h"

using namespace zentaro;

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

std::string ParseSingleValue(const std::string& document) {
    TXmlParser parser;
    parser.SetText(document);
    parser.Parse();
    Check(parser.Root().ChildCount() == 1);
    return parser.Root().Child(0)->AsText();
}

// Visits the whole tree without recursion and uses every accessor.
void Walk(const TXmlElement& root) {
    std::vector<const TXmlElement*> pending{&root};
    while (!pending.empty()) {
        const TXmlElement* e = pending.back();
        pending.pop_back();
        e->AsText();
        try {
            e->AsInteger();
            e->AsBoolean();
        } catch (const EConvertError&) {
        }
        if (!e->Name().empty()) {
            Check(e->ChildByName(e->Name()) == nullptr || e->ChildByName(e->Name())->Name() == e->Name());
        }
        for (int i = 0; i < e->ChildCount(); ++i) {
            pending.push_back(e->Child(i));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    TXmlParser parser;
    parser.SetText(input);
    try {
        parser.Parse();
        Walk(parser.Root());
    } catch (const EXmlParserError&) {
    }

    Check(XmlUnescape(XmlEscape(input)) == input);
    // Leading blanks of a text are not content; CDATA keeps everything.
    Check(ParseSingleValue(XmlTag("V", XmlCData(input))) == input);
    const std::string escaped = ParseSingleValue(XmlText("V", input));
    Check(input.find_first_not_of("\t\n\r ") == std::string::npos
              ? escaped.empty()
              : escaped == input.substr(input.find_first_not_of("\t\n\r ")));
    return 0;
}
