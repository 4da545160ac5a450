#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zentaro {

// The name a database makes of a table's name, its columns' names joined and a label
// ("<table>_<columns>_<label>", "<table>_<label>" without columns) where it keeps names to a
// number of UTF-8 bytes: while the name would pass them, the longer of the table's and the columns'
// part loses a byte, each part then cut at a whole character. Texts in Windows-1250.
std::string ShortenedName(std::string_view table, std::string_view columns, std::string_view label, size_t limit);

}  // namespace zentaro
