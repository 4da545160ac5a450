/*
 * Takes one large model text, rewrites it into many layouts and checks that the streamed reader
 * gets the same model from each as it does when it must look fields up by name. The helpers cut
 * the text into lines, tags, CDATA sections or runs of fields and pass each piece through a
 * function. The test loads every layout and its by-name twin from memory and in parts, writes both
 * models back as XML and compares those texts and the errors. At the end the text is cut short at
 * many places and has to fail each time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "ModelFileTesting.h"
#include "project/modelfile/ModelFile.h"

// Whole model files as other writers and older versions lay them out, each read by the streamed
// reader and compared with the same file read field by field by name (every tag written with a
// blank, which no fast path takes).
namespace zentaro::testing {
namespace {

using Lines = std::vector<std::string>;

// Splits at CR LF only, so a lone LF stays inside its line. A text ending with CR LF gives an
// empty last line: "a\r\nb\r\n" becomes a, b and an empty line, which lets Joined build the same
// bytes again.
Lines LinesOf(const std::string& text) {
    Lines lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string Joined(const Lines& lines, const std::string& between = "\r\n") {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : between) + lines[i];
    }
    return text;
}

// A name as the writer makes them: a capital letter, then capitals and digits.
bool IsPlainName(std::string_view name) {
    // The cast is needed because isupper and isdigit are undefined for negative char values. A
    // blank, a slash or a question mark makes a name not plain, so "<NAME >", "<NAME/>" and
    // "<?xml" are passed over by the helpers below.
    return !name.empty() && std::isupper(static_cast<unsigned char>(name[0])) &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
           });
}

// A line holding one whole field, "<NAME>text</NAME>": its name, else empty.
std::string FieldOfLine(std::string_view line) {
    const size_t close = line.find('>');
    if (line.size() < 2 || line[0] != '<' || close == std::string_view::npos) {
        return {};
    }
    const std::string name(line.substr(1, close - 1));
    const std::string closeTag = "</" + name + ">";
    // The next "<" after the open tag must be the one of the close tag, which shuts out nested
    // elements and CDATA. In "<NAME>ab</NAME>" it stands at 8, and 15 characters less the 7 of the
    // close tag is 8.
    if (!IsPlainName(name) || !line.ends_with(closeTag) || line.find('<', close) != line.size() - closeTag.size()) {
        return {};
    }
    return name;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so the replacement may hold the searched text
    // itself, as "]]><![CDATA[]]></" holds "]]></"; starting again at the same place would never
    // end.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Every plain tag ("<NAME>", "</NAME>") outside CDATA sections through change, which also sees
// the text after it.
std::string ChangeTags(const std::string& xml,
                       const std::function<std::string(std::string_view tag, std::string_view after)>& change) {
    std::string out;
    size_t at = 0;
    while (at < xml.size()) {
        const size_t open = xml.find('<', at);
        if (open == std::string::npos) {
            break;
        }
        out.append(xml, at, open - at);
        // A CDATA section may hold ">" and things that look like tags, so it ends at "]]>" and is
        // copied whole. If the end is missing, the rest of the text is copied unchanged after the
        // loop.
        const size_t close = xml.find(xml.compare(open, 9, "<![CDATA[") == 0 ? "]]>" : ">", open);
        if (close == std::string::npos) {
            at = open;
            break;
        }
        if (xml.compare(open, 9, "<![CDATA[") == 0) {
            const size_t end = close + 3;
            out.append(xml, open, end - open);
            at = end;
            continue;
        }
        const std::string_view tag = std::string_view(xml).substr(open, close + 1 - open);
        const std::string_view name = tag.substr(tag[1] == '/' ? 2 : 1, tag.size() - (tag[1] == '/' ? 3 : 2));
        out += IsPlainName(name) ? change(tag, std::string_view(xml).substr(close + 1)) : std::string(tag);
        at = close + 1;
    }
    out.append(xml, at);
    return out;
}

// Each CDATA section through change.
std::string ChangeCData(const std::string& xml, const std::function<std::string(std::string_view content)>& change) {
    std::string out;
    size_t at = 0;
    for (size_t open; (open = xml.find("<![CDATA[", at)) != std::string::npos;) {
        const size_t end = xml.find("]]>", open);
        if (end == std::string::npos) {
            break;
        }
        out.append(xml, at, open - at);
        // Hands over only the content behind the 9 characters of the opening mark; what change
        // returns replaces the whole section, so it has to bring its own marks.
        out += change(std::string_view(xml).substr(open + 9, end - open - 9));
        at = end + 3;
    }
    out.append(xml, at);
    return out;
}

// Each "<NAME></NAME>" as "<NAME" + end.
std::string EmptyElements(const std::string& xml, std::string_view end) {
    std::string out;
    size_t at = 0;
    for (size_t join; (join = xml.find("></", at)) != std::string::npos;) {
        // An empty element shows as ">" directly before "</", with the same plain name on both
        // sides. For "<ID></ID>" the join is at 3 and copying goes on at 3 + 2 + 4 = 9, behind the
        // close tag. A join after a close tag or a CDATA section gives no plain name and is
        // copied.
        const size_t open = xml.rfind('<', join);
        const std::string name = xml.substr(open + 1, join - open - 1);
        if (IsPlainName(name) && xml.compare(join + 1, name.size() + 3, "</" + name + ">") == 0) {
            out.append(xml, at, open - at);
            out += "<" + name;
            out += end;
            at = join + name.size() + 4;
        } else {
            out.append(xml, at, join + 1 - at);
            at = join + 1;
        }
    }
    out.append(xml, at);
    return out;
}

// Each whole-field line's text through change.
std::string ChangeFieldTexts(const std::string& xml, const std::function<std::string(const std::string&)>& change) {
    Lines lines = LinesOf(xml);
    for (std::string& line : lines) {
        const std::string name = FieldOfLine(line);
        if (!name.empty()) {
            const size_t open = name.size() + 2;
            const std::string text = line.substr(open, line.size() - open - name.size() - 3);
            line = "<" + name + ">" + change(text) + "</" + name + ">";
        }
    }
    return Joined(lines);
}

// The runs of whole-field lines, each run through change.
std::string ChangeFieldRuns(const std::string& xml, const std::function<void(Lines&)>& change) {
    const Lines lines = LinesOf(xml);
    Lines out;
    Lines run;
    // Any line that is not a whole field ends the run, so fields are moved or dropped only among
    // neighbours inside one element. The function is also called with an empty run, for example
    // before the first line, and must accept it.
    const auto flush = [&] {
        change(run);
        out.insert(out.end(), run.begin(), run.end());
        run.clear();
    };
    for (const std::string& line : lines) {
        if (FieldOfLine(line).empty()) {
            flush();
            out.push_back(line);
        } else {
            run.push_back(line);
        }
    }
    flush();
    return Joined(out);
}

// The file's tags with a blank: the reader takes every field by its name from its element.
std::string ByName(const std::string& xml) {
    return ChangeTags(
        xml, [](std::string_view tag, std::string_view) { return std::string(tag.substr(0, tag.size() - 1)) + " >"; });
}

// Where two long texts part, for a failure's message.
std::string Difference(const std::string& a, const std::string& b) {
    // The mismatch stops at the end of the shorter text, so from lies within both and substr
    // cannot throw. Up to 300 characters before the difference are shown.
    const size_t at = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    const size_t from = at > 300 ? at - 300 : 0;
    return "\n" + a.substr(from, 400) + "\n----\n" + b.substr(from, 400);
}

// Result of one reading: on success error stays empty, on failure xml does, so two readings can be
// compared without knowing which way they ended.
struct Loaded {
    std::string xml;    // the model written again
    std::string error;  // or why it did not load
};

// A chunk of 0 reads the text from memory; any other value writes it to the file first and reads
// that in parts of this size. Exceptions become text, so a layout that fails is compared like one
// that loads.
Loaded Load(FakeGlobal& global, const std::string& text, size_t chunk, const std::filesystem::path& file) {
    Loaded loaded;
    try {
        auto model = NewModel(global);
        if (chunk == 0) {
            LoadFromXmlText(*model, text);
        } else {
            WriteFile(file, text);
            LoadFromXmlFileInParts(*model, file, chunk);
        }
        loaded.xml = XmlOf(*model);
    } catch (const std::exception& error) {
        loaded.error = error.what();
    }
    return loaded;
}

// Every layout reads as the same file read by name, whole and in parts; a layout that keeps what
// the file says reads as the file as written.
TEST(XmlFieldLayouts, EveryLayoutOfAWholeModelReadsAsItsFieldsReadByName) {
    TestProject p;
    BuildFullModel(p);
    // Texts longer than a part and user variables of odd names.
    p.model.Entities.GetItem(0)->DESCRIPTION = {std::string(200000, 'd') + "<&>", std::string(70000, 'e')};
    p.model.Attributes.GetItem(0)->UserVariables().SetLines(
        {"=x", "a b=1", "<&>=]]>", "no value", "VARIABLES=<VARIABLES>", "NAME 2"});
    const std::string xml = XmlOf(p.model);
    TempFolder folder;
    // Every later comparison uses this text as its measure, so it must first survive a plain load
    // and save.
    ASSERT_EQ(XmlOf(*Reloaded(p.global, folder / "m.dmx", xml)), xml);

    struct Layout {
        std::string name;
        std::string text;
        bool same;  // reads as the file as written
    };
    const auto unknownAfterEach = [](Lines& run) {
        Lines out;
        for (size_t i = 0; i < run.size(); ++i) {
            out.push_back(run[i]);
            if (i % 2 == 1) {
                out.push_back(i % 4 == 1 ? "<ZZEXTRA>1</ZZEXTRA>" : "<ZZNEST><ID>7</ID><NAME>n</NAME></ZZNEST>");
            }
        }
        run = out;
    };
    // Layouts with same set to false lose or change content, such as dropped fields or added
    // blanks in a text; for these only the agreement of both readings is checked.
    const std::vector<Layout> layouts = {
        {"as written", xml, true},
        {"LF", Replaced(xml, "\r\n", "\n"), false},
        {"one line", Replaced(xml, ">\r\n<", "><"), true},
        {"reversed fields", ChangeFieldRuns(xml, [](Lines& run) { std::reverse(run.begin(), run.end()); }), true},
        {"neighbours swapped",
         ChangeFieldRuns(xml,
                         [](Lines& run) {
                             // Swaps 0 with 1, 3 with 4, 6 with 7 and leaves 2, 5, 8 in place, so
                             // fields in and out of the written order alternate.
                             for (size_t i = 1; i < run.size(); i += 3) {
                                 std::swap(run[i - 1], run[i]);
                             }
                         }),
         true},
        {"every third field missing",
         ChangeFieldRuns(xml,
                         [](Lines& run) {
                             Lines kept;
                             for (size_t i = 0; i < run.size(); ++i) {
                                 if (i % 3 != 1) {
                                     kept.push_back(run[i]);
                                 }
                             }
                             run = kept;
                         }),
         false},
        {"unknown fields", ChangeFieldRuns(xml, unknownAfterEach), true},
        {"fields repeated",
         ChangeFieldRuns(xml,
                         [](Lines& run) {
                             Lines twice;
                             for (const std::string& line : run) {
                                 twice.push_back(line);
                                 twice.push_back(line);
                             }
                             run = twice;
                         }),
         false},  // list items too
        {"a field repeated later",
         ChangeFieldRuns(xml,
                         [](Lines& run) {
                             if (run.size() > 3) {
                                 run.push_back(run[1]);
                             }
                         }),
         true},
        {"empty elements", EmptyElements(xml, "/>"), false},
        {"empty elements with blanks", EmptyElements(xml, " />"), false},
        {"CDATA split",
         ChangeCData(xml,
                     [](std::string_view content) {
                         const size_t half = content.size() / 2;
                         return "<![CDATA[" + std::string(content.substr(0, half)) + "]]><![CDATA[" +
                                std::string(content.substr(half)) + "]]>";
                     }),
         true},
        {"CDATA and an empty one", Replaced(xml, "]]></", "]]><![CDATA[]]></"), true},
        {"CDATA with blanks around",
         ChangeCData(xml,
                     [](std::string_view content) { return "\r\n <![CDATA[" + std::string(content) + "]]> \r\n"; }),
         true},
        {"character references",
         ChangeFieldTexts(xml,
                          [](const std::string& text) {
                              std::string out;
                              bool inReference = false;
                              for (const char c : text) {
                                  // References already in the text are kept whole: "a&lt;1"
                                  // becomes "&#97;&lt;&#49;". Encoding the letters of lt would
                                  // destroy the entity.
                                  inReference = c == '&' || (inReference && c != ';');
                                  const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
                                  out +=
                                      plain && !inReference ? "&#" + std::to_string(int{c}) + ";" : std::string(1, c);
                              }
                              return out;
                          }),
         true},
        {"hex references and entities",
         ChangeFieldTexts(
             xml, [](const std::string& text) { return Replaced(Replaced(text, "x", "&#x78;"), "&amp;", "&#38;"); }),
         true},
        {"texts with CR LF references",
         ChangeFieldTexts(xml,
                          [](const std::string& text) {
                              return text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))
                                         ? text
                                         : text + "&#13;&#10;";
                          }),
         false},
        {"blanks before texts", ChangeFieldTexts(xml, [](const std::string& text) { return "\r\n\t " + text; }), true},
        {"blanks after texts", ChangeFieldTexts(xml, [](const std::string& text) { return text + " \r\n"; }), false},
        {"processing instructions between fields",
         ChangeTags(xml,
                    [](std::string_view tag, std::string_view after) {
                        // Added only where a line end and another tag follow, so the instruction
                        // stands between elements and not beside a field's text.
                        return std::string(tag) + (tag[1] == '/' && after.starts_with("\r\n<") ? "<?x y?>" : "");
                    }),
         true},
        {"deeply nested unknown elements",
         Replaced(xml, "<ATTRIBUTE>\r\n",
                  [] {
                      std::string nest = "<ATTRIBUTE>\r\n";
                      for (int i = 0; i < 900; ++i) {
                          // Each level holds NAME and ID, so a reader that loses count of the
                          // depth would take them for the attribute's own.
                          nest += "<ZZ><NAME>n</NAME><ID>1</ID>";
                      }
                      for (int i = 0; i < 900; ++i) {
                          nest += "</ZZ>";
                      }
                      return nest + "\r\n";
                  }()),
         true},
        {"blank close tags",
         ChangeTags(xml,
                    [](std::string_view tag, std::string_view) {
                        return tag[1] == '/' ? std::string(tag.substr(0, tag.size() - 1)) + " >" : std::string(tag);
                    }),
         true},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        if (layout.name != "as written") {
            ASSERT_NE(layout.text, xml);
        }
        for (const size_t chunk : {size_t{0}, size_t{7}, size_t{4096}}) {
            SCOPED_TRACE(chunk);
            const Loaded streamed = Load(p.global, layout.text, chunk, folder / "a.dmx");
            const Loaded byName = Load(p.global, ByName(layout.text), chunk, folder / "b.dmx");
            EXPECT_EQ(streamed.error, byName.error);
            EXPECT_TRUE(streamed.xml == byName.xml) << Difference(streamed.xml, byName.xml);
            if (layout.same) {
                EXPECT_TRUE(streamed.xml == xml) << streamed.error << Difference(streamed.xml, xml);
            }
        }
    }
    // Cut anywhere, the file fails to load in both readings.
    for (size_t part = 1; part < 24; ++part) {
        // The cuts run from 1/24 to 23/24 of the text, so the closing MODEL tag is missing from
        // each one.
        const std::string cut = xml.substr(0, xml.size() * part / 24);
        SCOPED_TRACE(cut.size());
        for (const size_t chunk : {size_t{0}, size_t{7}}) {
            EXPECT_NE(Load(p.global, cut, chunk, folder / "a.dmx").error, "");
            EXPECT_NE(Load(p.global, ByName(cut), chunk, folder / "b.dmx").error, "");
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
