#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "diagram/qt/QImageRenderer.h"
#include "shell/forms/TForm_predek.h"
#include "shell/logic/design/ExportDialogLogic.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace zentaro {

class TGlobal;
class tgraphcontext;

// "Export into graphic files": writes the diagram of a window as BMP, JPEG or PNG images, the
// whole diagram into one file or one file per printer page. The decisions are ExportDialogLogic's.
class Tf_ExportGraph : public TForm_predek {
    Q_OBJECT

public:
    // The folder chooser and the file chooser (the file edit's text, the filter, its index from 1,
    // the default extension); both answer an empty text when cancelled. Tests answer at once.
    using FolderChooser = std::function<QString(QWidget* owner, const QString& folder)>;
    using FileChooser = std::function<QString(QWidget* owner, const QString& file, const QString& filter,
                                              int filterIndex, const QString& extension)>;

    // defaultFolder: where the pictures go without a "bitmaps" folder, and what names without a
    // folder are taken in (the model's folder, the user's files folder for an unsaved model).
    Tf_ExportGraph(TGlobal& global, tgraphcontext& context, const std::filesystem::path& defaultFolder = {},
                   QWidget* owner = nullptr);
    ~Tf_ExportGraph() override;

    // The page range and the output size of the context's diagram.
    void Prepare();
    // "&Export": every image of the choice; a failure is shown and ends the run, a finished run
    // says where the pictures went.
    void Export();

    const ExportDialogLogic& Logic() const { return logic_; }
    QButtonGroup& ImageTypes() const { return *imageTypes_; }
    QLineEdit& FolderEdit() const { return *folderEdit_; }
    QLineEdit& FileEdit() const { return *fileEdit_; }
    QCheckBox& ColorBox() const { return *colorBox_; }
    QCheckBox& PagesBox() const { return *pagesBox_; }
    QCheckBox& UniformBox() const { return *uniformBox_; }
    QCheckBox& ScaleBox() const { return *scaleBox_; }
    QSpinBox& ScaleEdit() const { return *scaleEdit_; }
    QSpinBox& HeightEdit() const { return *heightEdit_; }
    QSpinBox& WidthEdit() const { return *widthEdit_; }
    QLineEdit& OutputHeight() const { return *outputHeight_; }
    QLineEdit& OutputWidth() const { return *outputWidth_; }
    QLabel& PageLabel() const { return *pageLabel_; }
    QPushButton& RunButton() const { return *runButton_; }
    QPushButton& CancelButton() const { return *cancelButton_; }

    FolderChooser chooseFolder;
    FileChooser chooseFile;

protected:
    void done(int result) override;

private:
    void BuildControls();
    void Connect();
    // The controls from the logic's options and states.
    void ShowOptions();
    void ShowStates();
    void ChooseFolder();
    void ChooseFile();

    TGlobal& global_;
    tgraphcontext& context_;
    ExportDialogLogic logic_;
    QImageRenderer renderer_;
    bool showing_ = false;

    QButtonGroup* imageTypes_;
    QLineEdit* folderEdit_;
    QToolButton* folderButton_;
    QLineEdit* fileEdit_;
    QToolButton* fileButton_;
    QCheckBox* colorBox_;
    QCheckBox* pagesBox_;
    QCheckBox* uniformBox_;
    QCheckBox* scaleBox_;
    QSpinBox* scaleEdit_;
    QSpinBox* heightEdit_;
    QSpinBox* widthEdit_;
    QLineEdit* outputHeight_;
    QLineEdit* outputWidth_;
    QTabWidget* formats_;
    QButtonGroup* bmpFormats_;
    QButtonGroup* jpgFormats_;
    QButtonGroup* pngFormats_;
    QSpinBox* qualityEdit_;
    QCheckBox* greyscaleBox_;
    QLabel* pageLabel_;
    QPushButton* runButton_;
    QPushButton* cancelButton_;
};

}  // namespace zentaro
