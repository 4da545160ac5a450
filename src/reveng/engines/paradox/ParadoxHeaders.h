#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro::paradox {

// A file whose bytes do not form what its kind must hold; the reason only, without the file.
class EParadoxFormat : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RawField {
    std::string name;  // the file's own code page
    uint8_t typeCode = 0;
    uint8_t size = 0;
};

// The header of a table file (.db).
struct TableHeader {
    std::vector<RawField> fields;
    int keyFieldCount = 0;
    uint16_t codePage = 0;  // 0 when the file does not record it
};

// The header of a secondary-index file (.Xnn or .XGn).
struct IndexHeader {
    std::string name;  // the file's own code page
    std::vector<std::string> fields;
    bool descending = false;
    uint16_t codePage = 0;
};

// One check record of a .VAL file, by the name its footer gives the field.
struct FieldCheck {
    std::string fieldName;  // the file's own code page
    bool required = false;
};

// Every offset, count and size is checked against the bytes given; EParadoxFormat otherwise.
TableHeader ParseTableHeader(std::string_view bytes);
IndexHeader ParseIndexHeader(std::string_view bytes);
std::vector<FieldCheck> ParseCheckFile(std::string_view bytes);

}  // namespace zentaro::paradox
