#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "diagram/qt/window/SaveFileDialog.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

struct SaveDialogCase {
    const char* name;
    const char* defaultSuffix;  // the model's own form
    const char* entry;          // the entry the user chooses; nullptr keeps the one offered
    const char* typed;
    const char* saved;
};

class SaveDialogForm : public ::testing::TestWithParam<SaveDialogCase> {};

// A name typed without an extension is saved in the form of the entry chosen.
TEST_P(SaveDialogForm, ANameWithoutExtensionTakesTheChosenEntrysForm) {
    const SaveDialogCase& c = GetParam();
    TempFolder folder;
    QString offered;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = dialog->selectedNameFilter();
        if (c.entry != nullptr) {
            dialog->selectNameFilter(c.entry);
            emit dialog->filterSelected(c.entry);
        }
        dialog->selectFile(QString::fromStdString((folder / c.typed).string()));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const std::filesystem::path file = ShowSaveFileDialog(
        nullptr, {"", "Data Model (*.dm2);;XML Model (*.dmx);;Any File (*)", c.defaultSuffix, folder.Path()});
    EXPECT_EQ(file, folder / c.saved);
    EXPECT_EQ(offered.toStdString(),
              std::string(c.defaultSuffix) == "dmx" ? "XML Model (*.dmx)" : "Data Model (*.dm2)");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDialogForm,
    ::testing::Values(SaveDialogCase{"BinaryOffered", "dm2", nullptr, "model", "model.dm2"},
                      SaveDialogCase{"XmlChosen", "dm2", "XML Model (*.dmx)", "model", "model.dmx"},
                      SaveDialogCase{"XmlOffered", "dmx", nullptr, "model", "model.dmx"},
                      SaveDialogCase{"BinaryChosenForAnXmlModel", "dmx", "Data Model (*.dm2)", "model", "model.dm2"},
                      SaveDialogCase{"AnyFileKeepsTheModelsForm", "dmx", "Any File (*)", "model", "model.dmx"},
                      SaveDialogCase{"ATypedExtensionStays", "dm2", "XML Model (*.dmx)", "model.dm2", "model.dm2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentaro::testing
