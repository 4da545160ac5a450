#include <QApplication>
#include <QComboBox>
#include <QTest>
#include "model/objects/TSubmodel.h"
#include "project/projekt/TProjekt.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
namespace zentaro {
namespace {
using testing::MainWindowFixture;
class ScratchSwitch : public MainWindowFixture {};
TEST_F(ScratchSwitch, Probe) {
    Tf_mdimain window(*global, Tf_mdimain::Options{{}, false});
    window.show();
    IDesignWindow* d = window.OpenFile(SampleCopy("s.dm2"));
    TSubmodel* orders = d->Project().Submodels.FindByName("Orders");
    for (int variant = 0; variant < 7; ++variant) {
        d->SwitchSubmodel(0);
        orders->ZOOM = variant == 0 ? 80 : 100;
        orders->DISPLAYLEVEL = variant == 1 ? 3 : 1;
        orders->PHYSICALVIEW = variant == 2;
        orders->DISPLAYINDEXES = variant == 3;
        if (variant == 4) { orders->FONT.size = 14; }
        if (variant == 5) { orders->ZOOM = 0; }
        if (variant == 6) { orders->FONT.size = 8; orders->ZOOM = 140; }
        d->Project().SetModified(false);
        window.UpdateCommands();
        QComboBox* combo = nullptr;
        for (QComboBox* c : window.findChildren<QComboBox*>()) if (c->findText("Orders") >= 0) combo = c;
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(combo->findText("Orders"));
        emit combo->activated(combo->currentIndex());
        window.UpdateCommands();
        QApplication::processEvents();
        printf("variant %d modified %d\n", variant, d->Project().IsModified());
    }
    d->Project().SetModified(false);
}
}  // namespace
}  // namespace zentaro
