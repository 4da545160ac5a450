/*
 * Parses table headers, secondary-index headers and check files from bytes already in memory.
 * Tables and indexes share a layout: HeaderBytes cuts the input to the size the header states,
 * ReadCommon checks version and counts and finds where the field descriptions start, and each
 * parser goes on from there. Check files are laid out differently, with a footer that has to be
 * read before the records can be understood. Bad content throws EParadoxFormat with the reason
 * alone; the caller adds the file's name.
 */
#include "reveng/engines/paradox/ParadoxHeaders.h"

#include <algorithm>

#include "model/common/Text.h"
#include "reveng/engines/paradox/ParadoxBytes.h"

namespace zentaro::paradox {

namespace {

// Offsets of the common header of table and index files.
constexpr size_t kHeaderSizeAt = 0x02;
constexpr size_t kFileTypeAt = 0x04;
constexpr size_t kFieldCountAt = 0x21;
constexpr size_t kKeyFieldsAt = 0x23;
constexpr size_t kVersionAt = 0x39;
constexpr size_t kDirectionAt = 0x55;
constexpr size_t kCodePageAt = 0x6A;
// Field descriptions follow the common header, from version 4 on after its extension.
constexpr size_t kCommonHeaderEnd = 0x58;
constexpr size_t kExtendedHeaderEnd = 0x78;
// These are values of the byte at kVersionAt, not product versions. From 0x05 on the header has
// its extension; 0x0C is the highest value accepted and the one that brings the longer table name.
constexpr uint8_t kFirstVersion4 = 0x05;
constexpr uint8_t kVersion7 = 0x0C;
constexpr uint8_t kDescending = 0x11;

struct CommonHeader {
    uint8_t fileType = 0;
    uint8_t version = 0;
    int fieldCount = 0;
    int keyFields = 0;
    uint16_t codePage = 0;
    size_t fieldInfoAt = 0;
};

// The header bytes as far as headerSize says, with the parts every kind of file shares.
CommonHeader ReadCommon(const ParadoxBytes& file, const char* kind) {
    CommonHeader header;
    // Covers the fixed offsets up to kDirectionAt. The code page at 0x6A lies beyond this range,
    // so it is read only when the version says the extension exists.
    file.Require(0, kCommonHeaderEnd);
    header.fileType = file.U8(kFileTypeAt);
    header.version = file.U8(kVersionAt);
    if (header.version < 0x03 || header.version > kVersion7) {
        throw EParadoxFormat(Format("the %s has an unknown version (%u)", kind, header.version));
    }
    // Both counts are read as signed words, so the tests below must refuse negative values as well
    // as large ones before a count sizes a vector or enters an offset.
    header.fieldCount = file.I16(kFieldCountAt);
    header.keyFields = file.I16(kKeyFieldsAt);
    if (header.fieldCount <= 0 || header.fieldCount > 255) {
        throw EParadoxFormat(Format("the %s gives an impossible number of fields (%d)", kind, header.fieldCount));
    }
    // Users of the parsed table index its fields by key position, which is valid only while the
    // key count does not exceed the field count.
    if (header.keyFields < 0 || header.keyFields > header.fieldCount) {
        throw EParadoxFormat(
            Format("the %s gives %d key fields for %d fields", kind, header.keyFields, header.fieldCount));
    }
    const bool extended = header.version >= kFirstVersion4;
    header.fieldInfoAt = extended ? kExtendedHeaderEnd : kCommonHeaderEnd;
    header.codePage = extended ? file.U16(kCodePageAt) : 0;
    return header;
}

// headerSize bounds every later read: a file shorter than its header is cut.
std::string_view HeaderBytes(std::string_view bytes, const char* kind) {
    const ParadoxBytes file(bytes, kind);
    const uint16_t headerSize = file.U16(kHeaderSizeAt);
    if (headerSize < kCommonHeaderEnd) {
        throw EParadoxFormat(Format("the %s gives an impossible header size (%u)", kind, headerSize));
    }
    if (headerSize > bytes.size()) {
        throw EParadoxFormat(
            Format("the %s is cut short: its header takes %u bytes, the file has %zu", kind, headerSize, bytes.size()));
    }
    // Record data after the header is cut off here, so an offset that runs past the header fails
    // as out of range instead of picking up record bytes as names. The view still points into the
    // caller's buffer.
    return bytes.substr(0, headerSize);
}

size_t TableNameLength(uint8_t version) {
    // The name takes this fixed space however short its text is. The field names start right
    // behind it, so a wrong length would garble them all.
    return version >= kVersion7 ? 261 : 79;
}

std::vector<RawField> ReadFieldInfo(const ParadoxBytes& file, const CommonHeader& header) {
    std::vector<RawField> fields(header.fieldCount);
    for (int i = 0; i < header.fieldCount; ++i) {
        // Two bytes per field, type then size. With the extended header, the third field (i = 2)
        // has its type at 0x78 + 4 = 0x7C and its size at 0x7D.
        fields[i].typeCode = file.U8(header.fieldInfoAt + 2 * i);
        fields[i].size = file.U8(header.fieldInfoAt + 2 * i + 1);
    }
    return fields;
}

}  // namespace

TableHeader ParseTableHeader(std::string_view bytes) {
    const char* kind = "table header";
    const ParadoxBytes file(HeaderBytes(bytes, kind), kind);
    const CommonHeader common = ReadCommon(file, kind);
    if (common.fileType != 0 && common.fileType != 2) {
        throw EParadoxFormat(Format("the file is not a Paradox table (file type %u)", common.fileType));
    }
    TableHeader header;
    header.fields = ReadFieldInfo(file, common);
    header.keyFieldCount = common.keyFields;
    header.codePage = common.codePage;
    // The table name's pointer and one pointer per field name precede the table name.
    size_t at = common.fieldInfoAt + 2 * static_cast<size_t>(common.fieldCount) + 4 +
                4 * static_cast<size_t>(common.fieldCount) + TableNameLength(common.version);
    // The names follow each other in field order, and NextText moves the position past each one.
    // With three fields and version 0x0C the first name is at 120 + 6 + 4 + 12 + 261 = 403.
    for (RawField& field : header.fields) {
        field.name = file.NextText(at);
    }
    return header;
}

IndexHeader ParseIndexHeader(std::string_view bytes) {
    const char* kind = "index header";
    const ParadoxBytes file(HeaderBytes(bytes, kind), kind);
    const CommonHeader common = ReadCommon(file, kind);
    // The two groups are parsed alike and differ only in where the index name is taken from.
    const bool single = common.fileType == 3 || common.fileType == 5;
    const bool composite = common.fileType == 6 || common.fileType == 8;
    if (!single && !composite) {
        throw EParadoxFormat(Format("the file is not a secondary index (file type %u)", common.fileType));
    }
    // The key of an index file is the indexed fields followed by one more.
    const int indexed = common.keyFields - 1;
    // Three key fields mean two indexed fields. With none left, the front() call below would read
    // an empty vector.
    if (indexed < 1) {
        throw EParadoxFormat(Format("the index header gives %d key fields", common.keyFields));
    }
    // Index files keep no field-name pointers.
    const size_t nameAt = common.fieldInfoAt + 2 * static_cast<size_t>(common.fieldCount) + 4;
    IndexHeader header;
    header.codePage = common.codePage;
    const std::string tableName = file.FixedText(nameAt, TableNameLength(common.version));
    // Moves on by the full fixed length, not by the length of the text found in it.
    size_t at = nameAt + TableNameLength(common.version);
    for (int i = 0; i < indexed; ++i) {
        header.fields.push_back(file.NextText(at));
    }
    // A single-field index goes by its field's name, a composite one by the name in its header.
    header.name = single ? header.fields.front() : tableName;
    if (header.name.empty()) {
        throw EParadoxFormat("the index header holds no index name");
    }
    // Below version byte 0x0C the direction byte is not consulted, and the index counts as
    // ascending.
    header.descending = common.version >= kVersion7 && file.U8(kDirectionAt) == kDescending;
    return header;
}

std::vector<FieldCheck> ParseCheckFile(std::string_view bytes) {
    const ParadoxBytes file(bytes, "check file");
    constexpr size_t kCountAt = 0x02;
    constexpr size_t kFooterAt = 0x09;
    constexpr size_t kFirstCheck = 0x35;
    constexpr size_t kCheckSize = 0x1D;
    constexpr size_t kTableNameLength = 0x4F;
    constexpr size_t kLookupSize = 0x50;

    // The footer names every field and gives its type and size.
    const uint32_t footerAt = file.U32(kFooterAt);
    const uint16_t fieldCount = file.U16(footerAt);
    const size_t ordersAt = size_t{footerAt} + 6;
    const size_t typesAt = ordersAt + 2 * size_t{fieldCount};
    // Order words, type and size pairs, the table name, then the field names. A footer at 0x100
    // with three fields has orders at 0x106, types at 0x10C and names from 0x112 + 0x4F = 0x161.
    size_t at = typesAt + 2 * size_t{fieldCount} + kTableNameLength;
    struct FooterField {
        uint16_t order;
        uint8_t type;
        uint8_t size;
        std::string name;
    };
    std::vector<FooterField> footer(fieldCount);
    for (size_t i = 0; i < fieldCount; ++i) {
        footer[i].order = file.U16(ordersAt + 2 * i);
        footer[i].type = file.U8(typesAt + 2 * i);
        footer[i].size = file.U8(typesAt + 2 * i + 1);
        footer[i].name = file.NextText(at);
    }

    // The check records, each followed by the values its indicators announce.
    std::vector<FieldCheck> checks;
    const uint8_t count = file.U8(kCountAt);
    size_t record = kFirstCheck;
    for (int i = 0; i < count; ++i) {
        file.Require(record, kCheckSize);
        const uint8_t order = file.U8(record);
        // Matched by the stored order number, which need not equal the entry's position in the
        // footer.
        const auto field =
            std::find_if(footer.begin(), footer.end(), [order](const FooterField& f) { return f.order == order; });
        if (field == footer.end()) {
            throw EParadoxFormat(Format("the check file checks a field it does not list (%u)", order));
        }
        checks.push_back({field->name, file.U8(record + 0x08) != 0});
        // A BCD value takes 17 bytes whatever its size byte says.
        const size_t valueSize = field->type == 0x17 ? 17 : field->size;
        // The values themselves are skipped; only their total length matters, to find the next
        // record. A first record at 0x35 for a field of size 20, with the words at 0x04 and 0x0C
        // set, ends at 53 + 29 + 80 + 20 = 182.
        size_t next = record + kCheckSize;
        if (file.U32(record + 0x04) != 0) {
            next += kLookupSize;
        }
        for (size_t indicator : {0x0C, 0x10, 0x14}) {
            if (file.U32(record + indicator) != 0) {
                next += valueSize;
            }
        }
        // This part has its own length, given by the record's second byte, and does not depend on
        // the field's size.
        if (file.U32(record + 0x18) != 0) {
            next += file.U8(record + 0x01);
        }
        // Ending exactly at the footer is right for the last record; going past it means a length
        // was misread or the file is damaged.
        if (next > footerAt) {
            throw EParadoxFormat("the check records run into the check file's footer");
        }
        record = next;
    }
    return checks;
}

}  // namespace zentaro::paradox
