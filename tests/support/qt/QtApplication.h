#pragma once

#include <gtest/gtest.h>

#include <QApplication>

// One application object per test program (offscreen platform under ctest). Never freed: a
// QApplication destroyed among the static objects at exit crashes.
namespace zentaro::testing {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "zentaro_tests";
        static char* argv[] = {name, nullptr};
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
};

inline const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace zentaro::testing
