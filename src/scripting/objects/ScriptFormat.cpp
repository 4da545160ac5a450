/*
 * Fills text arguments into a pattern in a single pass, copying plain characters and parsing each
 * placeholder as it is met. A running argument position links the placeholders, and a placeholder
 * may reset it. Malformed input ends in an exception, so no partial text is returned.
 */
#include "scripting/objects/ScriptFormat.h"

#include <cctype>

#include "model/automation/ZNAO_Exception.h"

namespace zentaro {

namespace {

[[noreturn]] void RaiseFormatError(std::string_view pattern) {
    throw ZNAO_Exception("Format '" + std::string(pattern) + "' invalid or incompatible with argument");
}

// Digits at i as a number, advancing i; -1 when there are none.
int ReadNumber(std::string_view pattern, size_t& i) {
    int value = -1;
    while (i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i]))) {
        value = (value < 0 ? 0 : value * 10) + (pattern[i] - '0');
        // Checked after every digit, so the number cannot overflow an int however many digits
        // follow.
        if (value > 100000) {
            RaiseFormatError(pattern);
        }
        ++i;
    }
    return value;
}

}  // namespace

std::string FormatTexts(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        ++i;
        if (i < pattern.size() && pattern[i] == '%') {
            out += '%';
            continue;
        }
        // This number may be an index or a width; only a following colon tells. In "%5s" it stays
        // the width, in "%1:5s" it is the index and 5 is read later.
        int number = ReadNumber(pattern, i);
        if (i < pattern.size() && pattern[i] == ':') {
            // Later placeholders go on from here: "%1:s %s" takes arguments 1 and 2, counted from
            // 0.
            next = static_cast<size_t>(number < 0 ? 0 : number);
            ++i;
            number = -1;
        }
        bool left = false;
        if (number < 0 && i < pattern.size() && pattern[i] == '-') {
            left = true;
            ++i;
        }
        const int width = number >= 0 ? number : ReadNumber(pattern, i);
        int precision = -1;
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            precision = ReadNumber(pattern, i);
        }
        if (i >= pattern.size() || (pattern[i] != 's' && pattern[i] != 'S') || next >= args.size()) {
            RaiseFormatError(pattern);
        }
        std::string text = args[next++];
        // Cutting comes before padding: "%-5.2s" with "abc" gives "ab" and three spaces.
        if (precision >= 0 && text.size() > static_cast<size_t>(precision)) {
            text.resize(static_cast<size_t>(precision));
        }
        const size_t pad = width > 0 && text.size() < static_cast<size_t>(width) ? width - text.size() : 0;
        out += left ? text + std::string(pad, ' ') : std::string(pad, ' ') + text;
    }
    return out;
}

}  // namespace zentaro
