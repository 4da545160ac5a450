/*
 * Lets a template write a report file and tells in the log what came of it. Choosing a template
 * proposes an output file, the user may edit it, and PrepareRun hands the resolved path to the
 * "TextStream" object before the script starts. RunInto compares the output folder before and
 * after the run, so the log reports what is on disk and not what the script claims.
 */
#include "scripting/dialogs/ExecReport.h"

#include <algorithm>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "project/projekt/TProjekt.h"
#include "scripting/dialogs/ExecScriptView.h"
#include "scripting/objects/TTextStream.h"

namespace zentaro {

namespace {

// Strips spaces and tabs only; a text of nothing else gives an empty result.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The size check comes first because the subtraction would wrap around for a text shorter than the
// tail.
bool EndsWithIgnoringCase(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() &&
           cp1250::SameText(std::string_view(text).substr(text.size() - tail.size()), tail);
}

// 1023 gives "1023 bytes" and 1536 gives "1.5 KB"; larger sizes stay in KB.
std::string SizeText(uintmax_t bytes) {
    if (bytes < 1024) {
        return Format("%d bytes", static_cast<int>(bytes));
    }
    return Format("%.1f KB", static_cast<double>(bytes) / 1024.0);
}

}  // namespace

// Read may use folder_ here because the class declares folder_ before before_, so it is
// initialized first.
FolderSnapshot::FolderSnapshot(std::filesystem::path folder) : folder_(std::move(folder)), before_(Read(folder_)) {}

// Looks at the folder itself, not at its subfolders. The error codes keep a missing or unreadable
// folder from throwing; it then yields an empty map.
std::map<std::filesystem::path, FolderSnapshot::Stamp> FolderSnapshot::Read(const std::filesystem::path& folder) {
    std::map<std::filesystem::path, Stamp> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) {
            continue;
        }
        const auto time = it->last_write_time(fileError);
        const uintmax_t size = it->file_size(fileError);
        if (!fileError) {
            files.emplace(it->path().filename(), Stamp{time, size});
        }
    }
    return files;
}

// A file counts when its name is new or its time or size differs. Files deleted since the snapshot
// are not reported.
std::vector<std::filesystem::path> FolderSnapshot::Written() const {
    std::vector<std::filesystem::path> written;
    for (const auto& [name, stamp] : Read(folder_)) {
        const auto it = before_.find(name);
        if (it == before_.end() || !(it->second == stamp)) {
            written.push_back(folder_ / name);
        }
    }
    return written;
}

std::vector<std::string> ReportWrittenLines(const std::filesystem::path& output, const FolderSnapshot& before) {
    const std::vector<std::filesystem::path> written = before.Written();
    const std::string folder = output.parent_path().string();
    // Paths are compared as written, not resolved on disk, so the snapshot must have been taken of
    // output.parent_path() for the report to be found.
    const bool report = std::find(written.begin(), written.end(), output) != written.end();
    std::vector<std::string> lines;
    if (report) {
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(output, error);
        lines.push_back(Format(kReportWrittenMessage, output.string().c_str(), SizeText(error ? 0 : size).c_str()));
    } else {
        lines.push_back(Format(kReportNotWrittenMessage, output.string().c_str()));
    }
    // With three files written, the report among them, this is 2; without the report it is 3.
    const int more = static_cast<int>(written.size()) - (report ? 1 : 0);
    if (more > 0) {
        lines.push_back(Format(kReportMoreFilesMessage, more, folder.c_str()));
    }
    return lines;
}

// With the extensions ".html" and ".htm" and a template "Tables", "out/a.HTM" stays as it is,
// while "out" and "out/" both become "out/Tables.html".
std::string ProposedReportFile(const std::string& location, const std::string& templateName,
                               std::initializer_list<std::string_view> extensions,
                               const std::filesystem::path& modelFolder) {
    const std::string stored = Trimmed(location);
    const std::string name = templateName + std::string(extensions.size() > 0 ? *extensions.begin() : "");
    if (stored.empty()) {
        return modelFolder.empty() ? name : (modelFolder / name).string();
    }
    const size_t slash = stored.find_last_of("/\\");
    const std::string last = slash == std::string::npos ? stored : stored.substr(slash + 1);
    for (const std::string_view extension : extensions) {
        // The last part is empty when the location ends in a separator, which marks a folder.
        if (!last.empty() && EndsWithIgnoringCase(last, extension)) {
            return stored;
        }
    }
    const char end = stored.back();
    return end == '/' || end == '\\' ? stored + name : stored + "/" + name;
}

std::string ReportFolderOf(const std::string& file) {
    const size_t slash = file.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

ExecReport::ExecReport(Setup setup, ExecReportView& reportView)
    : ExecScript(std::move(setup)), reportView_(reportView) {}

// The view is not told the text, since it comes from there, but the run button depends on whether
// it is blank.
void ExecReport::SetOutputFile(std::string file) {
    outputFile_ = std::move(file);
    UpdateControls();
}

std::filesystem::path ExecReport::ModelFolder() const {
    if (Model() == nullptr || Model()->FileName.empty()) {
        return {};
    }
    return Model()->FileName.parent_path();
}

std::filesystem::path ExecReport::OutputPath() const {
    const std::string file = Trimmed(outputFile_);
    if (file.empty()) {
        return {};
    }
    const std::filesystem::path path(file);
    if (path.is_absolute()) {
        return path;
    }
    const std::filesystem::path folder = ModelFolder();
    return folder.empty() ? std::filesystem::path() : folder / path;
}

bool ExecReport::RunInto(const std::filesystem::path& output) {
    // Must be taken before Run, or the files of this run would count as old ones.
    const FolderSnapshot before(output.parent_path());
    const bool ran = Run();
    if (ran) {
        for (const std::string& line : ReportWrittenLines(output, before)) {
            View().AppendLogLine(line);
        }
    }
    return ran;
}

bool ExecReport::RunEnabled() const {
    return ExecScript::RunEnabled() && !Trimmed(outputFile_).empty();
}

void ExecReport::PrepareRun(bool definition) {
    ExecScript::PrepareRun(definition);
    if (definition) {
        return;
    }
    // The cast gives null when the dialog owns no "TextStream", and the run then goes on without a
    // file name.
    if (auto* stream = dynamic_cast<TTextStream*>(Owned("TextStream"))) {
        // A name the model's text cannot hold is not changed silently: the stream then asks for one.
        bool lossy = false;
        std::string name = cp1250::FromUtf8(OutputPath().string(), &lossy);
        stream->FileName = lossy ? std::string() : std::move(name);
    }
}

// The base call comes first because it settles the current template that the proposal is made for.
// A name the user typed is replaced, and the controls are updated again because the run button
// depends on the new name.
void ExecReport::TemplateChanged() {
    ExecScript::TemplateChanged();
    outputFile_ = CurrentTemplate() != nullptr ? DefaultOutputFile() : std::string();
    reportView_.ShowOutputFile(outputFile_);
    UpdateControls();
}

}  // namespace zentaro
