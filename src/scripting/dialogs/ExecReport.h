#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "scripting/dialogs/ExecScript.h"

namespace zentaro {

// What the report dialogs' decisions need of their window beyond the script dialog's.
class ExecReportView {
public:
    virtual ~ExecReportView() = default;
    // The output file field shows this (UTF-8).
    virtual void ShowOutputFile(const std::string& file) = 0;
};

// The file a report dialog proposes for a template: a stored location whose last part ends in
// one of the extensions (in any case) is a file and stays; any other location is a folder that
// gets the template's name with the first extension; without a location the name goes into the
// model's folder, or stays bare when the model has none. Texts are UTF-8; extensions with their dot.
std::string ProposedReportFile(const std::string& location, const std::string& templateName,
                               std::initializer_list<std::string_view> extensions,
                               const std::filesystem::path& modelFolder);

// The folder part of a file name with its separator ("/" or "\"); empty when it has none.
std::string ReportFolderOf(const std::string& file);

// The log's lines after a report's run: the file with its size, and the further files written beside it.
inline constexpr const char* kReportWrittenMessage = "The report was written to %s (%s).";
inline constexpr const char* kReportMoreFilesMessage = "%d more files were written to %s.";
inline constexpr const char* kReportNotWrittenMessage = "The report template wrote nothing to %s.";

// The regular files of a folder with their times and sizes, to tell afterwards which a run wrote.
class FolderSnapshot {
public:
    explicit FolderSnapshot(std::filesystem::path folder);
    // The files made or changed since, by name.
    std::vector<std::filesystem::path> Written() const;

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    static std::map<std::filesystem::path, Stamp> Read(const std::filesystem::path& folder);

    std::filesystem::path folder_;
    std::map<std::filesystem::path, Stamp> before_;
};

// What a report's run wrote, as lines for its log (UTF-8): output is the report's file.
std::vector<std::string> ReportWrittenLines(const std::filesystem::path& output, const FolderSnapshot& before);

// The decisions of the dialogs that write a report file from a template: the output file, its
// proposal for each template and its hand-over to "TextStream" before the run.
class ExecReport : public ExecScript {
public:
    ExecReport(Setup setup, ExecReportView& reportView);

    const std::string& OutputFile() const { return outputFile_; }
    // The user edited the field.
    void SetOutputFile(std::string file);
    // The file the run writes: a relative name resolves against the model's folder; empty when
    // it is relative and the model has no folder (the window asks for a file first).
    std::filesystem::path OutputPath() const;
    // The model's folder; empty without a model or before its first save.
    std::filesystem::path ModelFolder() const;

    // The output field, its chooser and "View": with versions and no run going on.
    bool FileEnabled() const { return LanguagesEnabled(); }
    // Run also wants an output file.
    bool RunEnabled() const override;
    // The report's one run into the output file; false when nothing ran.
    virtual bool Generate() = 0;

protected:
    // The run into the output file, then the log says what it wrote.
    bool RunInto(const std::filesystem::path& output);
    // The file proposed for the chosen template.
    virtual std::string DefaultOutputFile() { return {}; }
    void PrepareRun(bool definition) override;
    void TemplateChanged() override;

private:
    ExecReportView& reportView_;
    std::string outputFile_;
};

}  // namespace zentaro
