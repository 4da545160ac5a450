#pragma once

#include <QWidget>

namespace zentaro {

struct GlobalSettings;
class TImpGrid;
class TemplateManager;
class TUserEdit;
class UiPrompt;

// The templates editor's "Editor of variables" page: the grid of the user editors' working copies
// with "&Add", "&Edit", "&Delete" and "Apply".
class UserEditorsPage : public QWidget {
    Q_OBJECT

public:
    UserEditorsPage(TemplateManager& manager, const GlobalSettings& settings, UiPrompt& prompt,
                    QWidget* parent = nullptr);

    TImpGrid* Grid() const { return grid_; }
    void Fill();
    void Add();
    void Edit();
    void Delete();
    void Apply();

private:
    TUserEdit* CurrentCopy() const;

    TemplateManager& manager_;
    const GlobalSettings& settings_;
    UiPrompt& prompt_;
    TImpGrid* grid_;
};

}  // namespace zentaro
