#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "project/files/TextFile.h"
#include "scripting/reports/ReportObjects.h"
#include "scripting/ui/dialogs/ReportWindowFixture.h"
#include "scripting/ui/dialogs/Tf_RepHtml.h"

// The HTML report dialog on the shipped templates and the shipped style root.
namespace zentaro {
namespace {

namespace fs = std::filesystem;

class ShippedHtmlReportWindowTest : public testing::ReportWindowFixture {
protected:
    fs::path StyleRoot() const { return HtmlStyleRoot(global->Settings, global->Folders()); }
};

TEST_F(ShippedHtmlReportWindowTest, TheDialogListsTheEntityListAndOffersTheShippedStyles) {
    ASSERT_EQ(StyleRoot(), testing::SourceData() / "styles");
    const fs::path out = root / "entities.htm";
    Tf_RepHtml dialog(*global, context, &model, StyleRoot());
    dialog.show();
    std::vector<std::string> styles;
    for (int i = 0; i < dialog.StyleList()->count(); ++i) {
        styles.push_back(dialog.StyleList()->itemText(i).toStdString());
    }
    EXPECT_EQ(styles, (std::vector<std::string>{"Sand", "Slate"}));

    const int entityList = dialog.Templates()->findText("Entity list (single page)");
    ASSERT_NE(entityList, -1);
    dialog.Templates()->setCurrentIndex(entityList);
    dialog.OutputFile()->setText(QString::fromStdString(out.string()));
    dialog.OutputFile()->textEdited(dialog.OutputFile()->text());
    dialog.RunButton()->click();
    ASSERT_TRUE(fs::exists(out)) << dialog.LogText();
    EXPECT_NE(ReadTextFile(out).find("<meta charset=\"utf-8\">"), std::string::npos);
    dialog.close();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(escaped.empty());
}

TEST_F(ShippedHtmlReportWindowTest, TheDialogsListTheShippedReportsAndBothReportTypes) {
    Tf_RepHtml report(*global, context, &model, StyleRoot());
    EXPECT_EQ(testing::ComboItems(*report.Templates()),
              (std::vector<std::string>{"Entity list (single page)", "Model report"}));
    EXPECT_EQ(testing::ComboItems(*report.ReportTypes()),
              (std::vector<std::string>{"Framed, styled (CSS)", "Framed, plain"}));
    TProjZmeny changes(prompt);
    changes.OldModel = &model;
    changes.NewModel = &model;
    Tf_RepHtml comparison(*global, context, ReportComparison{model, model, changes}, StyleRoot());
    EXPECT_EQ(testing::ComboItems(*comparison.Templates()), std::vector<std::string>{"Model comparison report"});
}

TEST_F(ShippedHtmlReportWindowTest, ThePicturesDecodeInTheSizesThePagesGiveThem) {
    struct Picture {
        const char* file;
        QSize size;
    };
    for (const char* folder : {"Sand", "Slate", "None"}) {
        for (const Picture& picture : {Picture{"logo.gif", {37, 38}}, Picture{"bullet.gif", {6, 6}}}) {
            const QImage image(QString::fromStdString((StyleRoot() / folder / picture.file).string()));
            EXPECT_FALSE(image.isNull()) << folder << "/" << picture.file;
            EXPECT_EQ(image.size(), picture.size) << folder << "/" << picture.file;
        }
    }
}

}  // namespace
}  // namespace zentaro
