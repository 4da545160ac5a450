#include "shell/design/Tf_tisk.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/print/PrintRun.h"
#include "diagram/qt/QPainterCanvas.h"
#include "diagram/qt/TMvpanel.h"
#include "project/settings/TGlobal.h"
#include "shell/design/PrintEnvironment.h"

namespace zentaro {

namespace {

constexpr int kPreviewWidth = 300;
constexpr int kShadowOffset = 7;

QPushButton* AddButton(QVBoxLayout& column, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    column.addWidget(button);
    return button;
}

}  // namespace

Tf_tisk::Tf_tisk(TGlobal& global, PrintEnvironment& printing, tgraphcontext& context,
                 const std::filesystem::path& file, QWidget* owner)
    : TForm_predek(global.Settings, owner),
      global_(global),
      printing_(printing),
      context_(context),
      file_(file),
      title_(file.filename().string()),
      logic_(context, global.Settings, printing.HasPrinters()) {
    setWindowTitle("Print");
    auto* outer = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);
    QMenu* menu = menuBar->addMenu("Print");
    prevAction_ = menu->addAction("Previous Page");
    nextAction_ = menu->addAction("Next Page");
    printPageAction_ = menu->addAction("Print Page");
    printAllAction_ = menu->addAction("Print All");
    setupAction_ = menu->addAction("Printer setup");
    menu->addSeparator();
    QAction* exitAction = menu->addAction("Exit");

    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    auto* previewColumn = new QVBoxLayout;
    row->addLayout(previewColumn);
    pageLabel_ = new QLabel;
    previewColumn->addWidget(pageLabel_);
    previewArea_ = new QWidget;
    shadow_ = new QFrame(previewArea_);
    shadow_->setAutoFillBackground(true);
    shadow_->setPalette(QPalette(Qt::black));
    preview_ = new TMvpanel(previewArea_);
    preview_->setAutoFillBackground(true);
    preview_->setPalette(QPalette(Qt::white));
    preview_->OnPanelPaint = [this](TMvpanel&, QPainter& painter) { PaintPreview(painter); };
    previewColumn->addWidget(previewArea_);
    previewColumn->addStretch();

    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    colorBox_ = new QCheckBox("Color Printing");
    buttons->addWidget(colorBox_);
    prevButton_ = AddButton(*buttons, "Prev. Page");
    nextButton_ = AddButton(*buttons, "Next Page");
    printPageButton_ = AddButton(*buttons, "Print Page");
    printAllButton_ = AddButton(*buttons, "Print All");
    setupButton_ = AddButton(*buttons, "Printer setup");
    buttons->addStretch();
    QPushButton* exitButton = AddButton(*buttons, "Exit");

    const auto previous = [this] {
        logic_.PreviousPage();
        ShowPage();
    };
    const auto next = [this] {
        logic_.NextPage();
        ShowPage();
    };
    const auto printPage = [this] { PrintWithDialog(logic_.PageNumber()); };
    const auto printAll = [this] { PrintWithDialog(kAllPages); };
    const auto setUp = [this] { SetUp(); };
    connect(prevButton_, &QPushButton::clicked, this, previous);
    connect(prevAction_, &QAction::triggered, this, previous);
    connect(nextButton_, &QPushButton::clicked, this, next);
    connect(nextAction_, &QAction::triggered, this, next);
    connect(printPageButton_, &QPushButton::clicked, this, printPage);
    connect(printPageAction_, &QAction::triggered, this, printPage);
    connect(printAllButton_, &QPushButton::clicked, this, printAll);
    connect(printAllAction_, &QAction::triggered, this, printAll);
    connect(setupButton_, &QPushButton::clicked, this, setUp);
    connect(setupAction_, &QAction::triggered, this, setUp);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(exitAction, &QAction::triggered, this, &QDialog::reject);
    connect(colorBox_, &QCheckBox::toggled, this, [this](bool on) {
        logic_.SetColorPrinting(on);
        preview_->update();
    });

    colorBox_->setChecked(logic_.ColorPrinting());
    for (QPushButton* button : {printPageButton_, printAllButton_}) {
        button->setEnabled(logic_.CanPrint());
    }
    for (QAction* action : {printPageAction_, printAllAction_}) {
        action->setEnabled(logic_.CanPrint());
    }
    setupButton_->setEnabled(logic_.CanSetUp());
    setupAction_->setEnabled(logic_.CanSetUp());
    if (logic_.PrintsToFile()) {
        const QString tip = "No printer is installed: the pages go to a PDF file.";
        printPageButton_->setToolTip(tip);
        printAllButton_->setToolTip(tip);
    }
    FitPreview();
    ComputePages();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    CenterOnScreen();
}

void Tf_tisk::ComputePages() {
    logic_.ComputePages();
    ShowPage();
}

void Tf_tisk::ShowPage() {
    pageLabel_->setText(QString::fromStdString(logic_.PageLabel()));
    prevButton_->setEnabled(logic_.CanGoPrevious());
    prevAction_->setEnabled(logic_.CanGoPrevious());
    nextButton_->setEnabled(logic_.CanGoNext());
    nextAction_->setEnabled(logic_.CanGoNext());
    preview_->update();
}

void Tf_tisk::FitPreview() {
    const int height = PrintPreviewLogic::PreviewHeight(kPreviewWidth, global_.PrinterParams.PaperWidth,
                                                        global_.PrinterParams.PaperHeight);
    preview_->setGeometry(0, 0, kPreviewWidth, height);
    shadow_->setGeometry(kShadowOffset, kShadowOffset, kPreviewWidth, height);
    previewArea_->setFixedSize(kPreviewWidth + kShadowOffset, height + kShadowOffset);
}

bool Tf_tisk::Print(int32_t page) {
    printingNow_ = true;
    const bool printed = PrintDiagramPages(global_, printing_, context_, logic_.Range(), page, title_);
    printingNow_ = false;
    preview_->update();
    return printed;
}

void Tf_tisk::PrintWithDialog(int32_t page) {
    const bool chosen = logic_.PrintsToFile()
                            ? ChoosePdfFile(this, printing_, file_, global_.PrinterParams.PaperWidth,
                                            global_.PrinterParams.PaperHeight)
                            : printing_.printDialog && printing_.printDialog(this, printing_.Printer());
    if (chosen) {
        logic_.CommitColorChoice();
        Print(page);
    }
}

void Tf_tisk::SetUp() {
    if (RunPrinterSetup(this, global_, printing_)) {
        FitPreview();
        // The new page size numbers the pages anew.
        logic_.PageSizeChanged();
        ShowPage();
    }
}

void Tf_tisk::PaintPreview(QPainter& painter) {
    if (printingNow_) {
        return;
    }
    QPainterCanvas canvas(metrics_);
    canvas.Begin(painter, QPoint(0, 0));
    RenderPreviewPage(context_, canvas, logic_.ShownPage(), preview_->width(), preview_->height(),
                      logic_.ColorPrinting());
    canvas.End();
}

}  // namespace zentaro
