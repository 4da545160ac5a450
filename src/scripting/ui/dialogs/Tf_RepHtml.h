#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scripting/reports/HtmlReport.h"
#include "scripting/ui/dialogs/Tf_ExecReport.h"

class QRadioButton;

namespace zentaro {

// The HTML report dialog of a model ("Generate HTML report"), or of a comparison ("Generate model
// comparison HTML report"): the report dialog's window with the report type and the CSS choice.
// Each remembers its last template.
class Tf_RepHtml : public Tf_ExecReport, protected HtmlReportView {
    Q_OBJECT

public:
    // A model's report; styleRoot: the folder below which the styles lie.
    Tf_RepHtml(TGlobal& program, ScriptingContext& context, TProjekt* model, const std::filesystem::path& styleRoot);
    // A comparison's report, on the new model.
    Tf_RepHtml(TGlobal& program, ScriptingContext& context, const ReportComparison& comparison,
               const std::filesystem::path& styleRoot);

    HtmlReport& Html() const { return *html_; }
    QComboBox* ReportTypes() const { return types_; }
    QRadioButton* DefaultStyleButton() const { return implicit_; }
    QRadioButton* OtherStyleButton() const { return other_; }
    QComboBox* StyleList() const { return styles_; }

protected:
    void ShowReportTypes(const std::vector<std::string>& captions, int selected) override;
    void ShowCssChoice(const HtmlCssChoice& choice) override;

private:
    Tf_RepHtml(TGlobal& program, ScriptingContext& context, TProjekt* model, const std::filesystem::path& styleRoot,
               const ReportComparison* comparison);
    void BuildControls();

    HtmlReport* html_ = nullptr;
    QComboBox* types_ = nullptr;
    QRadioButton* implicit_ = nullptr;
    QRadioButton* other_ = nullptr;
    QComboBox* styles_ = nullptr;
};

// Fills the HTML report entries of the model window, the templates editor and the comparison
// dialog; the styles lie below styleRoot() as it stands at each opening.
void InstallHtmlReports(TGlobal& program, ScriptingContext& context, std::function<std::filesystem::path()> styleRoot);

}  // namespace zentaro
