#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>

#include "WindowFixture.h"
#include "support/SourceFolder.h"

namespace zentaro::testing {
namespace {

int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    return dark;
}

// The shipped sample in a window as a user sees it; the picture is saved in the build folder
// ("sample-diagram-<platform>.png") for a person to look at.
TEST(Screenshot, TheSampleModelShowsItsDiagram) {
    FakeGlobal global;
    global.LoadShippedDefinitions();
    const std::filesystem::path sample = SourceFolder() / "data/samples/sample.dm2";
    FakeDocumentEnvironment environment(global);
    tf_design* window = tf_design::OpenModelFile(nullptr, environment, sample);
    ASSERT_NE(window, nullptr);
    window->resize(900, 650);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(100);
    EXPECT_EQ(window->Controller().Shapes().Count(), 5);  // four entities and the note

    const QImage image = window->grab().toImage();
    const QString name = QString("sample-diagram-%1.png").arg(QGuiApplication::platformName());
    EXPECT_TRUE(image.save(name));
    // Boxes, lines and names are drawn on the panel.
    const QRect panel = window->Panel().viewport()->geometry().translated(window->Panel().mapTo(window, QPoint()));
    EXPECT_GT(DarkPixels(image.copy(panel)), 2000);
    delete window;
}

}  // namespace
}  // namespace zentaro::testing
