/*
 * Shows a comparison's changed entities as a two-level tree with tick boxes and runs the altering
 * script on them through an AlterScriptSession. The session holds the nodes and the log; the
 * window copies both into its widgets and writes a tick back into the session's node. In the other
 * direction the session drives the window through AlterScriptView: it brings up the log, refreshes
 * the controls and asks for a close. The dialog closes only when the session allows it. The
 * comparison window reaches it through a function that InstallAlterScriptDialog places in the
 * shared dialog entries.
 */
#include "versions/ui/Tf_proj_compare_script.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "model/common/Cp1250.h"
#include "project/settings/TGlobal.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/ui/ReportEscapes.h"
#include "shell/common/Icons.h"
#include "versions/ui/ComparisonEntries.h"
#include "versions/ui/ComparisonIcons.h"
#include "versions/ui/Tf_proj_compare.h"

namespace zentaro {

namespace {

// A child item's position in its root's children, which is how Ticked gets from the item back to
// the session's node.
constexpr int kAlterNodeRole = Qt::UserRole + 1;

}  // namespace

// The order matters: the session is given this window as its view, so the widgets must exist
// first, and FillTree reads the tree that the session holds.
Tf_proj_compare_script::Tf_proj_compare_script(TGlobal& global, ScriptingContext& context, TProjZmeny& changes,
                                               TProjekt& oldModel, TProjekt& newModel,
                                               std::function<void()> openTemplates, QWidget* owner)
    : TForm_predek(global.Settings, owner), openTemplates_(std::move(openTemplates)) {
    setWindowTitle("Altering scripts");
    BuildWindow();
    session_ = std::make_unique<AlterScriptSession>(AlterScriptSession::Setup{
        context, *context.dates, static_cast<AlterScriptView&>(*this), changes, oldModel, newModel});
    FillTree();
    StateChanged();
    resize(480, 420);
}

Tf_proj_compare_script::~Tf_proj_compare_script() = default;

void Tf_proj_compare_script::BuildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* buttons = new QHBoxLayout;
    const auto toolButton = [this, buttons](const QIcon& icon, const char* tip) {
        auto* button = new QToolButton(this);
        button->setIcon(icon);
        button->setToolTip(tip);
        button->setAutoRaise(true);
        buttons->addWidget(button);
        return button;
    };
    templates_ = toolButton(ProgramIcon("templates"), "Templates Editor");
    run_ = toolButton(ProgramIcon("run"), "Run");
    buttons->addStretch();
    layout->addLayout(buttons);

    pages_ = new QTabWidget(this);
    tree_ = new QTreeWidget;
    tree_->setHeaderHidden(true);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pages_->addTab(tree_, "Selection");
    log_ = new QPlainTextEdit;
    log_->setReadOnly(true);
    // Warnings are long sentences: they wrap at the window's width rather than run out of sight.
    log_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pages_->addTab(log_, "Log");
    layout->addWidget(pages_, 1);

    connect(templates_, &QToolButton::clicked, this, [this] {
        if (openTemplates_) {
            openTemplates_();
        }
    });
    connect(run_, &QToolButton::clicked, this, [this] { ReportEscapes([this] { session_->RunOrStop(); }); });
    // itemChanged reports a change of icon, text or data as well as a tick, which is why FillTree
    // has to silence the tree.
    connect(tree_, &QTreeWidget::itemChanged, this, &Tf_proj_compare_script::Ticked);
}

void Tf_proj_compare_script::FillTree() {
    // Without the blocker, setting the icon of a second child would call Ticked before its index
    // is stored: the missing index reads as 0 and the missing check state as unchecked, so the
    // first child's node would lose its tick.
    const QSignalBlocker quiet(tree_);
    tree_->clear();
    const std::vector<AlterScriptNode>& roots = session_->Tree();
    for (size_t r = 0; r < roots.size(); ++r) {
        auto* root = new QTreeWidgetItem(tree_, {ToQString(roots[r].text)});
        root->setIcon(0, icons_.Of(roots[r].picture));
        for (size_t c = 0; c < roots[r].children.size(); ++c) {
            const AlterScriptNode& node = roots[r].children[c];
            auto* item = new QTreeWidgetItem(root, {ToQString(node.text)});
            item->setIcon(0, icons_.Of(node.picture));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A box appears only where a check state is set; the roots get none and stay plain
            // headings.
            item->setCheckState(0, IsTicked(node) ? Qt::Checked : Qt::Unchecked);
            item->setData(0, kAlterNodeRole, static_cast<int>(c));
        }
        root->setExpanded(true);
    }
}

// Finds the node by position: the root's place among the top-level items and the index stored in
// the child. The second root and a stored 2 give roots[1].children[2]. This relies on FillTree
// adding the roots in the session's order.
void Tf_proj_compare_script::Ticked(QTreeWidgetItem* item) {
    QTreeWidgetItem* root = item->parent();
    if (root == nullptr) {
        return;
    }
    const auto& roots = session_->Tree();
    const auto r = static_cast<size_t>(tree_->indexOfTopLevelItem(root));
    const auto c = static_cast<size_t>(item->data(0, kAlterNodeRole).toInt());
    // A root that is not found gives -1, which becomes a huge size_t and fails this test.
    if (r < roots.size() && c < roots[r].children.size()) {
        SetTicked(roots[r].children[c], item->checkState(0) == Qt::Checked);
    }
}

void Tf_proj_compare_script::ShowLog() {
    pages_->setCurrentWidget(log_);
}

// Rebuilds the whole text from the session's lines, converting them from code page 1250, and then
// scrolls to the end so that the newest line is in view.
void Tf_proj_compare_script::LogChanged() {
    QStringList lines;
    for (const std::string& line : session_->LogLines()) {
        lines.append(QString::fromStdString(cp1250::ToUtf8(line)));
    }
    log_->setPlainText(lines.join('\n'));
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

// A null session counts as not running, which covers a call made while the session is still being
// constructed. During a run the tree is disabled, so the user cannot change the ticks under the
// script.
void Tf_proj_compare_script::StateChanged() {
    const bool running = session_ != nullptr && session_->Running();
    run_->setIcon(ProgramIcon(running ? "stop" : "run"));
    run_->setToolTip(running ? "Stop" : "Run");
    templates_->setEnabled(!running && static_cast<bool>(openTemplates_));
    tree_->setEnabled(!running);
}

// Queued, so the dialog closes from the event loop after the calling session code has returned,
// not in the middle of it. The close still passes through done and its MayClose test.
void Tf_proj_compare_script::CloseLater() {
    QMetaObject::invokeMethod(
        this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

// QDialog's accept and reject both end here, so this one test also holds back Escape and the
// window's close button.
void Tf_proj_compare_script::done(int result) {
    if (session_ != nullptr && !session_->MayClose()) {
        return;
    }
    TForm_predek::done(result);
}

// The entry keeps references to global and context, so both must live until
// RemoveAlterScriptDialog empties it. The changes and models need to last only for the call,
// because exec returns after the dialog has closed.
void InstallAlterScriptDialog(TGlobal& global, ScriptingContext& context) {
    ComparisonDialogs().alterScript = [&global, &context](QWidget* owner, TProjekt& oldModel, TProjekt& newModel,
                                                          TProjZmeny& changes) {
        auto* comparison = qobject_cast<Tf_proj_compare*>(owner);
        std::function<void()> openTemplates;
        // With another kind of owner, or no editor to open, the function stays empty and
        // StateChanged keeps the templates button disabled.
        if (comparison != nullptr && comparison->CanOpenTemplatesEditor()) {
            openTemplates = [comparison] { comparison->OpenTemplatesEditor(); };
        }
        Tf_proj_compare_script dialog(global, context, changes, oldModel, newModel, std::move(openTemplates), owner);
        dialog.exec();
    };
}

void RemoveAlterScriptDialog() {
    ComparisonDialogs().alterScript = {};
}

}  // namespace zentaro
