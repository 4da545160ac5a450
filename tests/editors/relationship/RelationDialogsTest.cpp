/*
 * Tests the relationship editor and its key mapping on the sample model, opened from the diagram,
 * from the explorer or directly. OpenSample() comes first, then a relationship is looked up by
 * name and, where needed, its line in the diagram. Modal dialogs are operated by a handler
 * registered with OnNextModal before the call that opens them. The results are read from the
 * model's columns, from the rows the diagram shows and, for the picture, from the pixels it draws.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/qt/DrawingPanel.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_relace.h"
#include "editors/InstallEditors.h"
#include "editors/SampleDesignTest.h"
#include "editors/relationship/RelationPictureView.h"
#include "editors/relationship/Tf_RelationMap.h"
#include "editors/relationship/Tf_relace_edit.h"
#include "project/modelfile/ModelFile.h"
#include "shell/ShellFixture.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/DesignWindow.h"
#include "shell/explorer/ExplorerTable.h"
#include "shell/explorer/Tf_tree.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/project/ModelBuilder.h"
#include "support/shell/AltKeys.h"

namespace zentaro::testing {
namespace {

class RelationDialogs : public SampleDesignTest {
protected:
    // Throws instead of returning null, so a name missing from the sample ends the test at the
    // lookup and not at some later dereference.
    TRelace& Relation(const std::string& name) {
        for (TRelace* relation : Model().Relations.Items()) {
            if (relation->NAME == name) {
                return *relation;
            }
        }
        throw std::logic_error("no relationship " + name);
    }
    // Goes from the model's relationship to its shape by ID. Connectors() hands out the base type,
    // so the cast both filters and converts.
    tgraph_relace& Line(const TRelace& relation) {
        for (TGraph_Base* shape : design->Controller().Connectors()) {
            auto* line = dynamic_cast<tgraph_relace*>(shape);
            if (line != nullptr && line->RelationId() == relation.ID) {
                return *line;
            }
        }
        throw std::logic_error("no line");
    }
    // A point of the line's drawn segments, on the panel's viewport.
    QPoint PointOn(const tgraph_relace& line) {
        const tgraph_entita& from = *line.ParentShape();
        const tgraph_entita& to = *line.ChildShape();
        // The scan covers the rectangle that spans both entity boxes, row by row from the top.
        // With boxes at X 10, width 50 and X 200, width 60, x runs from 10 to 260.
        for (int32_t y = std::min(from.Y, to.Y); y <= std::max(from.Y + from.H, to.Y + to.H); ++y) {
            for (int32_t x = std::min(from.X, to.X); x <= std::max(from.X + from.W, to.X + to.W); ++x) {
                // Lying on the line is not enough: where another shape wins the hit test, a click
                // would go to that shape, so such points are passed over.
                if (line.ContainsPoint(x, y) && design->Controller().HitTest(x, y) == &line) {
                    // Shapes use logical coordinates and mouse events those of the viewport, so
                    // the point is converted first and then moved back by the scroll position.
                    const Point p = design->Controller().LogicalToDevice({x, y});
                    return QPoint(p.x, p.y) - design->Panel().ScrollPosition();
                }
            }
        }
        // ADD_FAILURE only records the failure, which makes it usable in a function that returns a
        // value; the caller goes on with the point (0, 0).
        ADD_FAILURE() << "no point on the line";
        return {};
    }
    Texts ColumnsOf(const std::string& entityName) {
        Texts names;
        const TEntita* entity = Model().Entities.FindByName(entityName);
        for (const TAtribut* attribute : Model().Attributes.Items()) {
            if (attribute->ENTITYID == entity->ID) {
                // The role-qualified name shows a foreign key that was mapped onto another column,
                // as in "OrderDate.CustomerId"; the plain NAME would not be enough for the key
                // mapping test.
                names.push_back(attribute->GetRoleQualifiedName());
            }
        }
        return names;
    }
    Texts ShownRows(const std::string& entityName) {
        // This overload hides the base class one, so the base has to be named for the call to
        // reach it.
        return SampleDesignTest::ShownRows(*Model().Entities.FindByName(entityName));
    }
};

TEST_F(RelationDialogs, ADoubleClickOnALineEditsItAndTheDiagramShowsTheNewKeys) {
    OpenSample();
    TRelace& places = Relation("places");
    design->ChangeDisplayLevel(DisplayLevel::AllKeys);
    EXPECT_EQ(ColumnsOf("Order"), (Texts{"OrderId", "OrderDate", "CustomerId"}));
    // At this level only key columns have rows: OrderDate is in the model but not in the box.
    EXPECT_EQ(ShownRows("Order"), (Texts{"OrderId", "CustomerId"}));
    // Taken after the display level was changed, because the point is computed from the shapes as
    // they are laid out now.
    const QPoint at = PointOn(Line(places));
    Texts keyRows;
    OnNextModal([&keyRows](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Relationship");
        auto* keys = dialog.findChild<QTableWidget*>("sg1");
        keyRows.push_back((keys->item(0, 1)->text() + "->" + keys->item(0, 2)->text()).toStdString());
        Click(dialog, "r_typ_2");  // Informative
        // Choosing Informative empties the key grid at once, before OK.
        EXPECT_EQ(keys->item(0, 1), nullptr);
        Click(dialog, "b_ok");
    });
    QTest::mouseClick(design->Panel().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(design->Panel().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    // The row was noted inside the handler, so this also proves that the dialog opened exactly
    // once.
    EXPECT_EQ(keyRows, Texts{"CustomerId->CustomerId"});
    EXPECT_EQ(places.TYPE, TRelace::kInformative);
    // An informative relationship migrates no key, so CustomerId leaves both the model and the
    // diagram, while Order's own columns stay.
    EXPECT_EQ(ColumnsOf("Order"), (Texts{"OrderId", "OrderDate"}));
    EXPECT_EQ(ShownRows("Order"), Texts{"OrderId"});
    EXPECT_TRUE(Model().IsModified());
}

TEST_F(RelationDialogs, UserFieldsAreWrittenOnOk) {
    OpenSample();
    TRelace& holds = Relation("holds");
    // Defined before the dialog is built, because the dialog makes a field for it. The same name
    // finds the line edit and, after OK, the stored variable.
    ModelBuilder(Model()).UserEditor("Reviewer", UserEditLevel::Relationship);
    OnNextModal([](QWidget& dialog) {
        auto* field = dialog.findChild<QLineEdit*>("Reviewer");
        ASSERT_NE(field, nullptr);
        field->setText("Ann");
        Click(dialog, "b_ok");
    });
    design->Controller().EditRelationship(Line(holds));
    EXPECT_EQ(holds.UserVariables().GetString("Reviewer"), "Ann");
}

TEST_F(RelationDialogs, TheExplorerEditsARelationshipAndMigratesItsKeys) {
    OpenSample();
    TRelace& holds = Relation("holds");
    Model().SetModified(false);
    Tf_tree explorer(*global, Model());
    ExplorerTable& grid = *explorer.Grid(ExplorerGrid::Relations);
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (grid.Object(0, r) == &holds) {
            // Object() counts the header as row 0 and setCurrentCell does not, so a relationship
            // found at row 3 is selected as row 2. EditCurrentRow below depends on this selection.
            grid.setCurrentCell(r - 1, 1);
        }
    }
    OnNextModal([](QWidget& dialog) {
        Click(dialog, "r_typ_1");  // Non-Identifying: OrderId leaves OrderLine's primary key
        Click(dialog, "b_ok");
    });
    explorer.EditCurrentRow(ExplorerGrid::Relations);
    EXPECT_EQ(holds.TYPE, TRelace::kNonIdentifying);
    const TAtribut* migrated = nullptr;
    for (const TAtribut* attribute : Model().Attributes.Items()) {
        // Found by its relationship and not by name, since the parent Order has an OrderId of its
        // own.
        if (attribute->ReferencesRelation(holds.ID)) {
            migrated = attribute;
        }
    }
    ASSERT_NE(migrated, nullptr);
    EXPECT_EQ(migrated->NAME, "OrderId");
    EXPECT_FALSE(migrated->PK);
    EXPECT_TRUE(Model().IsModified());
}

TEST_F(RelationDialogs, TheKeyMappingOpensThroughTheController) {
    OpenSample();
    TRelace& places = Relation("places");
    const std::string before = ModelXml();
    OnNextModal([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Relationship places");
        Click(dialog, "b_cancel");
    });
    design->Controller().EditRelationshipKeys(Line(places));
    EXPECT_EQ(ModelXml(), before);

    OnNextModal([](QWidget& dialog) {
        auto* tree = dialog.findChild<QTreeWidget*>("ElTree1");
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* row = tree->topLevelItem(0);
        EXPECT_EQ(row->text(0) + "|" + row->text(1), "CustomerId|CustomerId");
        // A single click on the third cell opens the choice of Order's columns.
        const QRect cell = tree->visualRect(tree->model()->index(0, 2));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        // The combo box is looked up only after the click, which is what opens it in the cell.
        auto* choice = tree->findChild<QComboBox*>("FkNew");
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->count(), 3);
        EXPECT_EQ(choice->currentText(), "CustomerId");
        choice->setCurrentIndex(choice->findText("OrderDate"));
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
        // emits it for the row to take over the choice.
        emit choice->activated(choice->currentIndex());
        EXPECT_EQ(row->text(2), "OrderDate");
        Click(dialog, "b_ok");
    });
    design->Controller().EditRelationshipKeys(Line(places));
    // OrderDate now serves as the foreign key and the separate CustomerId column is gone, which
    // leaves two columns of three.
    EXPECT_EQ(ColumnsOf("Order"), (Texts{"OrderId", "OrderDate.CustomerId"}));
    EXPECT_TRUE(Model().IsModified());
}

TEST_F(RelationDialogs, ThePictureFollowsTheKindAndTheToDoListIsTheRelationships) {
    OpenSample();
    TRelace& holds = Relation("holds");
    std::vector<int32_t> toDo;
    // The recorder takes the place of the real list, so b_todo opens nothing and the kind and ID
    // it passes can be compared.
    DesignDialogs().showToDoList = [&toDo](QWidget*, TProjekt&, int32_t kind, int32_t id) {
        toDo.insert(toDo.end(), {kind, id});
    };
    Tf_relace_edit dialog(*global, Model(), holds);
    dialog.show();
    dialog.Pages()->setCurrentIndex(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.findChild<QLabel*>("l_CardinalityN")->text(), "1 : 1 .. ");
    RelationPictureView& picture = *dialog.Picture();
    // Read once the window is exposed with the picture's page in front, when the layout has given
    // the picture its final width.
    const int w = picture.width();
    // The child box's top-left corner: drawn on a plain box, cut off on a rounded one.
    std::vector<bool> cornerDrawn;
    for (const char* kind : {"r_typ_0", "r_typ_1", "r_typ_2"}) {
        Click(dialog, kind);
        const QImage image = picture.grab().toImage();
        EXPECT_TRUE(image.save(QString("relationship-picture-%1.png").arg(kind)));
        // A grey value below 128 counts as ink. The identifying kind rounds the child box and
        // leaves this pixel light, hence false for the first kind and true for the two others.
        cornerDrawn.push_back(qGray(image.pixel(w - 115, 15)) < 128);
    }
    EXPECT_EQ(cornerDrawn, (std::vector<bool>{false, true, true}));
    // The label follows the radio button immediately; the relationship itself is not touched
    // before OK.
    Click(dialog, "r_parc2_1");
    EXPECT_EQ(dialog.findChild<QLabel*>("l_CardinalityN")->text(), "1 : 0 .. ");
    Click(dialog, "b_todo");
    EXPECT_EQ(toDo, (std::vector<int32_t>{5, holds.ID}));
    // Yes confirms dropping the edits. The last kind clicked was r_typ_2, yet the relationship is
    // still identifying afterwards.
    prompt.answers = {PromptAnswer::Yes};
    Click(dialog, "b_cancel");
    EXPECT_EQ(holds.TYPE, TRelace::kIdentifying);
    EXPECT_FALSE(dialog.Changed());
}

// Names longer than their boxes go on over more lines inside the boxes instead of being cut.
// Alt+N moved the focus between the name and the Notes page, and never opened the page.
TEST_F(RelationDialogs, EveryPageAnswersEachAltKeyWithOneControl) {
    OpenSample();
    Tf_relace_edit dialog(*global, Model(), Relation("holds"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // An empty map means that no page has an Alt key shared by several controls.
    EXPECT_EQ(SharedAltKeysOnEachPage(dialog), (std::map<std::string, std::vector<std::vector<std::string>>>{}));
}

TEST_F(RelationDialogs, ThePictureShowsLongNamesWholeInTheirBoxes) {
    OpenSample();
    TRelace& holds = Relation("holds");
    // Both names are set before the dialog is built, and are too long for a single line in their
    // boxes.
    Model().Entities.FindById(holds.PARENTENTITYID)->NAME = "OrderPlacedOnline";
    Model().Entities.FindById(holds.CHILDENTITYID)->NAME = "OrderLineOfAnyOrder";
    Tf_relace_edit dialog(*global, Model(), holds);
    dialog.show();
    dialog.Pages()->setCurrentIndex(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    RelationPictureView& picture = *dialog.Picture();
    const QImage image = picture.grab().toImage();
    const int line = picture.fontMetrics().height();
    // Some ink below the first line of each name, within its box.
    const auto secondLine = [&](int left, int right) {
        // The first text line starts at y 18. With a font height of 14, the rows searched are 32
        // to 45, so ink from the first line does not count.
        for (int y = 18 + line; y < 18 + 2 * line; ++y) {
            for (int x = left; x < right; ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(secondLine(20, 110)) << "parent";
    // The child box mirrors the parent's at the right edge: in a picture 400 wide, x runs from 290
    // to 379.
    EXPECT_TRUE(secondLine(picture.width() - 110, picture.width() - 20)) << "child";
    dialog.reject();
}

}  // namespace
}  // namespace zentaro::testing
