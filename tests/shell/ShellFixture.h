#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "project/settings/GlobalFixture.h"
#include "support/qt/QtApplication.h"

// The shell's widget tests: a program-wide object on fresh settings files for each test.
namespace zentaro::testing {

// Runs the action on the modal window that the next call opens, once it is shown.
inline void OnNextModal(std::function<void(QWidget&)> action) {
    QTimer::singleShot(0, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        action(*modal);
    });
}

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() { f.Make(); }

    // What the forms under test are made with.
    TGlobal& Program() { return *f.global; }

    static void OnNextModal(std::function<void(QWidget&)> action) { testing::OnNextModal(std::move(action)); }

    GlobalFixture f;
};

}  // namespace zentaro::testing
