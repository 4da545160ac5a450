#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scripting/reports/EntityListFixture.h"
#include "scripting/reports/HtmlReport.h"
#include "scripting/reports/ReportTemplateFixture.h"

namespace zentaro::testing {

inline constexpr const char* kStyledType = "Framed, styled (CSS)";
inline constexpr const char* kPlainType = "Framed, plain";

// Keeps the report types and the styles the dialog lists.
class RecordingHtmlView : public HtmlReportView {
public:
    void ShowReportTypes(const std::vector<std::string>& captions, int) override { types = captions; }
    void ShowCssChoice(const HtmlCssChoice& choice) override { styles = choice.Styles(); }

    std::vector<std::string> types;
    std::vector<std::string> styles;
};

// The shipped HTML report templates run through the HTML dialog's run, with the real engine and
// objects, on the report model and with the shipped styles.
struct HtmlTemplateFixture : ReportTemplateFixture {
    // On the report model unless another model of its program is given.
    std::unique_ptr<HtmlReport> HtmlDialog(uint8_t category, std::vector<HtmlReport::NamedObject> extra = {},
                                           TProjekt* model = nullptr) {
        model = model != nullptr ? model : &project.model;
        ExecScript::Setup setup{context,
                                view,
                                model,
                                ExecScriptTemplateSources(context, model),
                                kExecScriptLanguages,
                                settings.defaultlanguage};
        auto dialog = std::make_unique<HtmlReport>(std::move(setup), reportView, htmlView,
                                                   HtmlReport::Options{category, ShippedStyleRoot(), std::move(extra)});
        dialog->Init();
        dialog->LoadReportTypes();
        return dialog;
    }

    // Runs the template listed under that caption with the report type of that caption into
    // out/<stem>.htm; the report's first page, or an empty path with a failure.
    std::filesystem::path GenerateHtml(HtmlReport& dialog, const std::string& caption, const std::string& type,
                                       const std::filesystem::path& out, const std::string& stem = "report") {
        const std::vector<std::string>& captions = dialog.TemplateCaptions();
        const auto at = std::find(captions.begin(), captions.end(), caption);
        const auto typeAt = std::find(htmlView.types.begin(), htmlView.types.end(), type);
        if (at == captions.end() || typeAt == htmlView.types.end()) {
            ADD_FAILURE() << caption << " or " << type << " is not listed";
            return {};
        }
        dialog.ChooseTemplate(static_cast<int>(at - captions.begin()));
        dialog.ChooseReportType(static_cast<int>(typeAt - htmlView.types.begin()));
        std::filesystem::create_directories(out);
        const std::filesystem::path file = out / (stem + ".htm");
        dialog.SetOutputFile(file.string());
        view.log.clear();
        EXPECT_TRUE(dialog.Generate()) << JoinLines(view.log);
        EXPECT_TRUE(TemplateLog(view.log).empty()) << JoinLines(view.log);
        EXPECT_TRUE(Boxes().empty()) << Boxes().front();
        return std::filesystem::exists(file) ? file : std::filesystem::path();
    }
    std::filesystem::path GenerateHtml(const std::string& type, const std::filesystem::path& out) {
        return GenerateHtml(*HtmlDialog(kHtmlReportCategory), "Model report", type, out);
    }

    // The comparison report of the pair (see ComparePair) into out/report.htm.
    std::filesystem::path CompareHtml(bool changed, const std::string& type, const std::filesystem::path& out) {
        ComparePair(changed);
        auto dialog =
            HtmlDialog(kHtmlComparisonCategory,
                       {{"OldModel", &older->model}, {"NewModel", &project.model}, {"Changes", changes.get()}});
        return GenerateHtml(*dialog, "Model comparison report", type, out);
    }

    RecordingHtmlView htmlView;
};

// The texts of the files of a report folder (pictures and style sheets left out) by name.
inline std::map<std::string, std::string> ReportPages(const std::filesystem::path& folder) {
    std::map<std::string, std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".htm") {
            pages[entry.path().filename().string()] = ReadFile(entry.path());
        }
    }
    return pages;
}

}  // namespace zentaro::testing
