#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/common/Text.h"
#include "reveng/access/TextBridge.h"

namespace zentaro::paradox {

// A Paradox table file that cannot be read; the message names the file.
class EParadoxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One field as the table header records it: the type code of the file format and its size byte
// (characters for Alpha, decimals for BCD, the bytes kept in the record for the others).
struct ParadoxField {
    std::string name;  // model text (through the run's TextBridge)
    uint8_t typeCode = 0;
    uint8_t size = 0;
    bool required = false;
};

// A secondary index; what the files do not record (unique) reads as false.
struct ParadoxIndex {
    std::string name;
    StringList fields;  // as the index file writes them
    bool unique = false;
    bool descending = false;
};

// What reverse engineering needs of one table: its fields in order, the number of leading fields
// that form the primary key, and its secondary indexes.
struct ParadoxTable {
    std::vector<ParadoxField> fields;
    int keyFieldCount = 0;
    std::vector<ParadoxIndex> indexes;
};

// Reads the table file (*.db) with its check file (.VAL) and its secondary-index files (.Xnn,
// .XGn) from the same directory, whose names match without regard to case. The names, in the
// table's DOS or Windows code page, become model text through `names`: those Windows-1250 cannot
// hold in a spelled form that it records.
ParadoxTable ReadParadoxTable(const std::filesystem::path& tableFile, access::TextBridge& names);

}  // namespace zentaro::paradox
