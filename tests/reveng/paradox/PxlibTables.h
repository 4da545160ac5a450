#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zentaro::testing {

// A field as the independent writer takes it: its type code, its size byte and, for BCD, the
// number of decimals.
struct PxlibField {
    std::string name;  // bytes of the table's code page
    char type;
    int length;
    int decimals = 0;
};

// Writes an empty table with the independent Paradox writer.
void WritePxlibTable(const std::filesystem::path& file, const std::vector<PxlibField>& fields, int keyFields,
                     int codePage);

// A table of every field type, keyed by its first two fields, in code page 852; and the table the
// transcribed check and index files belong to.
void WriteKindsTable(const std::filesystem::path& file);
void WriteOrdersTable(const std::filesystem::path& file);

}  // namespace zentaro::testing
