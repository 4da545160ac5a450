/*
 * Stores and restores a form's placement together with its active page, both under the same
 * section of the user settings.
 */
#include "editors/common/PagedPlacement.h"

#include <QTabWidget>
#include <algorithm>

#include "project/settings/TGlobal.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro {

void RestorePlacement(TGlobal& program, const std::string& section, QWidget& form, QTabWidget& pages) {
    const FormPlacement placement(program.UserSettings(), section);
    placement.Restore(form);
    // A stored page 5 in an editor of 3 pages opens page 2, and nothing stored opens page 0. At
    // least one page must exist, as the upper bound may not fall below 0.
    pages.setCurrentIndex(std::clamp(placement.ReadInteger("ActivePage").value_or(0), 0, pages.count() - 1));
}

void ShowFirstPage(QTabWidget& pages, QWidget& name) {
    pages.setCurrentIndex(0);
    name.setFocus();
}

void SavePlacement(TGlobal& program, const std::string& section, const QWidget& form, const QTabWidget& pages) {
    const FormPlacement placement(program.UserSettings(), section);
    placement.Save(form);
    placement.WriteInteger("ActivePage", pages.currentIndex());
}

}  // namespace zentaro
