#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scripting/dialogs/ExecReport.h"
#include "scripting/reports/RtfPageSetup.h"

namespace zentaro {

class TZNAO_Rtf;

inline constexpr const char* kAbortRtfQuestion = "Generating RTF report !!!\r\nAbort generating process ?";
inline constexpr uint8_t kRtfReportCategory = 4;
inline constexpr uint8_t kRtfComparisonCategory = 9;

// The decisions of the RTF report dialogs: the report templates of one category, the "Rtf" object
// that the dialog owns with its page settings, and for a comparison the two models and their
// changes, named from the first pass on. Generate is the one run of a report: the page settings
// into "Rtf", the output file into "TextStream", the template's "Main", then the model keeps the
// report's folder.
class RtfReport : public ExecReport {
public:
    using NamedObject = std::pair<std::string, const TZNAO*>;

    struct Options {
        uint8_t category = kRtfReportCategory;
        std::vector<PaperFormat> papers;
        bool inches = false;
        // Named after "Rtf" ("OldModel", "NewModel", "Changes").
        std::vector<NamedObject> extraObjects;
    };

    RtfReport(Setup setup, ExecReportView& reportView, Options options);
    ~RtfReport() override;

    RtfPageSetup& Page() { return page_; }
    TZNAO_Rtf& Rtf() { return *rtf_; }
    bool Generate() override;

protected:
    bool AcceptTemplate(const TTemplate& candidate) override;
    void RegisterScriptObjects(ScriptObjects& objects) override;
    void PrepareRun(bool definition) override;
    void RunWithoutScript() override {}
    std::string DefaultOutputFile() override;
    const char* AbortQuestion() const override { return kAbortRtfQuestion; }

private:
    std::unique_ptr<TZNAO_Rtf> rtf_;
    RtfPageSetup page_;
    uint8_t category_;
    std::vector<NamedObject> extraObjects_;
};

}  // namespace zentaro
