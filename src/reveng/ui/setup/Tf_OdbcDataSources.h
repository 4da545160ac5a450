#pragma once

#include <optional>
#include <string>

#include "reveng/wizard/OdbcDataSources.h"
#include "shell/forms/TForm_predek.h"

class QTableWidget;
class QPushButton;

namespace zentaro {

class UiPrompt;

namespace reveng {

// The ODBC data sources of this user and of the system: the user's can be added, edited and
// removed; OK hands the chosen one back.
class Tf_OdbcDataSources : public TForm_predek {
    Q_OBJECT

public:
    Tf_OdbcDataSources(const GlobalSettings& settings, UiPrompt& prompt, OdbcIniFiles files);

    QTableWidget* List() const { return list_; }
    // The chosen data source's name.
    std::optional<std::string> Chosen() const;
    // Writes a user data source (replacing the one named `replaced`); false with the reason shown.
    bool Save(const OdbcDataSource& source, const std::string& replaced = {});
    bool Remove(const std::string& name);
    void Fill();

private:
    void Edit(bool add);
    void EnableButtons();

    UiPrompt& prompt_;
    OdbcIniFiles files_;
    std::vector<OdbcDataSource> sources_;
    QTableWidget* list_;
    QPushButton* edit_;
    QPushButton* remove_;
    QPushButton* ok_;
};

}  // namespace reveng
}  // namespace zentaro
