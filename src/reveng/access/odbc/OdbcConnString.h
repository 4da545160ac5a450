#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentaro::access {

// "key=value" for an ODBC connection string; a value holding ';', '{', '}' or a blank (or
// starting with one) is braced, with '}' doubled, so it stays one attribute.
std::string OdbcAttribute(std::string_view key, std::string_view value);

// One attribute of a connection string as the driver manager reads it.
struct OdbcConnAttribute {
    std::string key;      // trimmed; empty for a part without '='
    std::string value;    // braces taken off and "}}" made one brace
    std::string written;  // the part as it stands in the text, with its ';'
};

// The attributes in order: a value that starts with '{' (blanks before it allowed) runs to its
// closing brace, so ';' and '=' inside it belong to it and "}}" stands for one brace; an unclosed
// brace takes the rest of the text. Other values run to the next ';'.
std::vector<OdbcConnAttribute> ParseOdbcConnString(std::string_view text);

// PWD or Password, in any letter case.
bool IsPasswordAttribute(std::string_view key);

// A password taken out of a connection string: its key ("PWD" or "Password") and its value.
struct TakenPassword {
    std::string key;
    std::string value;
};

// The connection string without any password attribute; the passwords taken land in `taken`
// (when given) in their order, every one (the driver reads the first of each key, but a string
// put together again must be the one the user wrote).
std::string WithoutPasswordAttributes(std::string_view text, std::vector<TakenPassword>* taken = nullptr);

}  // namespace zentaro::access
