#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <string>

#include "project/settings/TGlobal.h"
#include "shell/ShellFixture.h"
#include "shell/dialogs/Tf_TipOfTheDay.h"
#include "shell/forms/FormPlacement.h"
#include "shell/forms/TForm_predek.h"
#include "support/TempFolder.h"

// Placement under a real window manager, which frames the windows and places them itself: run by
// ctest on a virtual display with openbox (ZENTARO_WINDOW_MANAGER set), skipped elsewhere.
namespace zentaro::testing {
namespace {

constexpr const char* kSection = "PlacementProbe";

// A dialog that keeps its place as the program's dialogs do.
class PlacedDialog : public TForm_predek {
public:
    explicit PlacedDialog(TGlobal& program) : TForm_predek(program.Settings), program_(program) {
        (new QVBoxLayout(this))->addWidget(new QLabel("A dialog that remembers its place", this));
        resize(360, 200);
        FormPlacement(program_.UserSettings(), kSection).Restore(*this);
    }
    ~PlacedDialog() override { FormPlacement(program_.UserSettings(), kSection).Save(*this); }

private:
    TGlobal& program_;
};

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

class WindowManagerTest : public ShellFixture {
protected:
    void SetUp() override {
        if (std::getenv("ZENTARO_WINDOW_MANAGER") == nullptr || QGuiApplication::platformName() != "xcb") {
            GTEST_SKIP() << "needs an X display with a window manager (ZENTARO_WINDOW_MANAGER)";
        }
    }

    // Shown and framed by the manager, with its answers to the placement taken in: the frame is
    // waited for (however long a busy machine takes), then a moment for the manager's last moves.
    static void ShowSettled(QWidget& window) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        (void)QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 30000);
        QTest::qWait(300);
    }
    // Waits, however long a busy machine takes, until the geometries are the ones expected.
    static void WaitUntilPlaced(const QWidget& window, const QRect& placed, const QRect& framed = {}) {
        (void)QTest::qWaitFor(
            [&] { return window.geometry() == placed && (framed.isNull() || window.frameGeometry() == framed); },
            30000);
    }
};

TEST_F(WindowManagerTest, ADialogOpenedAndClosedTenTimesStaysWhereTheUserPutIt) {
    QRect placed;
    QRect framed;
    {
        PlacedDialog first(Program());
        ShowSettled(first);
        // The user drags it somewhere.
        first.move(230, 170);
        (void)QTest::qWaitFor([&] { return first.frameGeometry().topLeft() == QPoint(230, 170); }, 30000);
        QTest::qWait(300);
        placed = first.geometry();
        framed = first.frameGeometry();
        ASSERT_NE(placed, framed) << "the window has no frame: no window manager runs";
        first.close();
    }
    for (int opening = 1; opening <= 10; ++opening) {
        SCOPED_TRACE(opening);
        PlacedDialog again(Program());
        ShowSettled(again);
        WaitUntilPlaced(again, placed, framed);
        EXPECT_EQ(Text(again.geometry()), Text(placed));
        EXPECT_EQ(Text(again.frameGeometry()), Text(framed));
        again.close();
    }
}

TEST_F(WindowManagerTest, AResizedDialogKeepsItsSizeAndPlace) {
    QRect placed;
    {
        PlacedDialog first(Program());
        ShowSettled(first);
        first.setGeometry(400, 300, 500, 260);
        (void)QTest::qWaitFor([&] { return first.geometry() == QRect(400, 300, 500, 260); }, 30000);
        QTest::qWait(300);
        placed = first.geometry();
        first.close();
    }
    for (int opening = 1; opening <= 3; ++opening) {
        PlacedDialog again(Program());
        ShowSettled(again);
        WaitUntilPlaced(again, placed);
        EXPECT_EQ(Text(again.geometry()), Text(placed));
        again.close();
    }
}

// The tip of the day stays above the main window when the user clicks there, and a dialog opened
// while it shows comes above the tip, where the user sees it.
TEST_F(WindowManagerTest, TheTipOfTheDayStaysAboveTheMainWindowAndBelowLaterDialogs) {
    QWidget main;
    main.setGeometry(40, 40, 900, 700);
    ShowSettled(main);
    const DataFolders folders{f.root / "tipdata", f.root / "tipuser"};
    WriteFile(folders.shipped / "tips" / "Tip1.html", "<p>A tip</p>");
    ShowTipOfTheDay(Program(), folders, &main);
    QPointer<Tf_TipOfTheDay> tip = TipOfTheDayWindow();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tip));
    const QPoint middle = tip->geometry().center();
    ASSERT_TRUE(main.geometry().contains(middle));
    // The stacking is read from the display: each state is waited for, and a wrong one stays.
    const auto topAt = [&middle](const QWidget* expected) {
        (void)QTest::qWaitFor([&] { return QApplication::topLevelAt(middle) == expected; }, 5000);
        return QApplication::topLevelAt(middle);
    };
    ASSERT_EQ(topAt(tip), tip.data());

    main.raise();
    main.activateWindow();
    (void)QTest::qWaitFor([&] { return main.isActiveWindow(); }, 30000);
    EXPECT_EQ(topAt(tip), tip.data()) << "the tip went behind the main window";

    PlacedDialog dialog(Program());
    dialog.setModal(true);
    dialog.setGeometry(tip->geometry());
    ShowSettled(dialog);
    EXPECT_EQ(topAt(&dialog), &dialog) << "the dialog is behind the tip";
    dialog.close();
    tip->close();
}

// The tip window opens active, at start-up and from the menu, so that Escape closes it.
TEST_F(WindowManagerTest, TheTipOfTheDayOpensActiveAndEscapeClosesIt) {
    QWidget main;
    main.setGeometry(40, 40, 900, 700);
    ShowSettled(main);
    main.activateWindow();
    (void)QTest::qWaitFor([&] { return main.isActiveWindow(); }, 30000);
    const DataFolders folders{f.root / "tipdata", f.root / "tipuser"};
    WriteFile(folders.shipped / "tips" / "Tip1.html", "<p>A tip</p>");
    for (const char* opening : {"first", "again"}) {
        ShowTipOfTheDay(Program(), folders, &main);
        QPointer<Tf_TipOfTheDay> tip = TipOfTheDayWindow();
        ASSERT_NE(tip, nullptr) << opening;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tip)) << opening;
        (void)QTest::qWaitFor([&] { return tip->isActiveWindow(); }, 30000);
        ASSERT_TRUE(tip->isActiveWindow()) << opening;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        (void)QTest::qWaitFor([&] { return tip.isNull(); }, 30000);
        EXPECT_TRUE(tip.isNull()) << opening << ": Escape left the tip window open";
        main.activateWindow();
        (void)QTest::qWaitFor([&] { return main.isActiveWindow(); }, 30000);
    }
}

}  // namespace
}  // namespace zentaro::testing
