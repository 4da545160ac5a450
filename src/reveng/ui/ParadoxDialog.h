#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "reveng/engines/paradox/ParadoxFrontEnd.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

namespace zentaro {

class TGlobal;

// The Paradox reverse engineering: the directory list, the table files found in it with their
// ticks, the settings and Run. Its decisions are ParadoxFrontEnd's.
class ParadoxDialog : public TForm_predek {
    Q_OBJECT

public:
    ParadoxDialog(TGlobal& program, SchemaRunHost& host, QWidget* owner = nullptr);
    ~ParadoxDialog() override;

    paradox::ParadoxFrontEnd& FrontEnd() { return frontEnd_; }
    static const char* Section() { return "RevEngBDEParadox"; }
    // Picks a table file for "Add directory"; a file dialog unless replaced.
    std::function<std::optional<std::filesystem::path>()> ChooseTableFile;

    void AddDirectory();
    void Synchronize();
    void Start();

protected:
    void done(int result) override;

private:
    void TakeLines();
    void FillFiles();
    void Restore();
    void Store();

    TGlobal& program_;
    paradox::ParadoxFrontEnd frontEnd_;
    bool filling_ = false;

    QPlainTextEdit* m_paths;
    QListWidget* chl_soubory;
    QToolButton* b_add;
    QToolButton* b_synchronize;
    QToolButton* sb_start;
    QToolButton* sb_help;
    QCheckBox* ch_indexy;
    QCheckBox* ch_uzavrit;
    QCheckBox* ch_cestydostorage;
};

}  // namespace zentaro
