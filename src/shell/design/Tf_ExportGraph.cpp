#include "shell/design/Tf_ExportGraph.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "diagram/export/ImageExport.h"
#include "model/common/Text.h"
#include "project/settings/TGlobal.h"
#include "scripting/host/FileChooserFilter.h"
#include "shell/dialogs/TBrowseFolderDialog.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro {

namespace {

QString ChooseFolderInBrowser(QWidget* owner, const QString&) {
    TBrowseFolderDialog browser;
    return browser.Execute(owner) ? browser.GetPath() : QString();
}

QString ChooseFileInDialog(QWidget* owner, const QString& file, const QString& filter, int filterIndex,
                           const QString& extension) {
    QFileDialog dialog(owner, QString(), file, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(extension);
    const QStringList filters = filter.split(";;");
    if (filterIndex >= 1 && filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[filterIndex - 1]);
    }
    dialog.selectFile(file);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

// A group of radio buttons, checked by their index.
QButtonGroup* AddRadioGroup(QWidget* owner, QVBoxLayout& layout, const char* title,
                            std::initializer_list<const char*> items) {
    auto* box = new QGroupBox(QString::fromUtf8(title));
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(owner);
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(QString::fromUtf8(item));
        group->addButton(button, id++);
        column->addWidget(button);
    }
    layout.addWidget(box);
    return group;
}

QSpinBox* NewSpin(int minimum, int maximum) {
    auto* spin = new QSpinBox;
    spin->setRange(minimum, maximum);
    return spin;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr const char* kPixelFormatTitle = " Pixel format";
// The characters a path field shows at least.
constexpr int kPathColumns = 64;

}  // namespace

Tf_ExportGraph::Tf_ExportGraph(TGlobal& global, tgraphcontext& context, const std::filesystem::path& defaultFolder,
                               QWidget* owner)
    : TForm_predek(global.Settings, owner),
      chooseFolder(ChooseFolderInBrowser),
      chooseFile(ChooseFileInDialog),
      global_(global),
      context_(context),
      logic_(global.Settings.bitmaps, defaultFolder) {
    setWindowTitle("Export into graphic files");
    BuildControls();
    logic_.Restore(FormStorage(global_.UserSettings(), kExportFormSection));
    ShowOptions();
    formats_->setCurrentIndex(logic_.Options().imageType);
    Connect();
    FormPlacement(global_.UserSettings(), kExportFormSection).Restore(*this);
}

Tf_ExportGraph::~Tf_ExportGraph() = default;

void Tf_ExportGraph::BuildControls() {
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    outer->addLayout(row);

    auto* left = new QVBoxLayout;
    row->addLayout(left);
    imageTypes_ = AddRadioGroup(this, *left, " Image type", {"BMP", "JPG", "PNG"});
    colorBox_ = new QCheckBox("C&olor");  // Alt+C is Cancel's
    pagesBox_ = new QCheckBox("&Pages");
    left->addWidget(colorBox_);
    left->addWidget(pagesBox_);
    left->addStretch();

    auto* middle = new QVBoxLayout;
    row->addLayout(middle);
    auto* sizeBox = new QGroupBox("Size settings");
    auto* sizeForm = new QFormLayout(sizeBox);
    uniformBox_ = new QCheckBox("&Uniform");
    scaleBox_ = new QCheckBox("&Scale in Percentage");
    scaleEdit_ = NewSpin(ExportDialogLogic::kMinScale, ExportDialogLogic::kMaxScale);
    heightEdit_ = NewSpin(ExportDialogLogic::kMinHeight, ExportDialogLogic::kMaxSize);
    widthEdit_ = NewSpin(ExportDialogLogic::kMinWidth, ExportDialogLogic::kMaxSize);
    sizeForm->addRow(uniformBox_);
    sizeForm->addRow(scaleBox_);
    sizeForm->addRow("Scale Percentage", scaleEdit_);
    sizeForm->addRow("Height", heightEdit_);
    sizeForm->addRow("Width", widthEdit_);
    middle->addWidget(sizeBox);
    auto* outputBox = new QGroupBox("Output Size");
    auto* outputForm = new QFormLayout(outputBox);
    outputHeight_ = new QLineEdit;
    outputWidth_ = new QLineEdit;
    outputHeight_->setReadOnly(true);
    outputWidth_->setReadOnly(true);
    outputForm->addRow("Height", outputHeight_);
    outputForm->addRow("Width", outputWidth_);
    middle->addWidget(outputBox);
    middle->addStretch();

    auto* tabs = new QTabWidget;
    formats_ = tabs;
    tabs->setCurrentIndex(0);
    row->addWidget(tabs);
    const auto addTab = [tabs](const char* title) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        tabs->addTab(page, QString::fromUtf8(title));
        return layout;
    };
    QVBoxLayout* bmpPage = addTab("BMP");
    bmpFormats_ = AddRadioGroup(this, *bmpPage, kPixelFormatTitle,
                                {"1 bit", "4 bits", "8 bits", "16 bits", "24 bits", "32 bits"});
    bmpPage->addStretch();
    QVBoxLayout* jpgPage = addTab("JPG");
    jpgFormats_ =
        AddRadioGroup(this, *jpgPage, kPixelFormatTitle, {"4 bits", "8 bits", "16 bits", "24 bits", "32 bits"});
    auto* qualityRow = new QFormLayout;
    qualityEdit_ = NewSpin(1, 100);
    qualityRow->addRow("Compression Quality", qualityEdit_);
    jpgPage->addLayout(qualityRow);
    greyscaleBox_ = new QCheckBox("Use Greyscale");
    jpgPage->addWidget(greyscaleBox_);
    jpgPage->addStretch();
    QVBoxLayout* pngPage = addTab("PNG");
    pngFormats_ = AddRadioGroup(this, *pngPage, kPixelFormatTitle,
                                {"1 bit", "4 bits", "8 bits", "16 bits", "24 bits", "32 bits"});
    pngPage->addStretch();

    // The paths take the dialog's whole width: a folder of some depth fits without being cut.
    auto* paths = new QGridLayout;
    outer->addLayout(paths);
    paths->setColumnStretch(1, 1);
    const auto addPathRow = [this, paths](const char* caption, QLineEdit*& edit, QToolButton*& button) {
        const int at = paths->rowCount();
        edit = new QLineEdit;
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kPathColumns);
        auto* label = new QLabel(QString::fromUtf8(caption));
        label->setBuddy(edit);
        button = new QToolButton;
        button->setText("...");
        paths->addWidget(label, at, 0);
        paths->addWidget(edit, at, 1);
        paths->addWidget(button, at, 2);
    };
    addPathRow("Destination folder", folderEdit_, folderButton_);
    addPathRow("Destination file", fileEdit_, fileButton_);

    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    pageLabel_ = new QLabel;
    bottom->addWidget(pageLabel_, 1);
    runButton_ = new QPushButton("&Export");
    cancelButton_ = new QPushButton("&Cancel");
    runButton_->setDefault(true);
    bottom->addWidget(runButton_);
    bottom->addWidget(cancelButton_);
}

void Tf_ExportGraph::Connect() {
    // Every change goes to the logic, and the controls show its answer.
    const auto apply = [this](auto change) {
        return [this, change](auto value) {
            change(value);
            ShowOptions();
        };
    };
    connect(imageTypes_, &QButtonGroup::idClicked, this, apply([this](int id) {
                logic_.SetImageType(id);
                formats_->setCurrentIndex(id);
            }));
    connect(colorBox_, &QCheckBox::toggled, this, apply([this](bool on) { logic_.SetColor(on); }));
    connect(pagesBox_, &QCheckBox::toggled, this, apply([this](bool on) { logic_.SetPages(on); }));
    connect(uniformBox_, &QCheckBox::toggled, this, apply([this](bool on) { logic_.SetUniform(on); }));
    connect(scaleBox_, &QCheckBox::toggled, this, apply([this](bool on) { logic_.SetScaleInPercent(on); }));
    connect(scaleEdit_, &QSpinBox::valueChanged, this, apply([this](int value) { logic_.SetScale(value); }));
    connect(heightEdit_, &QSpinBox::valueChanged, this, apply([this](int value) { logic_.SetHeight(value); }));
    connect(widthEdit_, &QSpinBox::valueChanged, this, apply([this](int value) { logic_.SetWidth(value); }));
    connect(folderEdit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { logic_.SetFolder(text.toStdString()); });
    connect(fileEdit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { logic_.SetFileName(text.toStdString()); });
    connect(bmpFormats_, &QButtonGroup::idClicked, this, [this](int id) { logic_.SetFormat(ImageType::Bmp, id); });
    connect(jpgFormats_, &QButtonGroup::idClicked, this, [this](int id) { logic_.SetFormat(ImageType::Jpeg, id); });
    connect(pngFormats_, &QButtonGroup::idClicked, this, [this](int id) { logic_.SetFormat(ImageType::Png, id); });
    connect(qualityEdit_, &QSpinBox::valueChanged, this, [this](int value) { logic_.SetQuality(value); });
    connect(greyscaleBox_, &QCheckBox::toggled, this, [this](bool on) { logic_.SetGreyscale(on); });
    connect(folderButton_, &QToolButton::clicked, this, [this] { ChooseFolder(); });
    connect(fileButton_, &QToolButton::clicked, this, [this] { ChooseFile(); });
    connect(runButton_, &QPushButton::clicked, this, [this] { Export(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_ExportGraph::ShowOptions() {
    const ExportOptions& o = logic_.Options();
    const QSignalBlocker blocks[] = {QSignalBlocker(imageTypes_),  QSignalBlocker(colorBox_),
                                     QSignalBlocker(pagesBox_),    QSignalBlocker(uniformBox_),
                                     QSignalBlocker(scaleBox_),    QSignalBlocker(scaleEdit_),
                                     QSignalBlocker(heightEdit_),  QSignalBlocker(widthEdit_),
                                     QSignalBlocker(qualityEdit_), QSignalBlocker(greyscaleBox_)};
    imageTypes_->button(o.imageType)->setChecked(true);
    if (folderEdit_->text().toStdString() != o.folder) {
        folderEdit_->setText(Text(o.folder));
    }
    if (fileEdit_->text().toStdString() != o.fileName) {
        fileEdit_->setText(Text(o.fileName));
    }
    colorBox_->setChecked(o.color);
    pagesBox_->setChecked(o.pages);
    uniformBox_->setChecked(o.uniform);
    scaleBox_->setChecked(o.scaleInPercent);
    scaleEdit_->setValue(o.scale);
    heightEdit_->setValue(o.height);
    widthEdit_->setValue(o.width);
    bmpFormats_->button(o.bmpFormat)->setChecked(true);
    jpgFormats_->button(o.jpgFormat)->setChecked(true);
    pngFormats_->button(o.pngFormat)->setChecked(true);
    qualityEdit_->setValue(o.quality);
    greyscaleBox_->setChecked(o.greyscale);
    outputHeight_->setText(QString::number(logic_.Output().height));
    outputWidth_->setText(QString::number(logic_.Output().width));
    ShowStates();
}

void Tf_ExportGraph::ShowStates() {
    const ExportControlStates s = logic_.Enabled();
    for (QWidget* w : std::initializer_list<QWidget*>{runButton_, cancelButton_, colorBox_, pagesBox_, formats_}) {
        w->setEnabled(s.run);
    }
    for (QAbstractButton* button : imageTypes_->buttons()) {
        button->setEnabled(s.run);
    }
    uniformBox_->setEnabled(s.uniform);
    scaleBox_->setEnabled(s.scaleInPercent);
    heightEdit_->setEnabled(s.height);
    widthEdit_->setEnabled(s.width);
    scaleEdit_->setEnabled(s.scale);
    folderEdit_->setEnabled(s.folder);
    folderButton_->setEnabled(s.folder);
    fileEdit_->setEnabled(s.file);
    fileButton_->setEnabled(s.file);
}

void Tf_ExportGraph::Prepare() {
    logic_.Prepare(context_);
    ShowOptions();
}

void Tf_ExportGraph::ChooseFolder() {
    const QString folder = chooseFolder(this, folderEdit_->text());
    if (!folder.isEmpty()) {
        logic_.SetFolder(folder.toStdString());
        ShowOptions();
    }
}

void Tf_ExportGraph::ChooseFile() {
    const QString file = chooseFile(this, fileEdit_->text(), Text(ToQtFileFilter(kExportImageFilter)),
                                    logic_.FilterIndex(), Text(logic_.DefaultExtension()));
    if (!file.isEmpty()) {
        logic_.SetFileName(file.toStdString());
        ShowOptions();
    }
}

void Tf_ExportGraph::Export() {
    const auto pump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    logic_.SetBusy(true);
    ShowStates();
    pump();
    const ExportJob job = logic_.Job();
    try {
        ExportImages(context_, global_.Settings, renderer_, job, [this, &pump](int32_t n, int32_t count) {
            pageLabel_->setText(Text(Format("Page %d of %d", n, count)));
            pump();
        });
        pageLabel_->setText(Text(ExportDialogLogic::WrittenText(job)));
    } catch (const std::exception& error) {
        pageLabel_->clear();
        global_.GetPrompt().ShowError(error.what());
    }
    logic_.SetBusy(false);
    ShowStates();
    pump();
}

void Tf_ExportGraph::done(int result) {
    if (logic_.Busy()) {
        return;
    }
    FormStorage(global_.UserSettings(), kExportFormSection).Write(logic_.Stored());
    FormPlacement(global_.UserSettings(), kExportFormSection).Save(*this);
    TForm_predek::done(result);
}

}  // namespace zentaro
