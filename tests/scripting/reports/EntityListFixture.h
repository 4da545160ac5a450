#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scripting/reports/HtmlReport.h"
#include "scripting/reports/ReportTemplateFixture.h"
#include "support/SourceFolder.h"

namespace zentaro::testing {

// The styles of the source tree's data folder, the program's default style root.
inline std::filesystem::path ShippedStyleRoot() {
    return SourceFolder() / "data" / "styles";
}

class NoHtmlView : public HtmlReportView {
public:
    void ShowReportTypes(const std::vector<std::string>&, int) override {}
    void ShowCssChoice(const HtmlCssChoice&) override {}
};

inline constexpr const char* kEntityListCaption = "Entity list (single page)";

// The HTML report dialog's run on the report model with the shipped templates and styles.
struct EntityListFixture : ReportTemplateFixture {
    std::unique_ptr<HtmlReport> HtmlDialog() {
        ExecScript::Setup setup{context,
                                view,
                                &project.model,
                                ExecScriptTemplateSources(context, &project.model),
                                kExecScriptLanguages,
                                settings.defaultlanguage};
        HtmlReport::Options options;
        options.styleRoot = ShippedStyleRoot();
        auto dialog = std::make_unique<HtmlReport>(std::move(setup), reportView, htmlView, std::move(options));
        dialog->Init();
        dialog->LoadReportTypes();
        return dialog;
    }

    // Runs the generator's entity list into file; the page written, or a failure with the log.
    std::string EntityList(const std::filesystem::path& file) {
        auto dialog = HtmlDialog();
        const std::vector<std::string>& captions = dialog->TemplateCaptions();
        const auto at = std::find(captions.begin(), captions.end(), kEntityListCaption);
        if (at == captions.end()) {
            ADD_FAILURE() << kEntityListCaption << " is not listed";
            return {};
        }
        dialog->ChooseTemplate(static_cast<int>(at - captions.begin()));
        dialog->SetOutputFile(file.string());
        view.log.clear();
        EXPECT_TRUE(dialog->Generate());
        EXPECT_TRUE(TemplateLog(view.log).empty()) << JoinLines(view.log);
        EXPECT_TRUE(Boxes().empty()) << Boxes().front();
        return std::filesystem::exists(file) ? ReadTextFile(file) : std::string();
    }
    std::string EntityList() { return EntityList(folder / "entities.htm"); }

    NoHtmlView htmlView;
};

}  // namespace zentaro::testing
