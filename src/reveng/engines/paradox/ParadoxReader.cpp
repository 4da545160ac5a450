/*
 * Reads one Paradox table from disk together with the companion files beside it. ReadParadoxTable
 * takes the fields from the table header, then the required flags from the check file, then one
 * index from each index file. ReadPart is the route from a file to its parser: it limits the bytes
 * read and turns a format error into one that names the file. Raw names go through Utf8OfCodePage
 * and then the TextBridge, so check-file names are compared with field names as model text.
 */
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "model/common/Cp1250.h"
#include "model/common/Paths.h"
#include "reveng/engines/paradox/ParadoxHeaders.h"
#include "reveng/engines/paradox/ParadoxTable.h"

namespace zentaro::paradox {

namespace {

// Headers never exceed 64 KiB (their size is a word); check files stay far below a megabyte.
constexpr std::streamsize kHeaderLimit = 0x10000;
constexpr std::streamsize kCheckFileLimit = 1 << 20;

// The first bytes of the file, up to `limit`.
std::string ReadStart(const std::filesystem::path& file, std::streamsize limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw EParadoxError("Cannot open the Paradox file " + ShownPath(file));
    }
    std::string bytes(static_cast<size_t>(limit), '\0');
    in.read(bytes.data(), limit);
    // A file shorter than the limit is no error here; the parser decides whether the bytes
    // suffice.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// A name in the table's DOS or Windows code page (437 when the file records none) in UTF-8; a byte
// the code page does not define becomes '?'.
std::string Utf8OfCodePage(const std::string& raw, uint16_t codePage) {
    if (std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return raw;
    }
    const std::string from = "CP" + std::to_string(codePage == 0 ? 437 : codePage);
    iconv_t cd = iconv_open("UTF-8", from.c_str());
    // A code page iconv does not know does not stop the run: the ASCII part of the name is kept
    // and each other byte becomes '?'.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::string ascii = raw;
        std::replace_if(
            ascii.begin(), ascii.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
        return ascii;
    }
    std::string in = raw;
    // Room for four bytes of UTF-8, the longest form of a character, for each input byte.
    std::string out(raw.size() * 4, '\0');
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        // On a bad byte iconv leaves the pointers at that byte, with everything before it
        // converted. One '?' replaces it and the loop goes on behind it, so three bytes with an
        // undefined middle one, A?B, keep their A and B.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            if (outLeft == 0) {
                break;
            }
            *outPtr++ = '?';
            --outLeft;
            ++inPtr;
            --inLeft;
        }
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// ".Xnn" or ".XGn" with hexadecimal digits, in either case.
bool IsIndexExtension(const std::string& ext) {
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // The length test keeps the three positions after the dot in range. ".X04" and ".xg0" pass,
    // ".XG" and ".XGZ" do not.
    if (ext.size() == 4 && (ext[1] == 'x' || ext[1] == 'X')) {
        return (hex(ext[2]) && hex(ext[3])) || ((ext[2] == 'g' || ext[2] == 'G') && hex(ext[3]));
    }
    return false;
}

// The table's companion files in its directory.
struct Companions {
    std::filesystem::path checkFile;
    std::vector<std::filesystem::path> indexFiles;
};

Companions FindCompanions(const std::filesystem::path& tableFile) {
    Companions found;
    const std::string stem = tableFile.stem().string();
    std::error_code ec;
    std::vector<std::filesystem::path> names;
    // With the error code given, a directory that cannot be opened yields an empty range, and the
    // table is then read without companions.
    for (const auto& entry : std::filesystem::directory_iterator(tableFile.parent_path(), ec)) {
        // The table file itself matches too; its extension drops it in the loop below.
        if (entry.is_regular_file(ec) && cp1250::SameTextAscii(entry.path().stem().string(), stem)) {
            names.push_back(entry.path());
        }
    }
    // Sorted without regard to case, as the names may be written in any.
    std::sort(names.begin(), names.end(), [](const std::filesystem::path& a, const std::filesystem::path& b) {
        return cp1250::UpperAscii(a.filename().string()) < cp1250::UpperAscii(b.filename().string());
    });
    for (const std::filesystem::path& name : names) {
        const std::string ext = name.extension().string();
        // Where the file system tells case apart, ORDERS.VAL and orders.val can both exist; the
        // first in sorted order is kept and the other ignored.
        if (cp1250::SameTextAscii(ext, ".val") && found.checkFile.empty()) {
            found.checkFile = name;
        } else if (IsIndexExtension(ext)) {
            found.indexFiles.push_back(name);
        }
    }
    return found;
}

// Parses the file's first `limit` bytes; a file longer than that is refused unless only its
// header is wanted.
template <class Parse>
auto ReadPart(const std::filesystem::path& file, Parse parse, std::streamsize limit, bool headerOnly) {
    // The extra byte tells a file of exactly the limit from a longer one: with 1048576 allowed,
    // reading 1048577 bytes shows the file is too large. It is cut off again before parsing.
    const std::string bytes = ReadStart(file, limit + 1);
    if (!headerOnly && static_cast<std::streamsize>(bytes.size()) > limit) {
        throw EParadoxError(ShownPath(file) + ": the file is too large for its kind");
    }
    try {
        // The parser sees a view into a local buffer, so its result must own its strings, as the
        // header structs do.
        return parse(std::string_view(bytes).substr(0, static_cast<size_t>(limit)));
    } catch (const EParadoxFormat& e) {
        throw EParadoxError(ShownPath(file) + ": " + e.what());
    }
}

}  // namespace

ParadoxTable ReadParadoxTable(const std::filesystem::path& tableFile, access::TextBridge& names) {
    const auto name = [&names](const std::string& raw, uint16_t codePage) {
        return names.FromServer(Utf8OfCodePage(raw, codePage));
    };
    const TableHeader header = ReadPart(tableFile, ParseTableHeader, kHeaderLimit, true);
    ParadoxTable table;
    table.keyFieldCount = header.keyFieldCount;
    for (const RawField& raw : header.fields) {
        // The table header does not give the required flag; it stays false unless the check file
        // sets it.
        table.fields.push_back({name(raw.name, header.codePage), raw.typeCode, raw.size, false});
    }
    const Companions companions = FindCompanions(tableFile);
    if (!companions.checkFile.empty()) {
        for (const FieldCheck& check : ReadPart(companions.checkFile, ParseCheckFile, kCheckFileLimit, false)) {
            // The check file's parser reports no code page, so the table's is used.
            const std::string fieldName = name(check.fieldName, header.codePage);
            for (ParadoxField& field : table.fields) {
                // A check that does not require a value is passed over, so it cannot clear a flag
                // set by another.
                if (check.required && cp1250::SameText(field.name, fieldName)) {
                    field.required = true;
                }
            }
        }
    }
    // An index file that cannot be read or parsed throws and fails the whole table; it is not left
    // out silently.
    for (const std::filesystem::path& file : companions.indexFiles) {
        const IndexHeader index = ReadPart(file, ParseIndexHeader, kHeaderLimit, true);
        ParadoxIndex& added = table.indexes.emplace_back();
        // Each index file brings its own code page, which need not be the table's.
        added.name = name(index.name, index.codePage);
        for (const std::string& field : index.fields) {
            added.fields.push_back(name(field, index.codePage));
        }
        added.descending = index.descending;
    }
    return table;
}

}  // namespace zentaro::paradox
