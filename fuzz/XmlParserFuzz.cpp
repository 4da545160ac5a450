// Feeds arbitrary text to the tag-text parser and the accessors: every input must give a tree or an
// EXmlParserError, and values must survive escaping and CDATA sections.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/ConvertError.h"
#include "model/xml/XmlParser.h"
#include "model/xml/XmlScanner.h"
#include "model/xml/XmlStream.h"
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

// Every token with its end offset, then how the text ended.
std::string Tokens(TXmlScanner& scanner) {
    std::string trace;
    try {
        for (XmlToken token; scanner.Next(token);) {
            trace += std::to_string(static_cast<int>(token.kind)) + "<" + std::string(token.name) + "|" +
                     std::string(token.text) + ">" + std::to_string(scanner.Position()) + " ";
        }
    } catch (const EXmlParserError& e) {
        trace += e.what();
    }
    return trace;
}

// The top-level elements with their content as text, then how the text ended.
std::string Children(TXmlStream& in) {
    std::string trace;
    try {
        for (std::string_view name; in.NextChild(name);) {
            trace += std::string(name) + "[";  // before the stream reads on
            trace += in.ChildText() + "]";
        }
    } catch (const EXmlParserError& e) {
        trace += e.what();
    }
    return trace;
}

// Read in small parts, the text gives the tokens, contents and error of the whole.
void CheckReadInParts(std::string_view input) {
    const auto source = [input] {
        return [rest = input](char* buffer, size_t size) mutable {
            const size_t got = std::min(size, rest.size());
            rest.copy(buffer, got);
            rest.remove_prefix(got);
            return got;
        };
    };
    const size_t chunk = 1 + input.size() % 13;
    TXmlScanner whole(input);
    TXmlScanner parts(source(), chunk);
    Check(Tokens(whole) == Tokens(parts));
    TXmlStream wholeStream(input);
    TXmlStream partsStream(source(), chunk);
    Check(Children(wholeStream) == Children(partsStream));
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
    CheckReadInParts(input);

    Check(XmlUnescape(XmlEscape(input)) == input);
    // The writers leave out zero bytes, which the reader refuses; the escaped text keeps everything
    // else, its leading blanks too, and so does CDATA.
    std::string kept = input;
    std::erase(kept, '\0');
    Check(ParseSingleValue(XmlTag("V", XmlCData(input))) == kept);
    Check(ParseSingleValue(XmlText("V", input)) == kept);
    return 0;
}
