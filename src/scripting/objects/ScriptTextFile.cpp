#include "scripting/objects/ScriptTextFile.h"

#include <system_error>

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Cp1250.h"
#include "project/files/AtomicFile.h"
#include "project/files/TextFile.h"
#include "project/files/TextFileCodec.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

std::string ScriptText(const fs::path& path) {
    return cp1250::FromUtf8(path.string());
}

// The line in UTF-8 and CR LF. With breaksAsCrLf every line break inside it (CR LF, a lone CR or
// LF) is written as CR LF too, which is what splitting the joined text into lines again would give.
void AppendUtf8Line(std::string& utf8, std::string_view line, bool breaksAsCrLf) {
    const size_t plain = PlainAsciiPrefix(line);
    utf8.append(line.substr(0, plain));
    const std::string_view rest = line.substr(plain);
    const auto appendRun = [&utf8](std::string_view run) { cp1250::AppendUtf8Of(utf8, run); };
    const auto appendBreak = [&utf8] { utf8 += "\r\n"; };
    if (breaksAsCrLf && HasLineBreak(rest)) {
        ScanLineBreaks(rest, appendRun, appendBreak);
    } else {
        appendRun(rest);
    }
    appendBreak();
}

// Raises the script's error for a missing folder unless the script asked for the folders.
void PrepareFolder(const fs::path& file, bool forceDirectories) {
    const fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        if (!forceDirectories) {
            throw ZNAO_Exception(Format("Unable to save file \"%s\": the folder \"%s\" does not exist",
                                        ScriptText(file).c_str(), ScriptText(folder).c_str()));
        }
        fs::create_directories(folder, ec);
    }
}

// Bytes gathered before they go into the stream.
constexpr size_t kWriterChunk = 64 * 1024;

// A file error as the script's error, in the scripts' text.
[[noreturn]] void RaiseFileError(const EFileError& error) {
    throw ZNAO_Exception(cp1250::FromUtf8(error.what()));
}

}  // namespace

void AppendToLastLine(StringList& lines, std::string_view text) {
    if (lines.empty()) {
        lines.emplace_back(text);
    } else {
        lines.back() += text;
    }
}

void AppendAsLines(StringList& lines, std::string_view text) {
    // Only the last line can hold line breaks (AppendToLastLine puts them there); the text form
    // splits it.
    if (!lines.empty() && lines.back().find_first_of("\r\n") != std::string::npos) {
        StringList last = SplitLines(lines.back() + "\r\n");
        lines.pop_back();
        lines.insert(lines.end(), last.begin(), last.end());
    }
    StringList added = SplitLines(text);
    lines.insert(lines.end(), added.begin(), added.end());
}

StringList LoadScriptTextFile(const fs::path& file) {
    try {
        return SplitLines(cp1250::FromUtf8(LoadTextFile(file).utf8));
    } catch (const EFileError& error) {
        RaiseFileError(error);
    }
}

void SaveScriptTextFile(const fs::path& file, const StringList& lines, bool forceDirectories, bool breaksAsCrLf) {
    // Written as it is converted: a report's text passes through here whole and is not held twice.
    SaveScriptTextFile(file, forceDirectories, [&](ScriptTextWriter& writer) {
        for (const std::string_view line : lines) {
            writer.Line(line, breaksAsCrLf);
        }
    });
}

void ScriptTextWriter::Line(std::string_view line, bool breaksAsCrLf) {
    if (!out_) {
        return;  // a write failed: the save reports it, the rest need not be converted
    }
    AppendUtf8Line(buffer_, line, breaksAsCrLf);
    if (buffer_.size() >= kWriterChunk) {
        Flush();
    }
}

void ScriptTextWriter::Text(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // The last line break only ends the last line.
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    } else if (text.back() == '\r' || text.back() == '\n') {
        text.remove_suffix(1);
    }
    Line(text, true);
}

void ScriptTextWriter::Flush() {
    if (out_) {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    }
    buffer_.clear();
}

void SaveScriptTextFile(const fs::path& file, bool forceDirectories,
                        const std::function<void(ScriptTextWriter&)>& write) {
    PrepareFolder(file, forceDirectories);
    try {
        AtomicSaveOptions options;
        options.dropWrittenPages = true;
        SaveStreamAtomically(
            file,
            [&write](std::ostream& out) {
                ScriptTextWriter writer(out);
                write(writer);
                writer.Flush();
            },
            options);
    } catch (const EFileError& error) {
        RaiseFileError(error);
    }
}

}  // namespace zentaro
