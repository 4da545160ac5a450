#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrlQuery>

#include "project/definitions/DefinitionFileFixtures.h"
#include "shell/ShellFixture.h"
#include "shell/common/HelpViewer.h"
#include "shell/common/ShippedData.h"
#include "shell/dialogs/SupportUrl.h"
#include "shell/dialogs/Tf_TipOfTheDay.h"
#include "shell/dialogs/Tf_about.h"
#include "shell/dialogs/Tf_sablony_enabled.h"
#include "shell/dialogs/Tf_splash.h"
#include "shell/dialogs/Tf_support.h"
#include "shell/dialogs/Tf_vyber_cil_datab.h"

namespace zentaro::testing {
namespace {

// Catches the addresses the dialogs hand to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    UrlCatcher() {
        for (const char* scheme : {"https", "mailto", "file"}) {
            QDesktopServices::setUrlHandler(scheme, this, "Open");
        }
    }
    ~UrlCatcher() override {
        for (const char* scheme : {"https", "mailto", "file"}) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }
};

// The two fixture definitions, 12 "Tiny SQL" and 14 "Small ČSQL", and 20 "Acme", disabled itself.
class SmallDialogsTest : public ShellFixture {
protected:
    SmallDialogsTest() {
        StringList lines = SystemFileLines();
        const StringList acme = ServerLines(20, "Acme", false);
        lines.insert(lines.end() - 1, acme.begin(), acme.end());
        std::string text = FileText(lines);
        text.replace(text.rfind("<DISABLED>0</DISABLED>"), 22, "<DISABLED>1</DISABLED>");
        WriteFile(f.Shipped("Zentaro.TS2"), text);
        Program().LoadDefinitionFiles();
    }

    // A tips folder with the pages, without frame pictures.
    DataFolders Tips(std::initializer_list<const char*> pages) {
        const DataFolders folders{f.root / "tipdata", f.root / "tipuser"};
        for (const char* page : pages) {
            WriteFile(folders.shipped / "tips" / page, std::string("<p>") + page + "</p>");
        }
        return folders;
    }
};

TEST_F(SmallDialogsTest, TargetDatabaseIsZeroUnlessChosenAndConfirmed) {
    Tf_vyber_cil_datab dialog(Program());
    auto* list = dialog.findChild<QComboBox*>("ComboBox1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QString::fromUtf8("Small \xC4\x8CSQL"));
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(dialog.HelpContext(), 115);

    OnNextModal([](QWidget& modal) { static_cast<QDialog&>(modal).accept(); });
    EXPECT_EQ(SelectTargetDatabase(Program()), 0);
    OnNextModal([](QWidget& modal) {
        modal.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(1);
        static_cast<QDialog&>(modal).reject();
    });
    EXPECT_EQ(SelectTargetDatabase(Program()), 0);
    OnNextModal([](QWidget& modal) {
        modal.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(0);
        static_cast<QDialog&>(modal).accept();
    });
    EXPECT_EQ(SelectTargetDatabase(Program()), 14);
}

TEST_F(SmallDialogsTest, TargetDatabaseOkWaitsForAChoice) {
    int32_t result = -1;
    OnNextModal([&result](QWidget& modal) {
        auto* box = modal.findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        QAbstractButton* ok = box->buttons().first();
        ASSERT_EQ(box->buttonRole(ok), QDialogButtonBox::AcceptRole);
        EXPECT_FALSE(ok->isEnabled());
        ok->click();
        QTest::keyClick(&modal, Qt::Key_Return);
        EXPECT_TRUE(modal.isVisible()) << "OK with no database closed the dialog";
        modal.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(1);
        EXPECT_TRUE(ok->isEnabled());
        QTest::keyClick(&modal, Qt::Key_Return);
        result = static_cast<QDialog&>(modal).result();
    });
    EXPECT_EQ(SelectTargetDatabase(Program()), 12);
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(SmallDialogsTest, TheTipWindowGrowsUntilItsTipNeedsNoScrolling) {
    const DataFolders folders = Tips({});
    std::string page;
    for (int i = 0; i < 12; ++i) {
        page += "<p>A tip of several paragraphs, each a line or two long in the window.</p>";
    }
    WriteFile(folders.shipped / "tips" / "Tip1.html", page);
    ShowTipOfTheDay(Program(), folders);
    QPointer<Tf_TipOfTheDay> window = TipOfTheDayWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_GT(window->height(), 300);
    EXPECT_LE(window->frameGeometry().height(), window->screen()->availableGeometry().height());
    EXPECT_EQ(window->Browser().verticalScrollBar()->maximum(), 0);
    window->close();
    QApplication::processEvents();
}

TEST_F(SmallDialogsTest, HelpContextsOpenTheirPages) {
    UrlCatcher catcher;
    const struct {
        int32_t context;
        const char* page;
    } cases[] = {{5, "mainwindow.html"}, {115, "targetdatabase.html"}, {508, "environment.html"}, {42, "index.html"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(HelpUrl(c.context).toLocalFile().endsWith(QString("/help/") + c.page)) << c.context;
    }
    Tf_vyber_cil_datab dialog(Program());
    dialog.ShowHelp();
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_TRUE(catcher.opened[0].toLocalFile().endsWith("targetdatabase.html"));
}

TEST_F(SmallDialogsTest, TipsWrapAroundAndOneWindowServesEveryCall) {
    const DataFolders folders = Tips({"Tip1.html", "Tip2.html", "Tip3.html"});
    f.clock.now = 45001.2;  // 45001 % 3 == 1
    ShowTipOfTheDay(Program(), folders);
    QPointer<Tf_TipOfTheDay> window = TipOfTheDayWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Tips().TipIndex(), 1);
    EXPECT_TRUE(window->Browser().source().toLocalFile().endsWith("Tip2.html"));
    ShowTipOfTheDay(Program(), folders);
    EXPECT_EQ(TipOfTheDayWindow(), window.data());

    window->NextTip();
    window->NextTip();
    EXPECT_TRUE(window->Browser().source().toLocalFile().endsWith("Tip1.html"));
    window->PreviousTip();
    EXPECT_TRUE(window->Browser().source().toLocalFile().endsWith("Tip3.html"));
    EXPECT_TRUE(window->findChild<QPushButton*>("nextTip")->isEnabled());

    // Without frame pictures the window still opens; closing with the box checked switches the
    // tips off for good.
    ASSERT_TRUE(window->DontDisplayAgain().isVisibleTo(window));
    window->DontDisplayAgain().setChecked(true);
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(TipOfTheDayWindow(), nullptr);
    EXPECT_FALSE(Program().Settings.TipOfTheDay);
    EXPECT_FALSE(f.Reload().Settings.TipOfTheDay);
}

// The first opening of a day shows the day's tip; each further one that day the tip after the one
// shown last, so that the window never offers the same tip twice in a row.
TEST_F(SmallDialogsTest, EachOpeningOnTheSameDayShowsTheNextTip) {
    const DataFolders folders = Tips({"Tip1.html", "Tip2.html", "Tip3.html"});
    const auto shownOn = [&](double now) {
        f.clock.now = now;
        ShowTipOfTheDay(Program(), folders);
        QPointer<Tf_TipOfTheDay> window = TipOfTheDayWindow();
        EXPECT_NE(window, nullptr);
        const std::string tip = window->Browser().source().fileName().toStdString();
        window->close();
        QApplication::processEvents();
        return tip;
    };
    EXPECT_EQ(shownOn(45001.2), "Tip2.html");  // 45001 % 3 == 1
    EXPECT_EQ(shownOn(45001.3), "Tip3.html");
    EXPECT_EQ(shownOn(45001.4), "Tip1.html");
    EXPECT_EQ(shownOn(45002.2), "Tip3.html");  // another day: that day's tip
}

// A modal window opened over the tip window, and one over that, leave its buttons taking clicks;
// so do they when the modal windows close again.
TEST_F(SmallDialogsTest, TheTipWindowTakesClicksWhileModalWindowsAreOpen) {
    const DataFolders folders = Tips({"Tip1.html", "Tip2.html", "Tip3.html", "Tip4.html"});
    f.clock.now = 45000.2;  // 45000 % 4 == 0
    ShowTipOfTheDay(Program(), folders);
    QPointer<Tf_TipOfTheDay> window = TipOfTheDayWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto clickNext = [&] {
        const auto* next = window->findChild<QPushButton*>("nextTip");
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, next->mapTo(window, next->rect().center()));
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        return window->Tips().TipIndex();
    };
    const auto openModal = [](QDialog& modal) {
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&modal));
        QApplication::processEvents();
    };
    {
        QDialog first;
        openModal(first);
        EXPECT_EQ(clickNext(), 1);
        {
            QDialog second(&first);
            openModal(second);
            EXPECT_EQ(clickNext(), 2);
        }
        QApplication::processEvents();
        EXPECT_EQ(clickNext(), 3);
    }
    QApplication::processEvents();
    EXPECT_EQ(clickNext(), 0);
    window->close();
    QApplication::processEvents();
}

TEST_F(SmallDialogsTest, TipsOpenedWhileSwitchedOffOfferNoBoxAndStayOff) {
    Program().Settings.TipOfTheDay = false;
    ShowTipOfTheDay(Program(), Tips({"Tip1.html"}));
    QPointer<Tf_TipOfTheDay> window = TipOfTheDayWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->DontDisplayAgain().isVisibleTo(window));
    window->close();
    QApplication::processEvents();
    EXPECT_FALSE(Program().Settings.TipOfTheDay);
    EXPECT_TRUE(f.prompt.shown.empty());
}

TEST_F(SmallDialogsTest, WithoutTipPagesNothingShows) {
    ShowTipOfTheDay(Program(), Tips({"Other.html"}));
    EXPECT_EQ(TipOfTheDayWindow(), nullptr);
    EXPECT_TRUE(f.prompt.shown.empty());
}

TEST_F(SmallDialogsTest, TheShippedTipsHaveTheirPicturesAndFrame) {
    const std::vector<std::filesystem::path> tips = TipOfTheDayLogic::FindTips({ShippedDataFolder(), f.root.Path()});
    ASSERT_GE(tips.size(), 10u);
    for (const std::filesystem::path& tip : tips) {
        const std::string page = ReadFile(tip);
        const size_t src = page.find("src=\"");
        ASSERT_NE(src, std::string::npos) << tip;
        const std::string picture = page.substr(src + 5, page.find('"', src + 5) - src - 5);
        EXPECT_TRUE(std::filesystem::is_regular_file(tip.parent_path() / picture)) << picture;
    }
    for (const char* frame : {"ToD1", "ToD2", "ToD3", "ToD4", "ToD6", "ToD7", "ToD8", "ToD9"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(ShippedDataFolder() / "tips" / (std::string(frame) + ".svg")));
    }
}

// Only JavaScript runs: no tip page or picture shows another script language's example.
TEST_F(SmallDialogsTest, TheShippedTipsShowScriptsInJavaScriptOnly) {
    const std::filesystem::path folder = ShippedDataFolder() / "tips";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string text = ReadFile(entry.path());
        for (const char* other : {"VBScript", "Dim</tspan>", "Dim ", "Then"}) {
            EXPECT_EQ(text.find(other), std::string::npos) << entry.path().filename() << ": " << other;
        }
    }
}

TEST_F(SmallDialogsTest, SupportAddressesCarryEncodedValues) {
    Program().Definitions().TypeSets.VERSION = "2.16.0";
    Tf_support dialog(Program(), 14);
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbDatabase")->currentData().toInt(), 14);
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbCategory")->currentText(), "Support");
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("onlineForm")->isChecked());
    dialog.findChild<QComboBox*>("cbCategory")->setCurrentIndex(2);
    dialog.findChild<QLineEdit*>("EdSubject")->setText("C++ & SQL #1 = 100%");

    const QUrl form = dialog.Address();
    EXPECT_EQ(form.scheme(), "https");
    const QString encoded = QString::fromLatin1(form.toEncoded());
    EXPECT_TRUE(
        encoded.endsWith("?ts2=2.16.0&vers=2.16.0&db=14&cat=bug&sub=C%2B%2B%20%26%20SQL%20%231%20%3D%20100%25&os=lnx"))
        << encoded.toStdString();

    dialog.findChild<QRadioButton*>("email")->setChecked(true);
    EXPECT_FALSE(dialog.findChild<QRadioButton*>("onlineForm")->isChecked());
    dialog.findChild<QLineEdit*>("EdSubject")->clear();
    const QString mail = QString::fromLatin1(dialog.Address().toEncoded());
    EXPECT_TRUE(
        mail.startsWith("mailto:support@kelvora.example?subject=&body=Product%20info:%0D%0A4_PV:2.16.0%0D%0A"
                        "5_TV:2.16.0%0D%0A7_Db:14%0D%0A8_OS:lnx%0D%0A9_Cat:bug%0D%0A%0D%0AYour%20message:"
                        "%0D%0A%0D%0A"))
        << mail.toStdString();

    UrlCatcher catcher;
    Tf_support none(Program(), 99);
    EXPECT_EQ(none.findChild<QComboBox*>("cbDatabase")->currentIndex(), -1);
    EXPECT_EQ(none.Request().database, ".");
    none.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].host(), "www.kelvora.example");
}

TEST_F(SmallDialogsTest, EnabledDatabasesWriteEveryCheckAtOnce) {
    Tf_sablony_enabled dialog(Program());
    QTreeWidget& tree = dialog.Tree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "Templates");
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 3);
    QTreeWidgetItem* acme = root->child(2);
    EXPECT_EQ(acme->text(0), "Acme");
    EXPECT_EQ(acme->checkState(0), Qt::Unchecked);
    EXPECT_EQ(root->child(0)->checkState(0), Qt::Checked);
    // It opens on the first definition, and the root says what the ticks do.
    EXPECT_EQ(tree.currentItem(), root->child(0));
    EXPECT_FALSE(dialog.Description().toPlainText().isEmpty());

    tree.setCurrentItem(acme);
    EXPECT_EQ(dialog.Description().toPlainText(), "Tiny");
    tree.setCurrentItem(root);
    EXPECT_TRUE(dialog.Description().toPlainText().startsWith("Ticked databases are offered"));

    acme->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(Program().Definitions().IsOffered(20));
    const std::string userFile = ReadFile(f.UserData("Zentaro.TU2"));
    EXPECT_NE(userFile.find("<DISABLED>2</DISABLED>"), std::string::npos);
    acme->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(Program().Definitions().IsOffered(20));
    EXPECT_EQ(Program().Definitions().CustomTypeSets.FindTypeSet(20)->DISABLED, 0);
    EXPECT_TRUE(f.prompt.shown.empty());

    // Close is the only button: the changes are kept already.
    dialog.show();
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->buttons().size(), 1);
    buttons->button(QDialogButtonBox::Close)->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SmallDialogsTest, EnabledDatabasesShowWholeNames) {
    StringList lines = SystemFileLines();
    const StringList wide = ServerLines(21, "Acme Relational Data Server, Enterprise Edition for Clusters", false);
    lines.insert(lines.end() - 1, wide.begin(), wide.end());
    WriteFile(f.Shipped("Zentaro.TS2"), FileText(lines));
    Program().LoadDefinitionFiles();
    Tf_sablony_enabled dialog(Program());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidget& tree = dialog.Tree();
    const int shown = tree.viewport()->width();
    tree.header()->setStretchLastSection(false);
    tree.resizeColumnToContents(0);
    EXPECT_LE(tree.columnWidth(0), shown);
    EXPECT_GE(dialog.Description().width(), 200);
}

TEST_F(SmallDialogsTest, AboutShowsTheVersionsAndOpensItsLinks) {
    Program().Definitions().TypeSets.VERSION = "2.16.0";
    Tf_about about(Program());
    EXPECT_EQ(about.findChild<QLabel*>("productVersion")->text(), "Zentaro 2 ver. 2.16.0");
    EXPECT_EQ(about.findChild<QLabel*>("templateVersion")->text(), "Template version 2.16.0");
    UrlCatcher catcher;
    emit about.findChild<QLabel*>("mail")->linkActivated("mailto:info@kelvora.example");
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].toString(), "mailto:info@kelvora.example");
}

TEST_F(SmallDialogsTest, SplashShowsItsPictureAndGoesAtTheFirstTickOrAClick) {
    QPointer<Tf_splash> splash = new Tf_splash;
    splash->LoadPicture("splash1.svg");
    EXPECT_TRUE(splash->HasPicture());
    EXPECT_EQ(splash->size(), QSize(450, 251));
    splash->show();
    splash->PaintNow();
    splash->Timer1.setInterval(10);
    splash->StartTimer();
    (void)QTest::qWaitFor([&] { return splash == nullptr; }, 30000);
    EXPECT_EQ(splash, nullptr);

    QPointer<Tf_splash> empty = new Tf_splash;
    empty->LoadPicture("missing.bmp");
    EXPECT_FALSE(empty->HasPicture());
    empty->show();
    QTest::mouseClick(empty, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(empty, nullptr);
}

}  // namespace
}  // namespace zentaro::testing

#include "SmallDialogsTest.moc"
