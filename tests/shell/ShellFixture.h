#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "project/settings/GlobalFixture.h"

// The shell's widget tests: one application object per test program (offscreen platform under
// ctest), and a program-wide object on fresh settings files for each test.
namespace zentaro::testing {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "shell_tests";
        static char* argv[] = {name, nullptr};
        // Never freed: a QApplication destroyed among the static objects at exit crashes.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
};

inline const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() { Global = &f.Make(); }
    ~ShellFixture() override { Global = nullptr; }

    // Runs the action on the modal window that the next call opens, once it is shown.
    static void OnNextModal(std::function<void(QWidget&)> action) {
        QTimer::singleShot(0, [action = std::move(action)] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            action(*modal);
        });
    }

    GlobalFixture f;
};

}  // namespace zentaro::testing
