#pragma once

#include <filesystem>
#include <string>

#include "diagram/print/PrintPreviewLogic.h"
#include "diagram/qt/QtTextMetrics.h"
#include "shell/forms/TForm_predek.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zentaro {

class PrintEnvironment;
class TGlobal;
class TMvpanel;
class tgraphcontext;

// "Print": previews the diagram one page at a time, prints the shown page or all pages, switches
// colour printing and opens the printer setup.
class Tf_tisk : public TForm_predek {
    Q_OBJECT

public:
    // The pages are titled with the name of the model's file.
    Tf_tisk(TGlobal& global, PrintEnvironment& printing, tgraphcontext& context, const std::filesystem::path& file,
            QWidget* owner = nullptr);

    // The range over the diagram; page 1 shown.
    void ComputePages();
    void ShowPage();
    // A page number, or kAllPages. False when the job failed (the user was told).
    bool Print(int32_t page);
    // The preview in the paper's proportions.
    void FitPreview();

    const PrintPreviewLogic& Logic() const { return logic_; }
    QLabel& PageLabel() const { return *pageLabel_; }
    TMvpanel& Preview() const { return *preview_; }
    QCheckBox& ColorBox() const { return *colorBox_; }
    QPushButton& PrevButton() const { return *prevButton_; }
    QPushButton& NextButton() const { return *nextButton_; }
    QPushButton& PrintPageButton() const { return *printPageButton_; }
    QPushButton& PrintAllButton() const { return *printAllButton_; }
    QPushButton& SetupButton() const { return *setupButton_; }

private:
    void PrintWithDialog(int32_t page);
    void SetUp();
    void PaintPreview(QPainter& painter);

    TGlobal& global_;
    PrintEnvironment& printing_;
    tgraphcontext& context_;
    std::filesystem::path file_;
    std::string title_;
    PrintPreviewLogic logic_;
    QtTextMetrics metrics_;
    bool printingNow_ = false;

    QLabel* pageLabel_;
    QWidget* previewArea_;
    QFrame* shadow_;
    TMvpanel* preview_;
    QCheckBox* colorBox_;
    QPushButton* prevButton_;
    QPushButton* nextButton_;
    QPushButton* printPageButton_;
    QPushButton* printAllButton_;
    QPushButton* setupButton_;
    QAction* prevAction_;
    QAction* nextAction_;
    QAction* printPageAction_;
    QAction* printAllAction_;
    QAction* setupAction_;
};

}  // namespace zentaro
