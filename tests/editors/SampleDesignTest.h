/*
 * Shared base for tests that drive the editors through a real main window. The constructor
 * installs the editors on the fixture's program object, OpenSample opens a copy of the sample file
 * and shows the window, and the other helpers read the model or press a button. A test calls
 * OpenSample first, since Model, ModelXml and ShownRows go through the design pointer it sets.
 */
#pragma once

#include <QAbstractButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/shapes/tgraph_entita.h"
#include "editors/InstallEditors.h"
#include "project/modelfile/ModelFile.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/DesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"

namespace zentaro::testing {

// The editors on the sample model in the main window: Customer places Orders (OrderId, OrderDate
// and the migrated CustomerId), Order holds OrderLines.
class SampleDesignTest : public MainWindowFixture {
protected:
    using Texts = std::vector<std::string>;

    SampleDesignTest() { InstallEditors(*global); }
    ~SampleDesignTest() override {
        RemoveEditors();
        // The to-do hook is reached through a free function and outlives the fixture, so it is
        // cleared to keep one test's handler out of the next.
        DesignDialogs().showToDoList = nullptr;
    }

    DesignWindow& OpenSample() {
        window = std::make_unique<Tf_mdimain>(*global, Tf_mdimain::Options{});
        IDesignWindow* opened = window->OpenFile(SampleCopy("m.dm2"));
        EXPECT_NE(opened, nullptr);
        design = &dynamic_cast<DesignWindow&>(*opened);
        window->resize(1200, 800);
        window->show();
        // Waits for exposure and then drains pending events, so that the window is laid out before
        // a test sends mouse or key input.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        return *design;
    }
    TProjekt& Model() { return design->Project(); }
    // The attribute rows the entity's box shows.
    Texts ShownRows(const TEntita& entity) {
        Texts names;
        for (const TGraph_Atribut& row : design->Controller().FindEntityShape(entity.ID)->Rows()) {
            names.push_back(row.nameWithRole);
        }
        return names;
    }
    std::string ModelXml() {
        StringList lines;
        WriteXml(Model(), lines);
        return JoinLines(lines);
    }
    static void Click(QWidget& dialog, const char* name) {
        // findChild gives null for an unknown name; ASSERT_NE then leaves this helper only, and
        // the calling test goes on.
        auto* button = dialog.findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    std::unique_ptr<Tf_mdimain> window;
    DesignWindow* design = nullptr;
};

}  // namespace zentaro::testing
