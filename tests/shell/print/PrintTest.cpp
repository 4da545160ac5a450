/*
 * Drives the print form, the printer setup and the command line print of a main window against a
 * PDF printer, and judges most jobs by counting the pages of the written file. The printing
 * environment asks the fixture's lambdas for the printers and the dialog answers, and those read
 * the fixture's fields at each call, so a test steers a job by changing a field and checks the
 * recorded requests afterwards. OpenSample has to come before a form, because it installs the
 * environment and makes the window whose controller the form works on. That controller is shared
 * with the screen, so several tests end by checking its state.
 */
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/print/PageRange.h"
#include "diagram/print/PrintRun.h"
#include "diagram/qt/TMvpanel.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/DesignWindow.h"
#include "shell/design/PrintEnvironment.h"
#include "shell/design/Tf_tisk.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/SubsystemEntries.h"
#include "shell/mainwindow/Tf_mdimain.h"

namespace zentaro::testing {
namespace {

// Pages of a PDF file as Qt writes them.
int PdfPages(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty text and so counts as 0 pages.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The closing class needs one more character that is not an "s": a page object "/Type /Page"
    // followed by a line break counts, while the page tree's "/Type /Pages" does not.
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), page), std::sregex_iterator()));
}

// The program's printing on a PDF printer, with the installed printers and the answers of the
// print and setup dialogs given by the test.
class PrintTest : public MainWindowFixture {
protected:
    // Prepares the printer and the dialog answers before a test body runs. The lambdas that
    // capture this stay valid because printing is a member of the same fixture.
    PrintTest() {
        printing.Printer().setOutputFormat(QPrinter::PdfFormat);
        printing.Printer().setOutputFileName(QString::fromStdString(pdf.string()));
        printing.printDialog = [this](QWidget*, QPrinter&) {
            ++printDialogs;
            return confirmPrint;
        };
        // Turning the page to landscape makes an accepted setup visible: afterwards the paper is
        // wider than it is high.
        printing.setupDialog = [](QWidget*, QPrinter& printer) {
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        };
        // Keeps each request, so that a test can check the proposed name and the number of
        // questions. The answer is whatever chosenFile holds at that moment.
        printing.pdfFileDialog = [this](QWidget*, const FileRequest& request) {
            fileRequests.push_back(request);
            return chosenFile;
        };
    }
    // Both tables live outside the fixture, so they are emptied here and no entry set during one
    // test is still there in the next.
    ~PrintTest() override {
        Subsystems() = SubsystemEntries();
        DesignDialogs() = DesignEntries();
    }

    // The sample model in a window of the main window.
    DesignWindow& OpenSample() {
        // The printing is installed before the window exists. It also serves any second main
        // window that a test makes afterwards on the same global.
        InstallPrinting(*global, printing);
        main = std::make_unique<Tf_mdimain>(*global, Tf_mdimain::Options{{}, false});
        IDesignWindow* design = main->OpenFile(SampleCopy("print.dm2"));
        EXPECT_NE(design, nullptr);
        return *dynamic_cast<DesignWindow*>(design);
    }

    std::vector<std::string> PromptTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : prompt.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    // For use after a print, a failed print or a preview: each works on the window's own
    // controller, so a map mode, printing flag or page left behind would carry over to the drawing
    // on the screen.
    static void ExpectScreenState(const tgraphcontext& context) {
        EXPECT_EQ(context.GetMapMode(), MapMode::Anisotropic);
        EXPECT_FALSE(context.Printing());
        EXPECT_EQ(context.PageColumn(), 1);
        EXPECT_EQ(context.PageRow(), 1);
    }

    // Read through the lambda below at each query, so clearing it in a test body still takes
    // effect although printing is already built.
    std::vector<std::string> installed{"PDF"};
    PrintEnvironment printing{[this] { return installed; }};
    std::filesystem::path pdf = root / "out.pdf";
    int printDialogs = 0;
    bool confirmPrint = true;
    std::vector<FileRequest> fileRequests;
    // Empty stands for a cancelled save dialog.
    std::filesystem::path chosenFile;
    std::unique_ptr<Tf_mdimain> main;
};

TEST_F(PrintTest, WithoutPrintersThePagesGoToTheChosenPdfAndTheCommandLinePrintSaysSo) {
    // Cleared before OpenSample, so that both the installation and the form already find no
    // printer.
    installed.clear();
    DesignWindow& window = OpenSample();
    const std::filesystem::path model = window.Document().Project().FileName;
    Tf_tisk form(*global, printing, window.Controller(), model);
    EXPECT_TRUE(form.PrintPageButton().isEnabled());
    EXPECT_TRUE(form.PrintAllButton().isEnabled());
    EXPECT_FALSE(form.SetupButton().isEnabled());
    // Without printers the page is the 7.5 by 10 inch one.
    EXPECT_EQ(global->PrinterParams.PaperWidth, 750);

    // A cancelled save dialog prints nothing.
    form.PrintAllButton().click();
    ASSERT_EQ(fileRequests.size(), 1U);
    // The save dialog starts beside the model.
    EXPECT_EQ(fileRequests[0].start, model.parent_path() / "print.pdf");
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(pdf));

    // The expected count comes from the form's own logic. It must exceed 1, or printing all pages
    // could not be told from printing one.
    const int pages = form.Logic().PageCount();
    EXPECT_GT(pages, 1);
    chosenFile = root / "chosen.pdf";
    form.PrintAllButton().click();
    EXPECT_EQ(PdfPages(chosenFile), pages);
    // Each sheet prints the previewed page, 7.5 by 10 inches, and no more.
    const QRectF printable = printing.Printer().pageLayout().paintRect(QPageLayout::Inch);
    EXPECT_NEAR(printable.width(), 7.5, 0.01);
    EXPECT_NEAR(printable.height(), 10, 0.01);
    // Prints to the same chosen file again, so the count of 1 also shows that the earlier pages
    // were replaced.
    form.PrintPageButton().click();
    EXPECT_EQ(PdfPages(chosenFile), 1);
    // Three requests: the cancelled one, the one for all pages and the one for a single page. The
    // print dialog is not asked at all without printers.
    EXPECT_EQ(fileRequests.size(), 3U);
    EXPECT_EQ(printDialogs, 0);
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{});
    ExpectScreenState(window.Controller());
    // Removed so that the check at the end of the test can tell whether the command line print
    // wrote it again.
    std::filesystem::remove(chosenFile);

    // File > Print Setup has no printer to set up and says so; the page stays.
    EXPECT_FALSE(RunPrinterSetup(nullptr, *global, printing));
    ASSERT_EQ(PromptTexts().size(), 1U);
    EXPECT_EQ(PromptTexts()[0].rfind("No printer is installed, so there is no printer to set up", 0), 0U);
    EXPECT_EQ(global->PrinterParams.PaperWidth, 750);
    EXPECT_EQ(printing.Printer().pageLayout().orientation(), QPageLayout::Portrait);
    // Emptied so that the next comparison sees the messages of the command line print alone.
    prompt.shown.clear();

    Tf_mdimain start(*global, Tf_mdimain::Options{{"/p", QString::fromStdString(SampleCopy("direct.dm2"))}, false});
    start.show();
    start.Tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(start.ExitCode(), 1);
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{"No printer is installed: the diagram cannot be printed."});
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists(chosenFile));
}

TEST_F(PrintTest, TheCommandLinePrintWritesEveryPageAndEndsWithZero) {
    // Besides giving the expected count, OpenSample installs the PDF printing that the second main
    // window below prints with.
    const int pages = PageRange::Of(OpenSample().Controller()).Count();
    Tf_mdimain start(*global, Tf_mdimain::Options{{"/p", QString::fromStdString(SampleCopy("direct.dm2"))}, false});
    start.show();
    start.Tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(start.ExitCode(), 0) << ::testing::PrintToString(PromptTexts());
    EXPECT_EQ(PdfPages(pdf), pages);
    EXPECT_EQ(printDialogs, 0);
}

TEST_F(PrintTest, PrintAllWritesAsManyPagesAsTheRangeAndTheColourChoiceHoldsOnlyAfterAPrint) {
    global->Settings.printcolor = false;
    DesignWindow& window = OpenSample();
    main->UpdateCommands();
    EXPECT_TRUE(main->Action(Command::Print)->isEnabled());
    {
        // The first form only ticks the colour box and is rejected. The block destroys it before
        // the second form is made, which starts from the unchanged setting.
        Tf_tisk form(*global, printing, window.Controller(), "print.dm2");
        form.ColorBox().setChecked(true);
        form.reject();
    }
    EXPECT_FALSE(global->Settings.printcolor);

    Tf_tisk form(*global, printing, window.Controller(), "print.dm2");
    const int pages = form.Logic().PageCount();
    EXPECT_GT(pages, 1);
    form.ColorBox().setChecked(true);
    form.PrintAllButton().click();
    EXPECT_EQ(printDialogs, 1);
    EXPECT_TRUE(global->Settings.printcolor);
    EXPECT_EQ(PdfPages(pdf), pages);
    ExpectScreenState(window.Controller());

    // A cancelled print dialog prints nothing.
    std::filesystem::remove(pdf);
    // The file of the earlier print is gone by now, so if one exists after the click, the refused
    // job must have written it.
    confirmPrint = false;
    form.PrintPageButton().click();
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintTest, AFailingJobIsReportedAndLeavesTheScreenState) {
    DesignWindow& window = OpenSample();
    // The folder "missing" is not created, so the printer cannot open its output file and the job
    // fails.
    printing.Printer().setOutputFileName(QString::fromStdString((root / "missing" / "out.pdf").string()));
    Tf_tisk form(*global, printing, window.Controller(), "print.dm2");
    EXPECT_FALSE(form.Print(kAllPages));
    ASSERT_EQ(PromptTexts().size(), 1U);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(PromptTexts()[0].rfind("Printer error: ", 0), 0U) << PromptTexts()[0];
    EXPECT_NE(PromptTexts()[0].find("missing"), std::string::npos);
    ExpectScreenState(window.Controller());
}

TEST_F(PrintTest, PagesStepWithTheButtonsAndASetupRenumbersThemOnTheNewPage) {
    DesignWindow& window = OpenSample();
    Tf_tisk form(*global, printing, window.Controller(), "print.dm2");
    EXPECT_EQ(form.PageLabel().text().toStdString(), form.Logic().PageLabel());
    EXPECT_FALSE(form.PrevButton().isEnabled());
    EXPECT_EQ(form.NextButton().isEnabled(), form.Logic().PageCount() > 1);
    const int portraitHeight = form.Preview().height();
    EXPECT_GT(portraitHeight, form.Preview().width());
    // Moves off the first page if there is a second one, so that page number 1 after the setup
    // shows a real reset.
    if (form.NextButton().isEnabled()) {
        form.NextButton().click();
        EXPECT_TRUE(form.PrevButton().isEnabled());
    }

    // The fixture's setup dialog answers with landscape. The form has to pass the new paper size
    // on to the controller, count the pages again and reshape the preview.
    form.SetupButton().click();
    EXPECT_GT(global->PrinterParams.PaperWidth, global->PrinterParams.PaperHeight);
    EXPECT_EQ(window.Controller().PageWidth(), global->PrinterParams.PaperWidth);
    EXPECT_EQ(form.Logic().PageNumber(), 1);
    EXPECT_EQ(form.Logic().PageCount(), PageRange::Of(window.Controller()).Count());
    EXPECT_LT(form.Preview().height(), form.Preview().width());
}

TEST_F(PrintTest, ThePreviewShowsTheDiagram) {
    DesignWindow& window = OpenSample();
    Tf_tisk form(*global, printing, window.Controller(), "print.dm2");
    form.show();
    const QImage image = form.Preview().grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts the pixels darker than middle grey. An empty white page would give 0, so the
            // limit below asks for drawn lines and text, not for an exact picture.
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 200);
    ExpectScreenState(window.Controller());
}

// The preview of the sample model as a user sees it on a display, stepped by clicks.
TEST_F(PrintTest, Screenshot) {
    // Runs only on request: the variable names the picture file to write, and without it the test
    // is skipped.
    const char* target = std::getenv("ZENTARO_SCREENSHOT");
    if (target == nullptr) {
        GTEST_SKIP() << "ZENTARO_SCREENSHOT names no file";
    }
    DesignWindow& window = OpenSample();
    Tf_tisk form(*global, printing, window.Controller(), "print.dm2");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(&form.NextButton(), Qt::LeftButton);
    QTest::qWait(100);
    // This needs a sample model of at least two pages, as the step forward would otherwise stay on
    // page 1.
    EXPECT_EQ(form.Logic().PageNumber(), 2);
    QTest::mouseClick(&form.PrevButton(), Qt::LeftButton);
    QTest::qWait(100);
    EXPECT_EQ(form.PageLabel().text(), "[1,1]");
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    EXPECT_TRUE(form.grab().save(QString::fromUtf8(target)));
}

}  // namespace
}  // namespace zentaro::testing
