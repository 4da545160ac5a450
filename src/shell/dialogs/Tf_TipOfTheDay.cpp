/*
 * Shows one tip page at a time in a frame of pictures and remembers between openings which tip
 * came last. ShowTipOfTheDay keeps at most one window, found through OpenWindow. The constructor
 * builds the layout and chooses the first tip from the stored day and index, and the destructor
 * writes them back. Every change of tip goes through ShowTip, which loads the page and lets FitTip
 * make the window taller where the page needs it. While a modal window is open, FollowModalWindow
 * ties this window to it.
 */
#include "shell/dialogs/Tf_TipOfTheDay.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "project/settings/TGlobal.h"
#include "shell/common/ShippedData.h"
#include "shell/common/SvgPicture.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro {

namespace {

constexpr const char* kTipSection = "TipOfTheDay";
// The day the window was shown last and the tip it showed last.
constexpr const char* kTipDayValue = "TipDay";
constexpr const char* kTipIndexValue = "TipIndex";
constexpr QSize kTipWindowSize(440, 300);
constexpr int kBandWidth = 130;

// The window deletes itself on closing, and QPointer turns null at that moment. That is what lets
// the callers test for null instead of keeping a flag.
QPointer<Tf_TipOfTheDay>& OpenWindow() {
    static QPointer<Tf_TipOfTheDay> window;
    return window;
}

// One picture of the window's frame, drawn once, or repeated down or across its box.
class FramePicture : public QWidget {
public:
    enum class Repeat { None, Down, Across };

    // Fixes only the sides along which the picture is not repeated. A 40 x 12 picture repeated
    // across gets the fixed height 12 and leaves its width to the layout; one drawn once is fixed
    // at 40 x 12.
    FramePicture(const DataFolders& folders, const char* name, Repeat repeat, QWidget* parent)
        : QWidget(parent), repeat_(repeat) {
        setObjectName(name);
        if (const std::optional<std::filesystem::path> file = folders.Find(std::string("tips/") + name + ".svg")) {
            picture_ = RenderSvg(QString::fromStdString(file->string()));
        }
        // A missing picture takes no room and draws nothing.
        const QSize size = picture_.isNull() ? QSize(0, 0) : picture_.size();
        if (repeat_ != Repeat::Across) {
            setFixedWidth(size.width());
        }
        if (repeat_ != Repeat::Down) {
            setFixedHeight(size.height());
        }
    }
    bool HasPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture_.isNull()) {
            return;
        }
        QPainter painter(this);
        if (repeat_ == Repeat::None) {
            painter.drawPixmap(0, 0, picture_);
        } else {
            // Tiles from the top left corner, so the last copy is cut off at the widget's edge.
            painter.drawTiledPixmap(rect(), picture_);
        }
    }

private:
    Repeat repeat_;
    QPixmap picture_;
};

}  // namespace

Tf_TipOfTheDay::Tf_TipOfTheDay(TGlobal& program, const DataFolders& folders, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      tips_(TipOfTheDayLogic::FindTips(folders)),
      browser_(new QTextBrowser(this)),
      dontDisplay_(new QCheckBox("Don't display this dialog next time", this)) {
    setWindowTitle("Tip of the Day - Zentaro 2");
    // Above its owner only, not above every window: a dialog opened while it shows (Ctrl+N) comes above it.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // Closing runs the destructor, which does the saving. The window must therefore be created
    // with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setMinimumSize(kTipWindowSize);
    resize(kTipWindowSize);
    setAutoFillBackground(true);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(navy);
    browser_->setObjectName("browser");
    browser_->setOpenExternalLinks(true);
    dontDisplay_->setObjectName("dontDisplay");
    // While the setting is already off there is nothing to switch off, so the box stays hidden.
    // The destructor relies on this.
    dontDisplay_->setVisible(program_.Settings.TipOfTheDay);

    auto* band = new QLabel("Tip Of the Day", this);
    band->setFixedWidth(kBandWidth);
    band->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    band->setWordWrap(true);
    band->setStyleSheet("background: white; color: #000080; font-weight: bold; font-size: 14pt; padding-top: 16px;");
    auto* banner = new QLabel("Welcome to Zentaro 2", this);
    banner->setStyleSheet("color: white; font-weight: bold; font-size: 13pt; padding: 6px;");

    auto* previous = new QPushButton("previous tip", this);
    auto* next = new QPushButton("next tip", this);
    auto* close = new QPushButton("close window", this);
    previous->setObjectName("previousTip");
    next->setObjectName("nextTip");
    close->setObjectName("closeWindow");
    previous->setEnabled(tips_.HasTips());
    next->setEnabled(tips_.HasTips());
    connect(previous, &QPushButton::clicked, this, &Tf_TipOfTheDay::PreviousTip);
    connect(next, &QPushButton::clicked, this, &Tf_TipOfTheDay::NextTip);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The check box stands directly on the navy window, where a dark label could hardly be read.
    QPalette white = dontDisplay_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    dontDisplay_->setPalette(white);

    auto* right = new QVBoxLayout;
    right->addWidget(banner);
    right->addWidget(browser_, 1);
    right->addWidget(dontDisplay_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(close);
    right->addLayout(buttons);
    auto* content = new QHBoxLayout;
    content->addWidget(band);
    content->addLayout(right, 1);

    using Repeat = FramePicture::Repeat;
    auto* frame = new QGridLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(new FramePicture(folders, "ToD1", Repeat::None, this), 0, 0);
    frame->addWidget(new FramePicture(folders, "ToD4", Repeat::Across, this), 0, 1);
    frame->addWidget(new FramePicture(folders, "ToD3", Repeat::None, this), 0, 2);
    frame->addWidget(new FramePicture(folders, "ToD2", Repeat::Down, this), 1, 0);
    frame->addLayout(content, 1, 1);
    frame->addWidget(new FramePicture(folders, "ToD8", Repeat::Down, this), 1, 2);
    frame->addWidget(new FramePicture(folders, "ToD7", Repeat::None, this), 2, 0);
    frame->addWidget(new FramePicture(folders, "ToD6", Repeat::Across, this), 2, 1);
    frame->addWidget(new FramePicture(folders, "ToD9", Repeat::None, this), 2, 2);
    // Only the middle cell takes extra room, so the corner pictures keep their size and the edges
    // grow by repeating.
    frame->setRowStretch(1, 1);
    frame->setColumnStretch(1, 1);

    // Comes after the default resize above, so that a placement kept from an earlier opening has
    // the last word.
    const FormPlacement placement(program_.UserSettings(), kTipSection);
    placement.Restore(*this);
    // A second opening the same day goes on with the next tip.
    day_ = TipOfTheDayLogic::DayOf(program_.GetClock().Now());
    tips_.ChooseTipOfDay(program_.GetClock().Now(), placement.ReadInteger(kTipDayValue),
                         placement.ReadInteger(kTipIndexValue));
    // The window is not visible yet, so this only loads the page; showEvent fits the size.
    ShowTip();
}

// The child widgets are still alive here, since QWidget's own destructor deletes them after this
// body. Their state can be read until it ends.
Tf_TipOfTheDay::~Tf_TipOfTheDay() {
    const FormPlacement placement(program_.UserSettings(), kTipSection);
    placement.Save(*this);
    // Stores the day of opening, not of closing. A window left open past midnight thus counts for
    // the day before, and the next opening is the first of its day.
    placement.WriteInteger(kTipDayValue, day_);
    placement.WriteInteger(kTipIndexValue, tips_.TipIndex());
    // A closed window is already hidden, so isVisible() would be false for every child.
    // isVisibleTo(this) asks whether the box itself was left shown, so a hidden box never counts
    // as checked.
    CloseTipWindow(program_, dontDisplay_->isVisibleTo(this) && dontDisplay_->isChecked());
}

// Without a current tip the browser keeps what it shows. Before the first show the viewport has no
// final width, so measuring is left to showEvent.
void Tf_TipOfTheDay::ShowTip() {
    if (const std::optional<std::filesystem::path> tip = tips_.CurrentTip()) {
        browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(tip->string())));
        if (isVisible()) {
            FitTip();
        }
    }
}

bool Tf_TipOfTheDay::event(QEvent* event) {
    // Qt sends this while the modal window is still being opened. The zero timer puts the work off
    // until control is back in the event loop; with this as its context it is dropped if the tip
    // window is deleted first.
    if (event->type() == QEvent::WindowBlocked) {
        QTimer::singleShot(0, this, &Tf_TipOfTheDay::FollowModalWindow);
    }
    return TForm_predek::event(event);
}

void Tf_TipOfTheDay::FollowModalWindow() {
    QWindow* own = windowHandle();
    const QWidget* modal = QApplication::activeModalWidget();
    QWindow* blocking = modal != nullptr ? modal->windowHandle() : nullptr;
    // Nothing to do without native windows on both sides, when the modal window is this one, or
    // when it is followed already.
    if (own == nullptr || blocking == nullptr || blocking == own || own->transientParent() == blocking) {
        return;
    }
    // Drops the tie to the window followed before. Otherwise, with a second modal window over a
    // first, the hiding of the first would clear the parent just set for the second.
    disconnect(modalHidden_);
    modalHidden_ = connect(blocking, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible) {
            disconnect(modalHidden_);
            windowHandle()->setTransientParent(nullptr);
        }
    });
    // Qt does not block a window whose chain of transient parents leads to the modal window.
    own->setTransientParent(blocking);
}

void Tf_TipOfTheDay::showEvent(QShowEvent* event) {
    TForm_predek::showEvent(event);
    FitTip();
}

// Measures the page at the viewport's present width and adds the missing height to the window. The
// browser has the only stretch in its column, so the added height goes to it. A page 410.2 high in
// a viewport of 180 lacks 411 - 180 = 231, and a window of 300 grows to 531.
void Tf_TipOfTheDay::FitTip() {
    // Applies pending layout changes first, as the viewport's size is read below.
    layout()->activate();
    QTextDocument* text = browser_->document();
    text->setTextWidth(browser_->viewport()->width());
    const int missing = static_cast<int>(std::ceil(text->size().height())) - browser_->viewport()->height();
    if (missing <= 0) {
        return;
    }
    int tallest = height() + missing;
    if (const QScreen* shown = screen()) {
        // The screen's limit holds for the window with its frame, while resize() counts without
        // it. With 1040 available and 30 of frame the height stops at 1010.
        tallest = std::min(tallest, shown->availableGeometry().height() - (frameGeometry().height() - height()));
    }
    // The screen's limit may lie below the present height; the maximum keeps the window from
    // shrinking then.
    resize(width(), std::max(height(), tallest));
}

void Tf_TipOfTheDay::NextTip() {
    tips_.NextTip();
    ShowTip();
}

void Tf_TipOfTheDay::PreviousTip() {
    tips_.PreviousTip();
    ShowTip();
}

void ShowTipOfTheDay(TGlobal& program, const DataFolders& folders, QWidget* owner) {
    // A window already open is reused as it is: folders and owner of this call then have no
    // effect.
    if (OpenWindow() == nullptr) {
        // Looked up before the window is made, so that no empty frame appears when there are no
        // tips.
        if (TipOfTheDayLogic::FindTips(folders).empty()) {
            return;
        }
        OpenWindow() = new Tf_TipOfTheDay(program, folders, owner);
    }
    // Active, new or not, so that its keys (Escape closes it) reach it: a window manager leaves a
    // tool window it maps inactive.
    Tf_TipOfTheDay* open = OpenWindow();
    open->show();
    open->raise();
    open->activateWindow();
}

void ShowTipOfTheDay(TGlobal& program, QWidget* owner) {
    ShowTipOfTheDay(program, program.Locations().data, owner);
}

Tf_TipOfTheDay* TipOfTheDayWindow() {
    return OpenWindow();
}

}  // namespace zentaro
