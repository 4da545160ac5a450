#include <algorithm>
#include <utility>

#include "generator/engine/TextBuilder.h"
#include "generator/engine/Tgenerator.h"
#include "model/common/Ascii.h"
#include "model/common/CalcError.h"
#include "model/common/SqlLineBreaks.h"

namespace zentaro {

namespace {

bool IsMacroNameChar(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_';
}

// A line that is one macro call takes the macro's text without a copy.
void AppendLinePiece(std::string& out, std::string&& piece) {
    if (out.empty()) {
        out = std::move(piece);
    } else {
        out += piece;
    }
}

}  // namespace

std::string Tgenerator::ExpandTemplateLines(const StringList& lines) {
    const int savedLine = currentLine_;
    TextBuilder out;
    bool skip = false;
    try {
        for (size_t i = 0; i < lines.size(); ++i) {
            currentLine_ = static_cast<int>(i) + 1;
            bool isCondition = false;
            std::string text = ExpandLineText(lines[i], skip, isCondition);
            if (!skip && !isCondition) {
                out.Append(std::move(text));
                out.Append(std::string_view("\r"));
            }
        }
    } catch (...) {
        currentLine_ = savedLine;
        throw;
    }
    currentLine_ = savedLine;
    return out.Take();
}

std::string Tgenerator::ExpandLine(std::string_view line, bool& skip) {
    bool isCondition = false;
    return ExpandLineText(line, skip, isCondition);
}

std::string Tgenerator::ExpandSingleLine(std::string_view line) {
    bool skip = false;
    return ExpandLine(line, skip);
}

std::string Tgenerator::LineError(const char* pattern) const {
    return Format(pattern, currentLine_);
}

// A condition line switches the following lines and gives no text of its own.
std::string Tgenerator::ExpandLineText(std::string_view line, bool& skip, bool& isCondition) {
    if (!line.empty() && line[0] == '{') {
        isCondition = true;
        const size_t close = line.find('}');
        if (close == std::string_view::npos) {
            throw ECalcError(LineError("Missing \"}\" in line %d"));
        }
        skip = !EvaluateCondition(line.substr(1, close - 1));
        return {};
    }
    if (skip) {
        return {};
    }
    std::string out;
    for (size_t pos = 0; pos < line.size();) {
        const char c = line[pos];
        if (c == '%') {
            const size_t close = line.find('%', pos + 1);
            const std::string_view expression =
                line.substr(pos + 1, close == std::string_view::npos ? close : close - pos - 1);
            out += EvaluateToText(expression);
            if (close == std::string_view::npos) {
                throw ECalcError("Variable \"" + std::string(expression) + "\" is missing %");
            }
            pos = close + 1;
        } else if (c == '@') {
            // The macro's later lines start at the column of the "@".
            const int column = static_cast<int>(pos);
            std::string text = ExpandMacroCall(line, pos);
            if (column > 0) {
                text = sqlLexicon_ ? IndentSqlLines(text, column, *sqlLexicon_) : IndentLines(text, column);
            }
            AppendLinePiece(out, std::move(text));
        } else if (c == '{') {
            // A brace group inside a line: evaluated for what it does, never written.
            const size_t close = line.find('}', pos + 1);
            if (close == std::string_view::npos) {
                throw ECalcError(LineError("Missing \"}\" in line %d"));
            }
            EvaluateCondition(line.substr(pos + 1, close - pos - 1));
            pos = close + 1;
        } else {
            const size_t next = std::min(line.find_first_of("%@{", pos), line.size());
            out.append(line.substr(pos, next - pos));
            pos = next;
        }
    }
    return out;
}

// From the "@" to the bracket that closes the call (double quotes hide brackets); pos moves past it.
std::string Tgenerator::ExpandMacroCall(std::string_view line, size_t& pos) {
    const size_t nameStart = pos + 1;
    size_t i = nameStart;
    while (i < line.size() && IsMacroNameChar(line[i])) {
        ++i;
    }
    if (i >= line.size() || line[i] != '(') {
        throw ECalcError(LineError("Macro name and \"(\" expected after \"@\" in line %d"));
    }
    int depth = 0;
    bool quoted = false;
    for (; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && line[i] == '(') {
            ++depth;
        } else if (!quoted && line[i] == ')' && --depth == 0) {
            pos = i + 1;
            return EvaluateToText(line.substr(nameStart, i + 1 - nameStart));
        }
    }
    throw ECalcError("Uncomplete macro");
}

}  // namespace zentaro
