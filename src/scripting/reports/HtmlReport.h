#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scripting/dialogs/ExecReport.h"
#include "scripting/reports/HtmlCssChoice.h"

namespace zentaro {

class THTMLReportTemplate;
class TZNAO_HTML;

inline constexpr const char* kAbortHtmlQuestion = "Generating HTML report !!!\r\nAbort generating process ?";
inline constexpr uint8_t kHtmlReportCategory = 3;
inline constexpr uint8_t kHtmlComparisonCategory = 8;

// What the HTML report dialogs' decisions need of their window beyond the report dialog's.
class HtmlReportView {
public:
    virtual ~HtmlReportView() = default;
    // The report type box (UTF-8 captions; -1: none selected).
    virtual void ShowReportTypes(const std::vector<std::string>& captions, int selected) = 0;
    // The style list, the radio buttons and their enabled states.
    virtual void ShowCssChoice(const HtmlCssChoice& choice) = 0;
};

// The decisions of the HTML report dialogs: the report templates of one category, the "HTML"
// object the dialog owns, the report types that the load-event templates declare, the CSS choice,
// and for a comparison the two models and the changes, named from the first pass on. A model's
// template without a script language is evaluated by the generator into the output file.
class HtmlReport : public ExecReport {
public:
    using NamedObject = std::pair<std::string, const TZNAO*>;

    struct Options {
        uint8_t category = kHtmlReportCategory;
        // The folder below which the styles lie; empty: none.
        std::filesystem::path styleRoot;
        // Named after "HTML" ("OldModel", "NewModel", "Changes").
        std::vector<NamedObject> extraObjects;
    };

    HtmlReport(Setup setup, ExecReportView& reportView, HtmlReportView& htmlView, Options options);
    ~HtmlReport() override;

    // The opening steps after Init: the report types, then the first style.
    void LoadReportTypes();
    void ChooseReportType(int item);
    int SelectedReportType() const { return reportType_; }
    void SetOthers(bool others);
    void ChooseStyle(int index);
    const HtmlCssChoice& Css() const { return css_; }
    TZNAO_HTML& Html() { return *html_; }

    // The run of the chosen template into the output file; then the model keeps that file.
    bool Generate() override;

protected:
    bool AcceptTemplate(const TTemplate& candidate) override;
    void RegisterScriptObjects(ScriptObjects& objects) override;
    void PrepareRun(bool definition) override;
    void RunWithoutScript() override;
    std::string DefaultOutputFile() override;
    const char* AbortQuestion() const override { return kAbortHtmlQuestion; }

private:
    // Scans the style folders while the list has none.
    void LoadStyles();
    void ShowCss() { htmlView_.ShowCssChoice(css_); }

    HtmlReportView& htmlView_;
    std::unique_ptr<TZNAO_HTML> html_;
    uint8_t category_;
    std::vector<NamedObject> extraObjects_;
    HtmlCssChoice css_;
    std::vector<THTMLReportTemplate*> reportTypes_;
    int reportType_ = -1;
};

}  // namespace zentaro
