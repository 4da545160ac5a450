#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/common/Cp1250.h"
#include "scripting/reports/ReportCalls.h"
#include "scripting/reports/TZNAO_HTML.h"
#include "support/TempFolder.h"

// Style folders and a two-page report written through the members, as an HTML report script
// writes one.
namespace zentaro::testing {

// A 1x1 GIF picture.
inline const std::string kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00\x00\x00"
    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
    43);

// root/Blue: blue.css, blue_print.css and the two pictures; root/None: the two pictures.
inline void MakeStyleRoot(const std::filesystem::path& root) {
    WriteFile(root / "Blue/blue.css", "body { color: navy; }\n");
    WriteFile(root / "Blue/blue_print.css", "body { color: black; }\n");
    for (const char* folder : {"Blue", "None"}) {
        WriteFile(root / folder / "logo.gif", kGif);
        WriteFile(root / folder / "bullet.gif", kGif);
    }
}

// Title, two pages (the first with bookmarks, a styled text and a table with a header row, the
// second with its own menu caption and a table with a header column) and Close.
inline void WriteTwoPageReport(TZNAO_HTML& html, const std::filesystem::path& folder, bool css,
                               const std::string& cssName = "Blue") {
    std::filesystem::create_directories(folder);
    Do(html, "New");
    Put(html, "Title", S("Sales model"));
    Put(html, "FileName", S(cp1250::FromUtf8(folder.string()) + "/rep.htm"));
    Put(html, "CSS", B(css));
    Put(html, "CSSName", S(cssName));
    Do(html, "DefineStyle", {S("Heading"), S("<h1>"), S("</h1>")});

    TZNAO& entities = Obj(Call(html, "DefinePage", {S("Entities")}));
    Put(entities, "FileName", S("ent"));
    Do(entities, "DefineBookmark", {S("customer"), S("Customer")});
    Do(entities, "DefineBookmark", {S("order"), S(cp1250::FromUtf8("Objednávka"))});
    Do(entities, "Write", {S("<body>")});
    Do(entities, "Write", {S("Heading"), S("Entities")});
    Do(entities, "Write", {Call(entities, "SetBookmark", {S("customer")})});
    Do(entities, "Writeln", {S(cp1250::FromUtf8("Customer: a person\r\nwho buys. Žluťoučký kůň."))});
    Do(entities, "Write", {Call(entities, "SetBookmark", {S("order")})});
    Do(entities, "Writeln", {S(html.AddImage("bullet", "*") + " Order")});
    TZNAO& attributes = Obj(Call(entities, "DefineTable", {B(true), B(false)}));
    for (int width : {20, 40, 40}) {
        Do(attributes, "DefineColumn", {I(width)});
    }
    const char* cells[][3] = {{"Name", "Type", "Notes"}, {"Id", "integer", "key"}, {"Name", "varchar(40)", ""}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            Do(attributes, "DefineCell", {I(r), I(c), S(cells[r][c])});
        }
    }
    Do(attributes, "Draw");
    Do(entities, "Write", {S("</body>")});

    TZNAO& links = Obj(Call(html, "DefinePage", {S("Relationships")}));
    Put(links, "FileName", S("rel"));
    Put(links, "MenuItem", S("Links"));
    Do(links, "Write", {S("<body>")});
    TZNAO& pairs = Obj(Call(links, "DefineTable", {B(false), B(true)}));
    Do(pairs, "DefineColumn", {I(50)});
    Do(pairs, "DefineColumn");
    Do(pairs, "DefineColumn", {I(25)});
    Do(pairs, "DefineCell", {I(0), I(0), S("Customer")});
    Do(pairs, "DefineCell", {I(0), I(1), S("places")});
    Do(pairs, "DefineCell", {I(0), I(2), S("Order")});
    Do(pairs, "DefineHeadCell", {I(2), I(1), S("Note")});
    Do(pairs, "Draw");
    Do(links, "Write", {S("</body>")});
    Do(html, "Close");
}

// Stores every text of the report under its name as a script does (converted to UTF-8); the
// pages' frameset files first, in page order.
inline std::vector<std::filesystem::path> StoreReport(TZNAO& html) {
    const std::string path = Get(html, "Path").AsString();
    const std::string extension = Get(html, "FileExtension").AsString();
    const auto store = [](const std::string& name, const std::string& text) {
        const std::filesystem::path file(cp1250::ToUtf8(name));
        WriteFile(file, cp1250::ToUtf8(text));
        return file;
    };
    std::vector<std::filesystem::path> files;
    const int pages = Get(html, "CountPages").AsInt();
    for (int i = 0; i < pages; ++i) {
        TZNAO& page = Obj(Call(html, "Pages", {I(i)}));
        const std::string stem = Get(i == 0 ? html : page, "FileName").AsString();
        files.push_back(store(path + stem + extension, Text(page)));
    }
    for (int i = 0; i < pages; ++i) {
        TZNAO& page = Obj(Call(html, "Pages", {I(i)}));
        for (int frame = 0; frame < Get(page, "CountFrames").AsInt(); ++frame) {
            files.push_back(
                store(Call(page, "FrameName", {I(frame)}).AsString(), Call(page, "FrameText", {I(frame)}).AsString()));
        }
    }
    return files;
}

}  // namespace zentaro::testing
