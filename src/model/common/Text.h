#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small text routines shared by the whole program. Texts are Windows-1250 bytes; "upper-casing"
// and "without regard to case" use the code page's case table (Cp1250.h).
namespace zentaro {

using StringList = std::vector<std::string>;

std::string TrimBlanks(std::string_view s);           // drops leading/trailing chars <= ' '
std::string_view TrimBlanksView(std::string_view s);  // the same part of s, copying nothing
bool SameTextTrim(std::string_view a, std::string_view b);
bool IsBlank(std::string_view s);
std::string TrimRightBlanks(std::string_view s);  // drops trailing 9, 10, 12, 13, 32
std::string RepeatStr(std::string_view s, int count);
std::string Spaces(int count);
std::string IndentLines(std::string_view s, int n);
std::string LeftStr(std::string_view s, int n);
std::string RightStr(std::string_view s, int n);
std::string IntToStrZeroPad(int64_t value, int width);
std::string BoolToYesNo(bool b);
int BoolToInt(bool b);
int32_t StrToIntSafe(std::string_view s);
// Strict decimal integer with optional sign and surrounding blanks; false when not one.
bool TryStrToInt(std::string_view s, int32_t& value);
// The same rule; raises EConvertError ("'%s' is not a valid integer value") when s is not one.
int32_t StrToInt(std::string_view s);
int32_t ValInt(std::string_view s);
std::string ReplaceTextAll(std::string_view s, std::string_view oldText, std::string_view newText);
std::string ReplaceTextPairs(std::string_view s, const StringList& pairs);
void SplitSemicolonList(std::string_view s, StringList& list);
std::string SqueezeChars(std::string_view s, std::string_view charSet, std::string_view replacement);
// Value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char c);
bool StringListsEqual(const StringList& a, const StringList& b);

// Text lists of model objects: each line followed by CR LF; splitting breaks at CR LF, CR or LF
// and a final line break adds no empty line.
std::string JoinLines(const StringList& lines);
// The lines as one text: joined by CR LF, its last line keeping its trailing blanks; where blank
// lines end it, they go with the trailing blanks before them.
std::string JoinedText(const StringList& lines);
StringList SplitLines(std::string_view text);
// A text taken as it is (read from a database, set by a script) as a text list: split
// only at CR LF, so that a line keeps its own lone CR or LF; a final CR LF adds no empty line.
// JoinLines gives the text back, ended by a CR LF where it had none.
StringList SplitCrLfLines(std::string_view text);
// Whether the text holds a CR or LF: two memchr, far quicker than a loop on long texts.
bool HasLineBreak(std::string_view text);
// The length of the text's longest start without a CR, an LF or a byte above 127: what passes
// every line-break and code-page conversion as it is. Eight bytes at a time.
size_t PlainAsciiPrefix(std::string_view text);
// Whether the text holds a byte below 32 or 127 (a zero byte, a line break, a tab ...): no name
// holds one.
bool HasControlCharacter(std::string_view text);
// The text without its zero bytes, which no model file keeps (a binary file ends a text at the
// first, an XML file's readers leave one out): the text itself, or the copy made into kept.
std::string_view WithoutZeroBytes(std::string_view text, std::string& kept);
// The text for a message: each byte below 32 or 127 written as a C escape (\0, \n, \x1F), so
// that a zero byte does not end the message and a line break does not split it; past maxLength
// bytes cut and ended with "...".
std::string ShownText(std::string_view text, size_t maxLength = 60);

// One pass over the text: each run of characters that are neither a line break nor marked by
// `stops` goes to `run` (possibly empty), each line break (CR LF, a lone CR or a lone LF) to
// `lineBreak` as one call, and each marked character to `stopped`, all in the text's order.
template <typename Stops, typename Run, typename Stopped, typename Break>
void ScanLineBreaks(std::string_view text, Stops stops, Run run, Stopped stopped, Break lineBreak) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool isBreak = c == '\r' || c == '\n';
        if (!isBreak && !stops(c)) {
            continue;
        }
        run(text.substr(start, i - start));
        if (isBreak) {
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
            lineBreak();
        } else {
            stopped(c);
        }
        start = i + 1;
    }
    run(text.substr(start));
}

// The same with line breaks alone.
template <typename Run, typename Break>
void ScanLineBreaks(std::string_view text, Run run, Break lineBreak) {
    ScanLineBreaks(
        text, [](char) { return false; }, run, [](char) {}, lineBreak);
}

// printf-style formatting for the program's own fixed patterns only, never for user text.
std::string Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* pattern, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace zentaro
