/*
 * Supplies the RTF side of a report document: the bookmarks, the tables, the line end and the
 * conversion of text to ASCII. Tables get the report as well as the document, because their layout
 * depends on page settings.
 */
#include "scripting/reports/TRtfDocument.h"

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "scripting/reports/TRtfBookmarks.h"
#include "scripting/reports/TRtfTable.h"
#include "scripting/reports/TZNAO_Rtf.h"

namespace zentaro {

TRtfDocument::TRtfDocument(TZNAO_Rtf& report) : TDocument(report), rtf_(report) {
    bookmarks_ = std::make_unique<TRtfBookmarks>();
}

std::unique_ptr<TReportTable> TRtfDocument::CreateTable() {
    auto table = std::make_unique<TRtfTable>(*this, rtf_);
    // The caller owns the table; this pointer merely observes it and is good as long as the caller
    // keeps the table.
    currentTable_ = table.get();
    return table;
}

std::string TRtfDocument::LineEnd(std::string_view text) const {
    std::string line(text);
    line += "\\par";
    return line;
}

std::string TRtfDocument::ConvertText(std::string_view text) const {
    const size_t plain = PlainAsciiPrefix(text);
    if (plain == text.size()) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + 16);
    out.append(text.substr(0, plain));
    ScanLineBreaks(
        text.substr(plain), [](char c) { return static_cast<unsigned char>(c) >= 0x80; },
        [&out](std::string_view run) { out += run; },
        [&out](char c) {
            // Every code point of the table is below 32768, so N never needs the negative form.
            out += "\\u";
            out += std::to_string(static_cast<unsigned>(cp1250::ToUnicode(static_cast<unsigned char>(c))));
            out += '?';
        },
        [&out] { out += "\\par "; });
    return out;
}

}  // namespace zentaro
