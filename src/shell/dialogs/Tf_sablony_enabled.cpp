/*
 * Lists the databases of EnabledDatabasesLogic as a tree with ticks beside a description pane. The
 * constructor fills the tree, works out the widths, then connects the signals and selects a first
 * row. From then on a tick goes through ItemChanged to the logic, and a selection fills the pane.
 * Each row carries its index in logic_.Items(), which is the only link between tree and logic, so
 * the order of the items must not change while the tree stands.
 */
#include "shell/dialogs/Tf_sablony_enabled.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "project/settings/TGlobal.h"
#include "shell/common/Icons.h"
#include "shell/common/UiConversions.h"
#include "shell/forms/FormPlacement.h"

namespace zentaro {

namespace {

constexpr const char* kEnabledTemplatesSection = "EnabledTemplates";
// Holds a row's index in logic_.Items(). The root "Templates" has none, and the invalid value
// tells it from the databases.
constexpr int kIndexRole = Qt::UserRole + 1;
constexpr int kDefaultEnabledTreeWidth = 220;
constexpr int kMinimumDescriptionWidth = 240;
const QString kHowTo =
    "Ticked databases are offered as the target database of a model. A lit bulb marks a definition that is "
    "in use as shipped; a dark one a definition shipped switched off, which a tick switches on for you.\n\n"
    "A change is saved at once. Choose a database to read its description.";

}  // namespace

Tf_sablony_enabled::Tf_sablony_enabled(TGlobal& program, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      settings_(program.UserSettings()),
      logic_(program.Definitions(), program.GetPrompt()),
      ElTree1(new QTreeWidget(this)),
      memo_(new QPlainTextEdit(this)),
      splitter_(new QSplitter(this)) {
    setWindowTitle("Enabled databases");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    ElTree1->setObjectName("ElTree1");
    ElTree1->setHeaderHidden(true);
    memo_->setReadOnly(true);
    splitter_->addWidget(ElTree1);
    splitter_->addWidget(memo_);
    splitter_->setStretchFactor(1, 1);
    // Every change is saved at once: the one button only closes.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter_, 1);
    layout->addWidget(buttons);
    resize(560, 380);

    FillTree();
    // Wide enough for the longest name, the description keeping some room, within the screen.
    ElTree1->resizeColumnToContents(0);
    // The column, the frame on both sides and room for a scroll bar, so that the longest name is
    // not cut off when the bar appears.
    const int needed =
        ElTree1->columnWidth(0) + ElTree1->frameWidth() * 2 + ElTree1->verticalScrollBar()->sizeHint().width();
    const int treeWidth = std::max(
        FormPlacement(settings_, kEnabledTemplatesSection).ReadInteger("TreeWidth").value_or(kDefaultEnabledTreeWidth),
        needed);
    // With a tree of 300 the dialog stays at 560, as 300 + 240 is less, and 260 remain for the
    // description. With a tree of 400 it widens to 640. On a narrower screen the description gives
    // up the difference.
    int dialogWidth = std::max(width(), treeWidth + kMinimumDescriptionWidth);
    if (const QScreen* shown = screen()) {
        dialogWidth = std::min(dialogWidth, shown->availableGeometry().width());
    }
    resize(dialogWidth, height());
    splitter_->setSizes({treeWidth, dialogWidth - treeWidth});
    // Connected after FillTree, so building the rows sets off no handler.
    connect(ElTree1, &QTreeWidget::itemChanged, this, &Tf_sablony_enabled::ItemChanged);
    connect(ElTree1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const QVariant index = item != nullptr ? item->data(0, kIndexRole) : QVariant();
        const std::string description = index.isValid() ? logic_.Items()[index.toInt()].description : std::string();
        // The root and a database without a description both show the general explanation.
        memo_->setPlainText(description.empty() ? kHowTo : ToQString(description));
    });
    // The pane beside is never blank: the first definition's description, or what the ticks do.
    QTreeWidgetItem* root = ElTree1->topLevelItem(0);
    // Must follow the connection above, since it is the change of the current row that fills the
    // pane. With no databases the root is chosen and the explanation appears.
    ElTree1->setCurrentItem(root != nullptr && root->childCount() > 0 ? root->child(0) : root);
    CenterOnScreen();
}

// Keeps the tree's width for the next opening, however the dialog was closed. The splitter is
// still alive, as child widgets are deleted only after this body.
Tf_sablony_enabled::~Tf_sablony_enabled() {
    FormPlacement(settings_, kEnabledTemplatesSection)
        .WriteInteger("TreeWidth", splitter_->sizes().value(0, kDefaultEnabledTreeWidth));
}

void Tf_sablony_enabled::FillTree() {
    // Setting a row's data or tick emits itemChanged; the flag makes ItemChanged ignore what comes
    // from filling.
    filling_ = true;
    const QIcon unlit = ProgramIcon("bulb-off");
    const QIcon lit = ProgramIcon("bulb-on");
    auto* root = new QTreeWidgetItem(ElTree1, {"Templates"});
    for (size_t i = 0; i < logic_.Items().size(); ++i) {
        const EnabledDatabaseItem& database = logic_.Items()[i];
        auto* item = new QTreeWidgetItem(root, {ToQString(database.name)});
        item->setData(0, kIndexRole, static_cast<int>(i));
        // The bulb tells of the definition itself and the tick of the offer, so the two may
        // differ. A later tick leaves the bulb as it is.
        item->setIcon(0, database.disabledItself ? unlit : lit);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, database.checked ? Qt::Checked : Qt::Unchecked);
    }
    root->setExpanded(true);
    filling_ = false;
}

void Tf_sablony_enabled::ItemChanged(QTreeWidgetItem* item) {
    const QVariant index = item->data(0, kIndexRole);
    if (filling_ || !index.isValid()) {
        return;
    }
    const bool checked = item->checkState(0) == Qt::Checked;
    // itemChanged reports any change to a row, not just its tick. Comparing with the logic's state
    // lets only a real change of the tick through to SetChecked.
    if (checked != logic_.Items()[index.toInt()].checked) {
        logic_.SetChecked(index.toInt(), checked);
    }
}

}  // namespace zentaro
