#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "model/common/ConvertError.h"
#include "model/common/Text.h"

#include "model/xml/XmlBytes.h"
#include "model/xml/XmlParser.h"
#include "model/xml/XmlReaders.h"
#include "model/xml/XmlScanner.h"
#include "model/xml/XmlStream.h"
#include "model/xml/XmlWriter.h"
#include "model/xml/XmlZeroBytes.h"

using namespace zentaro;

namespace {

// Parses a document and hands back its root (kept alive by the fixture's parser).
class Xml : public ::testing::Test {
protected:
    const TXmlElement& Parse(std::string text) {
        parser_.SetText(std::move(text));
        parser_.Parse();
        return parser_.Root();
    }
    // The value of the single top-level element.
    std::string ValueOf(std::string document) {
        const TXmlElement& root = Parse(std::move(document));
        EXPECT_EQ(root.ChildCount(), 1);
        return root.Child(0) ? root.Child(0)->AsText() : "<none>";
    }
    TXmlParser parser_;
};

std::string ParseError(const std::string& text) {
    TXmlParser parser;
    parser.SetText(text);
    try {
        parser.Parse();
    } catch (const EXmlParserError& e) {
        return e.what();
    }
    return "<no error>";
}

}  // namespace

// The scanner's byte searches answer what the library answers, wherever the byte stands in a run
// of any length, beside bytes that differ from it by one bit or by one in value.
TEST(XmlBytes, SearchesAnswerAsTheLibrary) {
    for (size_t size = 0; size <= 70; ++size) {
        // '<' is 0x3c.
        static constexpr char kNear[] = {0x3d, 0x3b, static_cast<char>(0xbc), 0x7c, 0x1c, 0x3e, 0x2c, 0x00};
        std::string run(size, ' ');
        for (size_t i = 0; i < size; ++i) {
            run[i] = kNear[i % 8];
        }
        const char* const end = run.data() + run.size();
        EXPECT_EQ(xmlbytes::Find(run.data(), end, '<'), end) << size;
        for (size_t at = 0; at < size; ++at) {
            std::string withLess = run;
            withLess[at] = '<';
            if (at + 3 < size) {
                withLess[at + 3] = '<';
            }
            const char* const begin = withLess.data();
            EXPECT_EQ(xmlbytes::Find(begin, begin + size, '<') - begin, static_cast<std::ptrdiff_t>(at)) << size;
            std::string other = withLess;
            other[at] ^= 0x01;
            EXPECT_EQ(xmlbytes::Same(withLess.data(), other.data(), size), false) << size << " " << at;
            EXPECT_EQ(xmlbytes::Same(withLess.data(), withLess.data(), size), true);
            EXPECT_EQ(xmlbytes::Same(withLess.data(), other.data(), at), true);
        }
    }
}

TEST(XmlEscape, EscapesOnlyTheThreeCharacters) {
    EXPECT_EQ(XmlText("NAME", "a<b & c"), "<NAME>a&lt;b &amp; c</NAME>");
    EXPECT_EQ(XmlText("NAME", "&lt;"), "<NAME>&amp;lt;</NAME>");
    EXPECT_EQ(XmlEscape("'\"x>"), "'\"x&gt;");
}

TEST(XmlEscape, UnescapeKnowsFiveEntitiesInAnyCaseAndLeavesOtherAmpersands) {
    struct Case {
        const char *in, *out;
    };
    const Case cases[] = {
        {"&QUOT;", "\""},     {"&Apos;&lt;&GT;&amp;", "'<>&"},
        {"&nbsp;", "&nbsp;"}, {"a & b", "a & b"},
        {"&amp;lt;", "&lt;"}, {"&", "&"},
        {"&am", "&am"},       {"&&amp;", "&&"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlUnescape(c.in), c.out) << c.in;
    }
}

TEST(XmlEscape, UnescapeInvertsEscape) {
    std::string allBytes;
    for (int b = 1; b < 256; ++b) {
        allBytes += static_cast<char>(b);
    }
    const std::string samples[] = {"", "&", "&amp;", "&lt;&gt;", "<<>>&&", "&quot;&apos;", "a&b;c", allBytes};
    for (const auto& s : samples) {
        EXPECT_EQ(XmlUnescape(XmlEscape(s)), s) << s;
    }
}

// A text's lone CR and LF and the blanks it starts with go in as character references, which the
// reader keeps; a CR LF stays the file's own, as the line ends of a text list always were.
TEST_F(Xml, TextsKeepTheirLineBreaksAndLeadingBlanks) {
    const std::string texts[] = {"a\rb",   "a\nb",     "a\r\nb", "two\r\n\nlines", "x\t\r",    "\n\r", "\r\n",
                                 "  lead", "\t\r\n x", " ",      "a & <b>\r",      "a\r\r\n\n"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(ShownText(text));
        const std::string written = XmlText("N", text);
        EXPECT_EQ(ReplaceTextAll(written, "\r\n", "").find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(ValueOf(written), text);
        for (const bool cdata : {false, true}) {
            std::string field;
            XmlLines(field).FieldText("N", text, cdata);
            EXPECT_EQ(ValueOf(field), text);
            const bool loneCr = ReplaceTextAll(text, "\r\n", "").find('\r') != std::string::npos;
            EXPECT_EQ(field.find("CDATA[") != std::string::npos, cdata && !loneCr);
        }
    }
    std::string list;
    XmlLines(list).FieldLines("L", JoinLines({"a\r", "\nb", "", "c\td"}), true);
    EXPECT_EQ(list, "<L>a&#13;\r\n&#10;b\r\n\r\nc\td\r\n</L>\r\n");
    EXPECT_EQ(Parse(list).Child(0)->AsLines(), (StringList{"a\r", "\nb", "", "c\td"}));
    list.clear();
    XmlLines(list).FieldLines("L", JoinLines({"", " x"}), false);
    EXPECT_EQ(list, "<L>&#13;&#10;&#32;x\r\n</L>\r\n");
    EXPECT_EQ(Parse(list).Child(0)->AsLines(), (StringList{"", " x"}));
    // Any line break of the file's own ends a line, as in a file whose line ends became LF.
    EXPECT_EQ(Parse("<L>a&#13;\nb\rc&#10;\n\n</L>").Child(0)->AsLines(), (StringList{"a\r", "b", "c\n", ""}));
    EXPECT_EQ(Parse("<L>a\nb\r\n<![CDATA[c\rd]]></L>").Child(0)->AsLines(), (StringList{"a", "b", "c", "d"}));
    list.clear();
    XmlLines(list).FieldLines("L", JoinLines({" a", "b"}), true);
    EXPECT_EQ(list, "<L><![CDATA[ a\r\nb\r\n]]></L>\r\n");
    list.clear();
    XmlLines(list).FieldLines("L", JoinLines({"a\nb"}), true);
    EXPECT_EQ(list, "<L>a&#10;b\r\n</L>\r\n");
}

TEST(XmlEscape, UnescapeTakesReferencesToAsciiCharactersOnly) {
    struct Case {
        const char *in, *out;
    };
    const Case cases[] = {
        {"&#13;&#10;&#9;&#32;", "\r\n\t "},
        {"&#x0D;&#xa;&#X41;", "\r\nA"},
        {"&#0;", "&#0;"},
        {"&#128;", "&#128;"},
        {"&#269;", "&#269;"},
        {"&#;&#x;&#13", "&#;&#x;&#13"},
        {"&#1x;", "&#1x;"},
        {"&#0000065;", "A"},
        {"&#99999999999;", "&#99999999999;"},
        {"&amp;#13;", "&#13;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlUnescape(c.in), c.out) << c.in;
    }
}

TEST(XmlWriter, FieldForms) {
    EXPECT_EQ(XmlTag("A", "<B>x</B>"), "<A><B>x</B></A>");
    EXPECT_EQ(XmlInt("ID", -42), "<ID>-42</ID>");
    EXPECT_EQ(XmlBool("ON", true), "<ON>1</ON>");
    EXPECT_EQ(XmlBool("ON", false), "<ON>0</ON>");
    EXPECT_EQ(XmlCData("a<b"), "<![CDATA[a<b]]>");
    EXPECT_EQ(XmlPoint("POS", {3, -4}), "<POS><X>3</X><Y>-4</Y></POS>");
    EXPECT_EQ(XmlDateTime("CREATED", 38171.586909722224),
              "<CREATED><DATE>7/3/2004</DATE><TIME>14:05:09</TIME></CREATED>");
    Font font;
    font.name = "Arial";
    font.size = 9;
    font.charset = 238;
    font.Set(Font::kItalic, true);
    EXPECT_EQ(XmlFont(font),
              "<FONT><NAME>Arial</NAME><SIZE>9</SIZE><CHARSET>238</CHARSET><BOLD>0</BOLD><ITALIC>1</ITALIC>"
              "<UNDERLINE>0</UNDERLINE><STRIKEOUT>0</STRIKEOUT></FONT>");
}

TEST_F(Xml, TextValues) {
    EXPECT_EQ(ValueOf(XmlText("NAME", "a<b & c")), "a<b & c");
    EXPECT_EQ(ValueOf(XmlText("NAME", "&lt;")), "&lt;");
    EXPECT_EQ(ValueOf("<N>&QUOT;x&copy;</N>"), "\"x&copy;");
    EXPECT_EQ(ValueOf("<N>  abc  </N>"), "abc  ");
    EXPECT_EQ(ValueOf("<N>  \r\n </N>"), "");
    EXPECT_EQ(ValueOf("<N>'\"</N>"), "'\"");
    EXPECT_EQ(ValueOf("<N><![CDATA[\r\n  lead <b> & ]]></N>"), "\r\n  lead <b> & ");
    EXPECT_EQ(ValueOf("< N >x</ N >"), "x");
}

TEST_F(Xml, CDataHoldingItsOwnTerminatorRoundTrips) {
    const std::string samples[] = {"]]>", "a]]>b", "]]>]]>", "x]]", "]]]>>", "]]><![CDATA[", ""};
    for (const auto& s : samples) {
        EXPECT_EQ(ValueOf(XmlTag("DESCRIPTION", XmlCData(s))), s) << s;
    }
    // Text and CDATA side by side form one value; an element ends the run.
    EXPECT_EQ(ValueOf("<N>ab<![CDATA[cd]]><X>1</X>ef</N>"), "abcd");
}

TEST_F(Xml, Tree) {
    const TXmlElement& root = Parse(
        "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
        "<A>\r\n  <E/>\r\n  <B>1</B><C />\r\n</A>");
    EXPECT_TRUE(root.Name().empty());
    ASSERT_EQ(root.ChildCount(), 1);
    const TXmlElement* a = root.ChildByName("A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->ChildCount(), 1);
    EXPECT_EQ(a->ChildByName("B")->AsInteger(), 1);
    EXPECT_EQ(a->ChildByName("b"), nullptr);
    EXPECT_EQ(a->Child(1), nullptr);
    EXPECT_EQ(a->Child(-1), nullptr);
    EXPECT_EQ(a->FirstText(), nullptr);
    EXPECT_EQ(a->AsText(), "");
    EXPECT_EQ(a->AsInteger(), 0);
}

TEST_F(Xml, UnclosedDocumentIsAccepted) {
    const TXmlElement& root = Parse("<MODEL><NAME>m</NAME><ENTITIES><ENTITY>");
    const TXmlElement* model = root.ChildByName("MODEL");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ChildByName("NAME")->AsText(), "m");
    EXPECT_NE(model->ChildByName("ENTITIES")->ChildByName("ENTITY"), nullptr);
    // Only the elements whose close tag was read say so.
    EXPECT_TRUE(model->ChildByName("NAME")->IsClosed());
    EXPECT_FALSE(model->IsClosed());
    EXPECT_FALSE(model->ChildByName("ENTITIES")->IsClosed());
}

TEST_F(Xml, NumbersAndBooleans) {
    EXPECT_EQ(Parse("<N>-1</N>").Child(0)->AsBoolean(), true);
    EXPECT_EQ(Parse("<N>0</N>").Child(0)->AsBoolean(), false);
    EXPECT_EQ(Parse("<N></N>").Child(0)->AsBoolean(), false);
    EXPECT_EQ(Parse("<N> 42 </N>").Child(0)->AsInteger(), 42);
    try {
        Parse("<N>yes</N>").Child(0)->AsBoolean();
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'yes' is not a valid integer value");
    }
    EXPECT_THROW(Parse("<N>12a</N>").Child(0)->AsInteger(), EConvertError);
}

TEST(XmlParser, Errors) {
    struct Case {
        const char *document, *message;
    };
    const Case cases[] = {
        {"<A>x</B>", "Invalid suffix, is B, should be A"},
        {"<A><B></A>", "Invalid suffix, is A, should be B"},
        {"</A>", "Invalid suffix, is A, should be "},
        {"<A>x", "Abnormally terminated"},
        {"<A", "Abnormally terminated"},
        {"<", "Abnormally terminated"},
        {"<A>x</A", "Abnormally terminated"},
        {"<![CDATA[abc", "Abnormally terminated"},
        {"<![CDA", "Abnormally terminated"},
        {"<?xml", "Abnormally terminated"},
        {"<A_B>x</A_B>", "Missing >"},
        {"<A x=\"1\">", "Missing >"},
        {"<!-- note -->", "This element isn't CDATA"},
        {"<!DOCTYPE x>", "This element isn't CDATA"},
        // Tokens are all read first: a broken tag later wins over an earlier mismatch.
        {"<A></B><C_>", "Missing >"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseError(c.document), c.message) << c.document;
    }
}

TEST(XmlParser, HostileNestingIsRefusedWithoutRecursion) {
    std::string deep;
    for (int i = 0; i < 200000; ++i) {
        deep += "<A>";
    }
    EXPECT_EQ(ParseError(deep), "Elements nested deeper than 1000 levels");

    std::string limit;
    for (int i = 0; i < TXmlParser::kMaxDepth; ++i) {
        limit += "<A>";
    }
    EXPECT_EQ(ParseError(limit), "<no error>");
}

TEST(XmlStream, WalksChildrenAndReadsOrPassesOverEach) {
    const std::string text = "<M><A>1</A><B>t<C>x</C><D/>t</B><E><F><G/></F>u</E><H>&lt;</H></M><N>";
    CheckXmlText(text);
    TXmlStream in(text);
    std::string_view name;
    ASSERT_TRUE(in.NextChild(name));
    EXPECT_EQ(name, "M");
    ASSERT_TRUE(in.NextChild(name));
    EXPECT_EQ(name, "A");
    EXPECT_EQ(in.ReadChild()->AsInteger(), 1);
    ASSERT_TRUE(in.NextChild(name));
    EXPECT_EQ(name, "B");
    ASSERT_TRUE(in.NextChild(name));  // into B, past its text
    EXPECT_EQ(name, "C");
    in.SkipChild();
    EXPECT_FALSE(in.NextChild(name));  // B's close tag; the empty-element tag is no child
    ASSERT_TRUE(in.NextChild(name));
    EXPECT_EQ(name, "E");
    EXPECT_EQ(in.ChildText(), "<F><G/></F>u");
    ASSERT_TRUE(in.NextChild(name));
    const std::unique_ptr<TXmlElement> h = in.ReadChild();
    EXPECT_EQ(h->Name(), "H");
    EXPECT_EQ(h->AsText(), "<");
    EXPECT_TRUE(h->IsClosed());
    EXPECT_FALSE(in.NextChild(name));  // M's close tag
    ASSERT_TRUE(in.NextChild(name));
    EXPECT_FALSE(in.ReadChild()->IsClosed());  // the text ends inside N
    EXPECT_FALSE(in.NextChild(name));
}

TEST(XmlStream, AReaderThatGaveUpInsideAnElementGoesOnAfterIt) {
    TXmlStream in("<M><A><B><C>1</C><C>2</C></B></A><N>2</N></M>");
    std::string_view name;
    ASSERT_TRUE(in.NextChild(name) && in.NextChild(name));
    EXPECT_EQ(name, "A");
    const int depth = in.Depth();
    ASSERT_TRUE(in.NextChild(name) && in.NextChild(name));
    EXPECT_EQ(name, "C");
    in.SkipTo(depth - 1);
    ASSERT_TRUE(in.NextChild(name));
    EXPECT_EQ(name, "N");
    EXPECT_EQ(in.Depth(), depth);
}

// One element read into again and again shows only what was read last, however much the one
// before held.
TEST(XmlStream, AnElementReusedForChildAfterChildHoldsOnlyTheLast) {
    TXmlStream in(
        "<M><F><X>1</X><Y><Z>2</Z></Y>a</F><G>b</G><H><![CDATA[c]]>d<Y/></H><K><Y>3</Y></K><E></E><U><V>x</V>");
    TXmlElement e;
    std::string_view name;
    ASSERT_TRUE(in.NextChild(name));
    const auto readNext = [&] {
        EXPECT_TRUE(in.NextChild(name));
        e.Reuse(name);
        in.ReadChild(e);
    };
    readNext();
    EXPECT_EQ(e.Name(), "F");
    EXPECT_EQ(e.ChildCount(), 3);
    EXPECT_EQ(e.ChildByName("Y")->ChildByName("Z")->AsInteger(), 2);
    EXPECT_EQ(e.AsText(), "a");
    EXPECT_TRUE(e.IsClosed());
    readNext();
    EXPECT_EQ(e.Name(), "G");
    ASSERT_EQ(e.ChildCount(), 1);
    EXPECT_EQ(e.Child(0)->GetKind(), TXmlElement::kText);
    EXPECT_EQ(e.ChildByName("X"), nullptr);
    EXPECT_EQ(e.AsText(), "b");
    readNext();
    EXPECT_EQ(e.ChildCount(), 2);
    EXPECT_EQ(e.Child(0)->GetKind(), TXmlElement::kCData);
    EXPECT_EQ(e.AsText(), "cd");
    EXPECT_EQ(e.ChildByName("Y"), nullptr);
    readNext();
    ASSERT_NE(e.ChildByName("Y"), nullptr);
    EXPECT_EQ(e.ChildByName("Y")->ChildCount(), 1);
    EXPECT_EQ(e.ChildByName("Y")->ChildByName("Z"), nullptr);
    EXPECT_EQ(e.ChildByName("Y")->AsInteger(), 3);
    readNext();
    EXPECT_EQ(e.ChildCount(), 0);
    EXPECT_EQ(e.FirstText(), nullptr);
    EXPECT_EQ(e.AsText(), "");
    EXPECT_TRUE(e.IsClosed());
    readNext();
    EXPECT_EQ(e.Name(), "U");
    EXPECT_EQ(e.ChildByName("V")->AsText(), "x");
    EXPECT_FALSE(e.IsClosed());
}

namespace {

// A source handing out the text as a file would.
TXmlScanner::Source SourceOf(std::string_view text) {
    return [text](char* buffer, size_t size) mutable {
        const size_t got = std::min(size, text.size());
        text.copy(buffer, got);
        text.remove_prefix(got);
        return got;
    };
}

// Every token with its end offset, then how the text ended.
std::string Tokens(TXmlScanner& scanner) {
    std::string trace;
    try {
        for (XmlToken token; scanner.Next(token);) {
            trace += std::to_string(static_cast<int>(token.kind)) + "<" + std::string(token.name) + "|" +
                     std::string(token.text) + ">" + std::to_string(scanner.Position()) + " ";
        }
        trace += "end";
    } catch (const EXmlParserError& e) {
        trace += e.what();
    }
    return trace;
}

// The elements as the stream walks them: E's content as text, R read as a tree, others entered;
// then how many zero bytes it left out.
std::string Walk(TXmlStream& in) {
    std::string trace;
    try {
        for (std::string_view name; in.Depth() >= 0;) {
            const int depth = in.Depth();
            if (!in.NextChild(name)) {
                trace += "/ ";
                if (in.Depth() == depth) {
                    break;  // the end of the text
                }
                continue;
            }
            trace += std::string(name) + " ";
            if (name == "E") {
                trace += "[" + in.ChildText() + "] ";
            } else if (name == "R") {
                trace += "=" + in.ReadChild()->AsText() + " ";
            }
        }
        in.SkipToEnd();
        trace += "end";
    } catch (const EXmlParserError& e) {
        trace += e.what();
    }
    return trace + " " + std::to_string(in.ZeroBytesLeftOut().Count());
}

std::string CheckError(const std::function<void()>& check) {
    try {
        check();
    } catch (const EXmlParserError& e) {
        return e.what();
    }
    return "<no error>";
}

}  // namespace

// A text read in parts gives what the whole text gives, wherever the parts end: inside a tag's
// name, a text, a CDATA section or its end mark, a run of blanks or an element being recorded.
TEST(XmlScanner, ATextReadInPartsGivesTheTokensAndErrorsOfTheWhole) {
    using namespace std::string_literals;
    const std::string texts[] = {
        "<?xml version=\"1.0\"?>\r\n<M>\r\n  <NAME>a &amp; b  </NAME><R>x<![CDATA[ ]]> ]]]]><X/>y</R>\r\n"
        "<E> <F><G/></F>u </E>   <E></E><ENTITY><![CDATA[]]></ENTITY>< M2 /><R><![CDATA[a]]]></R></M>",
        "<A>x</B>",
        "<A><B></A><C>",
        "<A></B><C_>",
        "<A>x</A",
        "<![CDATA[abc",
        "<![CDA",
        "<!-- note -->",
        "<?xml",
        "<A x=\"1\">",
        "<M><E><F>",
        "<E><B>1</B><C>",
        "<E>  abc  </E><E>   </E>",
        "<M>  \r\n  ",
        "",
        std::string("<M><E>a\0b</E><R><![CDATA[x\0]]></R></M>", 38),
        std::string("<M><R><![CDATA[x\0", 17),
        std::string("<M><R>x\0", 8),
        std::string("\0\0\0\0", 4),
        "<M>\0<R>\0x\0</R>\0<E>\0</E><R><![CDATA[\0]]>\0</R></M>"s,
        "<M><R\0>"s,
        "<M><R>x</R \0>"s,
        "<M><\0R>"s,
    };
    for (const std::string& text : texts) {
        TXmlScanner whole(text);
        const std::string tokens = Tokens(whole);
        TXmlStream wholeStream(text);
        const std::string walk = Walk(wholeStream);
        const std::string error = CheckError([&] { CheckXmlText(text); });
        for (size_t chunk = 1; chunk <= text.size() + 1; ++chunk) {
            SCOPED_TRACE(text + " in parts of " + std::to_string(chunk));
            TXmlScanner parts(SourceOf(text), chunk);
            EXPECT_EQ(Tokens(parts), tokens);
            TXmlStream partsStream(SourceOf(text), chunk);
            EXPECT_EQ(Walk(partsStream), walk);
            EXPECT_EQ(CheckError([&] { CheckXmlText(SourceOf(text), chunk); }), error);
        }
    }
}

// A text longer than the scanner's bound is refused once the bound is read, without reading on:
// a file of gigabytes without a tag is not taken into memory.
TEST(XmlScanner, ATextLongerThanTheBoundIsRefusedWhereItStarts) {
    size_t served = 0;
    const TXmlScanner::Source endless = [&served](char* buffer, size_t size) {
        std::fill_n(buffer, size, 'a');
        served += size;
        return size;
    };
    constexpr size_t kBound = size_t{3} << 20;
    TXmlStream in(endless, 4096, kBound);
    std::string_view name;
    EXPECT_EQ(CheckError([&] { in.NextChild(name); }),
              "A text of more than 3 MB at byte 0: no file the program reads holds one");
    EXPECT_LE(served, 2 * kBound);

    // A text up to the bound is read.
    const std::string text = "<M><A>" + std::string(kBound - 64, 'b') + "</A></M>";
    TXmlStream within(SourceOf(text), 4096, kBound);
    ASSERT_TRUE(within.NextChild(name));
    ASSERT_TRUE(within.NextChild(name));
    EXPECT_EQ(within.ReadChild()->AsText().size(), kBound - 64);
}

namespace {

// An element and everything under it, kinds, names, texts and whether it was closed.
std::string XmlTreeDump(const TXmlElement& e) {
    std::string dump = std::to_string(e.GetKind()) + e.Name() + "{" + e.Text() + "}" + (e.IsClosed() ? "c" : "o");
    for (int i = 0; i < e.ChildCount(); ++i) {
        dump += "(" + XmlTreeDump(*e.Child(i)) + ")";
    }
    return dump;
}

// A's content read by the stream, then what follows it; or the error met.
std::string StreamReadOfA(TXmlStream& in) {
    try {
        std::string_view name;
        in.NextChild(name);
        in.NextChild(name);
        TXmlElement a;
        a.Reuse(name);
        in.ReadChild(a);
        std::string dump = XmlTreeDump(a) + " then ";
        if (!in.NextChild(name)) {
            return dump + "none";
        }
        // The name is a view into the stream's text, which the child's read moves on: copied first.
        dump += std::string(name) + "=";
        dump += in.ReadChild()->AsText();
        return dump + " less " + std::to_string(in.ZeroBytesLeftOut().Count());
    } catch (const EXmlParserError& e) {
        return e.what();
    }
}

// The same as the parser builds it.
std::string ParsedA(const std::string& text) {
    if (std::string error = ParseError(text); error != "<no error>") {
        return error;
    }
    TXmlParser parser;
    parser.SetText(text);
    parser.Parse();
    const TXmlElement& m = *parser.Root().Child(0);
    std::string dump = XmlTreeDump(*m.Child(0)) + " then ";
    if (m.ChildCount() < 2) {
        return dump + "none";
    }
    dump += m.Child(1)->Name() + "=" + m.Child(1)->AsText();
    return dump + " less " + std::to_string(parser.ZeroBytesLeftOut().Count());
}

// A document that the parser refuses, and the refusal it must give.
struct Refused {
    std::string document;
    const char* message;
};

void ExpectRefusals(std::initializer_list<Refused> cases) {
    for (const Refused& c : cases) {
        EXPECT_EQ(ParseError(c.document), c.message) << ShownText(c.document);
    }
}

}  // namespace

// Earlier writers kept a zero byte that a text held (a comment read from a database): a reader
// leaves it out of the text and notes the element it stood in, how many each, so that such a file
// still loads and says so. A zero byte in a tag or outside every element is damage that no writer
// made: the text is refused, naming where.
TEST(XmlParser, AZeroByteInATextIsLeftOutAndOneInATagRefused) {
    using namespace std::string_literals;
    struct Loaded {
        std::string document;
        const char* tree;
        const char* note;
    };
    const Loaded loaded[] = {
        {"<M><DESCRIPTION><![CDATA[x\0]]></DESCRIPTION></M>"s, "3M{}c(3DESCRIPTION{}c(5{x}o))",
         "The file \"f\" held a zero byte in the text of DESCRIPTION, which was left out."},
        {"<M><NAME>a\0b\0</NAME><NAME>\0</NAME></M>"s, "3M{}c(3NAME{}c(4{ab}o))(3NAME{}c(4{}o))",
         "The file \"f\" held 3 zero bytes in texts, which were left out: NAME (3)."},
        {"<M><A><B>1</B>\0</A><C>x&amp;\0&lt;<![CDATA[\0\0]]></C></M>"s,
         "3M{}c(3A{}c(3B{}c(4{1}o))(4{}o))(3C{}c(4{x&<}o)(5{}o))",
         "The file \"f\" held 4 zero bytes in texts, which were left out: A (1), C (3)."},
        // In a document that ends with elements open too.
        {"<M><A>\0</A><B>"s, "3M{}o(3A{}c(4{}o))(3B{}o)",
         "The file \"f\" held a zero byte in the text of A, which was left out."},
    };
    for (const Loaded& c : loaded) {
        SCOPED_TRACE(ShownText(c.document));
        TXmlParser parser;
        parser.SetText(c.document);
        ASSERT_NO_THROW(parser.Parse());
        ASSERT_EQ(parser.Root().ChildCount(), 1);
        EXPECT_EQ(XmlTreeDump(*parser.Root().Child(0)), c.tree);
        EXPECT_EQ(parser.ZeroBytesLeftOut().Note("f"), c.note);
    }

    ExpectRefusals({
        {"<M><A\0>x</A></M>"s, "The element M holds a zero byte in a tag (at byte 5), which no tag may hold"},
        {"<M><A \0/></M>"s, "The element M holds a zero byte in a tag (at byte 6), which no tag may hold"},
        {"<M><A>x</A\0></M>"s, "The element A holds a zero byte in a tag (at byte 10), which no tag may hold"},
        {"<M><!\0[CDATA[x]]></M>"s, "The element M holds a zero byte in a tag (at byte 5), which no tag may hold"},
        {"<M><?x \0 ?></M>"s, "The element M holds a zero byte in a tag (at byte 7), which no tag may hold"},
        {"\0<M></M>"s, "A zero byte at byte 0"},
        {"<M></M>\0<N></N>"s, "A zero byte at byte 7"},
        {"<?x \0 ?><M></M>"s, "A zero byte at byte 4"},
        {"<\0M></M>"s, "A zero byte at byte 1"},
        // A broken tag before the zero byte is what the text reports.
        {"<A_><B>\0</B>"s, "Missing >"},
        // A text cut short is, whatever it holds.
        {"<M><A><![CDATA[x\0"s, "Abnormally terminated"},
    });
}

// A name of any length in a zero-byte warning or refusal: each name is cut, and so is the whole
// message, which a message box shows.
TEST(XmlParser, ZeroByteMessagesCutLongNames) {
    using namespace std::string_literals;
    const std::string longName(1 << 20, 'N');
    const std::string shownName = longName.substr(0, XmlZeroBytes::kShownNameBytes) + "...";
    {
        TXmlParser parser;
        parser.SetText("<M><" + longName + ">a\0b</"s + longName + "></M>");
        ASSERT_NO_THROW(parser.Parse());
        EXPECT_EQ(parser.ZeroBytesLeftOut().Note("f"),
                  "The file \"f\" held a zero byte in the text of " + shownName + ", which was left out.");
    }
    {
        std::string document = "<M>";
        for (char c = 'a'; c < 'a' + 12; ++c) {
            const std::string name = std::string(1, c) + longName;
            document += "<" + name + ">\0\0</"s + name + ">";
        }
        TXmlParser parser;
        parser.SetText(document + "</M>");
        ASSERT_NO_THROW(parser.Parse());
        const std::string note = parser.ZeroBytesLeftOut().Note("f");
        EXPECT_LE(note.size(), XmlZeroBytes::kNoteBytes);
        EXPECT_EQ(note.substr(0, 66), "The file \"f\" held 24 zero bytes in texts, which were left out: aNN");
        EXPECT_NE(note.find(", j" + shownName.substr(1) + " (2) and 2 more elements."), std::string::npos) << note;
    }
    EXPECT_EQ(ParseError("<M><" + longName + "\0/></M>"s), "The element M holds a zero byte in a tag (at byte " +
                                                               std::to_string(4 + longName.size()) +
                                                               "), which no tag may hold");
    EXPECT_EQ(ParseError("<M><" + longName + "><A x=\"\0\"/></"s + longName + "></M>"),
              "The element " + shownName + " holds a zero byte in a tag (at byte " +
                  std::to_string(11 + longName.size()) + "), which no tag may hold");
    EXPECT_EQ(ParseError("<M><" + longName + "></M>"), "Invalid suffix, is M, should be " + shownName);
    // In a comment, an attribute's value and a CDATA opener the refusal names the byte's offset.
    ExpectRefusals({
        {"<M><!-- a\0 --></M>"s, "The element M holds a zero byte in a tag (at byte 9), which no tag may hold"},
        {"<M><A x=\"1\0\"/></M>"s, "The element M holds a zero byte in a tag (at byte 10), which no tag may hold"},
        {"<M><![CD\0ATA[x]]></M>"s, "The element M holds a zero byte in a tag (at byte 8), which no tag may hold"},
        {"<!-- \0 --><M></M>"s, "A zero byte at byte 5"},
    });
}

// A child that holds a single text or CDATA section is read without the general builder; every
// other content goes the usual way, so the stream builds what the parser builds, whole or in parts.
TEST(XmlStream, AChildIsReadAsTheParserBuildsIt) {
    using namespace std::string_literals;
    // With whether the content holds A's close tag itself (or breaks off).
    const std::pair<std::string, bool> contents[] = {
        {"", false},
        {"  \r\n ", false},
        {"abc", false},
        {" a b  ", false},
        {"a &amp; b", false},
        {"&lt;", false},
        {"x>y", false},
        {"<![CDATA[x]]>", false},
        {"<![CDATA[]]>", false},
        {" <![CDATA[a<b>]]>  ", false},
        {"<![CDATA[x]]>y", false},
        {"x<![CDATA[y]]>", false},
        {"<![CDATA[a]]><![CDATA[b]]>", false},
        {"<Y>1</Y>", false},
        {"a<Y/>b", false},
        {"<?pi?>x", false},
        {"< ![CDATA[x]]>", false},
        {"<!-- c -->", false},
        {"x</ A >", true},
        {"x</B>", true},
        {"x</AB>", true},
        {"<![CDATA[x]]></B>", true},
        {"<![CDATA[x", true},
        {"a\0b"s, false},
        {"\0 <![CDATA[\0]]> "s, false},
        {"<![CDATA[\0]]>\0"s, false},
        {"\0<Y>\0</Y>"s, false},
    };
    for (const auto& [content, closesA] : contents) {
        const std::string text = "<M><A>" + content + (closesA ? "" : "</A>") + "<N>n</N></M>";
        const std::string expected = ParsedA(text);
        SCOPED_TRACE(text + " parsed as " + expected);
        TXmlStream whole(text);
        EXPECT_EQ(StreamReadOfA(whole), expected);
        for (size_t chunk = 1; chunk <= text.size(); ++chunk) {
            TXmlStream parts(SourceOf(text), chunk);
            EXPECT_EQ(StreamReadOfA(parts), expected) << "in parts of " << chunk;
        }
    }
}

namespace {

// The first child of M read by ReadSimpleChild(name), or as a tree when that reads nothing, then
// the next child: "name=text" ("name-" without a text) each, the zero bytes left out, and whether
// the first was read by name.
std::string NamedReadOfFirst(TXmlStream& in, std::string_view expected, bool& byName) {
    try {
        std::string_view name;
        in.NextChild(name);
        std::string_view text;
        bool hasText = false;
        std::string dump;
        byName = in.ReadSimpleChild(expected, text, hasText);
        if (byName) {
            dump = std::string(expected) + (hasText ? "=" + std::string(text) : "-");
        } else {
            if (!in.NextChild(name)) {
                return "none";
            }
            const std::string first(name);
            const std::unique_ptr<TXmlElement> e = in.ReadChild();
            dump = first + (e->FirstText() != nullptr ? "=" + e->AsText() : "-");
        }
        if (!in.NextChild(name)) {
            return dump + " then none";
        }
        dump += " then " + std::string(name) + "=";
        dump += in.ReadChild()->AsText();
        return dump + " less " + std::to_string(in.ZeroBytesLeftOut().Count());
    } catch (const EXmlParserError& e) {
        return e.what();
    }
}

// The same as the parser builds it.
std::string ParsedFirst(const std::string& text) {
    if (std::string error = ParseError(text); error != "<no error>") {
        return error;
    }
    TXmlParser parser;
    parser.SetText(text);
    parser.Parse();
    const TXmlElement& m = *parser.Root().Child(0);
    std::vector<const TXmlElement*> elements;
    for (int i = 0; i < m.ChildCount(); ++i) {
        if (m.Child(i)->GetKind() == TXmlElement::kElement) {
            elements.push_back(m.Child(i));
        }
    }
    if (elements.empty()) {
        return "none";
    }
    const TXmlElement& a = *elements[0];
    std::string dump = a.Name() + (a.FirstText() != nullptr ? "=" + a.AsText() : "-");
    if (elements.size() < 2) {
        return dump + " then none";
    }
    dump += " then " + elements[1]->Name() + "=" + elements[1]->AsText();
    return dump + " less " + std::to_string(parser.ZeroBytesLeftOut().Count());
}

}  // namespace

// A child read by the name a reader expects is read only when it is that child, in its plain tags,
// holding what a field holds; anything else is left to NextChild. Either way the stream gives what
// the parser builds, whole or in parts.
TEST(XmlStream, AChildReadByNameIsReadOnlyWhenItIsThatSimpleChild) {
    using namespace std::string_literals;
    struct Case {
        std::string first;  // M's first child, then "<N>n</N>"
        bool byName;        // read by the name "A" from the whole text
    };
    const Case cases[] = {
        {"<A>abc</A>", true},
        {"\r\n  <A></A>", true},
        {"<A> a &amp; b </A>", true},
        {"<A>&#13;&#10;x</A>", true},
        {"<A><![CDATA[x<y>]]>\r\n</A>", true},
        {"<A><![CDATA[]]></A>", true},
        {"<A>a\0b</A>"s, true},
        {"<A><![CDATA[x]]>y</A>", false},
        {"<A><![CDATA[a]]><![CDATA[b]]></A>", false},
        {"<A>x<Y>1</Y></A>", false},
        {"<A/>", false},
        {"<A >x</A>", false},
        {"<AB>x</AB>", false},
        {"<B>x</B>", false},
        {"<a>x</a>", false},
        {"<A>x</A >", false},
        {"<A>x</AB></A>", false},
        {"<A>x", false},
        {"<A\0>x</A>"s, false},
        {"<A>x</A\0>"s, false},
        {"x<A>y</A>", false},
    };
    for (const Case& c : cases) {
        const std::string text = "<M>" + c.first + "<N>n</N></M>";
        const std::string expected = ParsedFirst(text);
        SCOPED_TRACE(ShownText(text) + " parsed as " + expected);
        TXmlStream whole(text);
        bool byName = false;
        EXPECT_EQ(NamedReadOfFirst(whole, "A", byName), expected);
        EXPECT_EQ(byName, c.byName);
        for (size_t chunk = 1; chunk <= text.size(); ++chunk) {
            TXmlStream parts(SourceOf(text), chunk);
            EXPECT_EQ(NamedReadOfFirst(parts, "A", byName), expected) << "in parts of " << chunk;
        }
    }

    // Not where opening the child would pass the depth limit.
    for (const int depth : {TXmlParser::kMaxDepth - 1, TXmlParser::kMaxDepth}) {
        std::string deep;
        for (int i = 0; i < depth; ++i) {
            deep += "<M>";
        }
        deep += "<A>x</A>";
        TXmlStream in(deep);
        std::string_view name;
        for (int i = 0; i < depth; ++i) {
            ASSERT_TRUE(in.NextChild(name));
        }
        std::string_view text;
        bool hasText = false;
        const bool within = depth < TXmlParser::kMaxDepth;
        EXPECT_EQ(in.ReadSimpleChild("A", text, hasText), within);
        if (!within) {
            EXPECT_THROW(in.NextChild(name), EXmlDepthError);
        }
    }
}

TEST(XmlElement, DeepTreeIsFreedWithoutRecursion) {
    auto root = std::make_unique<TXmlElement>();
    TXmlElement* tip = root.get();
    for (int i = 0; i < 500000; ++i) {
        tip = &tip->AddChild(std::make_unique<TXmlElement>(TXmlElement::kElement, "A"));
    }
    root.reset();
    SUCCEED();
}

TEST_F(Xml, FontReader) {
    Font font;
    font.name = "Times & <Co>";
    font.size = 12;
    font.charset = 238;
    font.Set(Font::kBold, true);
    font.Set(Font::kUnderline, true);
    Font back;
    ReadXmlFont(*Parse(XmlFont(font)).Child(0), back);
    EXPECT_EQ(back, font);

    // Style cleared first; absent children keep their values; unknown ones are ignored.
    Font kept;
    kept.name = "Keep";
    kept.size = 7;
    kept.charset = 2;
    kept.Set(Font::kItalic, true);
    ReadXmlFont(*Parse("<FONT><SIZE>9</SIZE><COLOR>5</COLOR><BOLD>1</BOLD></FONT>").Child(0), kept);
    EXPECT_EQ(kept.name, "Keep");
    EXPECT_EQ(kept.size, 9);
    EXPECT_EQ(kept.charset, 2);
    EXPECT_TRUE(kept.Has(Font::kBold));
    EXPECT_FALSE(kept.Has(Font::kItalic));
}

TEST_F(Xml, PointAndDateReaders) {
    Point p{5, 6};
    ReadXmlPoint(*Parse(XmlPoint("P", {-1, 2})).Child(0), p);
    EXPECT_EQ(p, (Point{-1, 2}));
    ReadXmlPoint(*Parse("<P><Y>9</Y></P>").Child(0), p);
    EXPECT_EQ(p, (Point{-1, 9}));

    EXPECT_EQ(ReadXmlDateTime(*Parse(XmlDateTime("D", 38171.586909722224)).Child(0)), 38171.586909722224);
    EXPECT_EQ(ReadXmlDateTime(*Parse(XmlDateTime("D", -1.25)).Child(0)), -1.25);
    for (const char* bad : {"<D><DATE>13/3/2004</DATE><TIME>1:00:00</TIME></D>", "<D><DATE>7/3/2004</DATE></D>",
                            "<D><DATE>7/3/2004</DATE><TIME>x</TIME></D>", "<D><DATE></DATE><TIME>1:00:00</TIME></D>"}) {
        EXPECT_EQ(ReadXmlDateTime(*Parse(bad).Child(0)), 0.0) << bad;
    }
}
