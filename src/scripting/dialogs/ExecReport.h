#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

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
    // The file proposed for the chosen template.
    virtual std::string DefaultOutputFile() { return {}; }
    void PrepareRun(bool definition) override;
    void TemplateChanged() override;

private:
    ExecReportView& reportView_;
    std::string outputFile_;
};

}  // namespace zentaro
