#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "scripting/ui/TTemplateVariableEditor.h"
#include "support/FakeModel.h"
#include "support/qt/QtApplication.h"

namespace zentaro::testing {
namespace {

struct EditorFixture {
    // The controls of the scroll area of one type, in building order.
    template <class W>
    QList<W*> All() const {
        return area.widget() == nullptr ? QList<W*>() : area.widget()->findChildren<W*>(Qt::FindDirectChildrenOnly);
    }
    template <class W>
    W* One() const {
        const QList<W*> found = All<W>();
        EXPECT_EQ(found.size(), 1);
        return found.isEmpty() ? nullptr : found.front();
    }
    TTemplateVariable& Add(const char* name, uint8_t kind, Variant value = {}) {
        TTemplateVariable& v = *list.AddVariable(name, std::string("Caption ") + name, kind);
        v.Value = std::move(value);
        return v;
    }

    QScrollArea area;
    TTemplateVariableList list;
    FakeDateFormatter dates;
    TTemplateVariableEditor editor{area, list, dates};
};

TEST(VariableEditor, EveryKindIsEditedAndReadBackWithItsType) {
    EditorFixture f;
    f.Add("text", TTemplateVariable::kText, Variant::FromString("old"));
    f.Add("flag", TTemplateVariable::kBoolean);
    f.Add("number", TTemplateVariable::kInteger, Variant::FromI4(3));
    f.Add("day", TTemplateVariable::kDate, Variant::FromDate(36925));
    f.Add("choice", TTemplateVariable::kChoice).Items = {{"a", 1}, {"b", 2}};
    f.editor.BuildControls();
    EXPECT_EQ(f.All<QLabel>().size(), 4);
    EXPECT_EQ(f.One<QLineEdit>()->text(), "old");
    EXPECT_EQ(f.One<QSpinBox>()->value(), 3);
    EXPECT_EQ(f.One<QDateEdit>()->date(), QDate(2001, 2, 3));
    EXPECT_TRUE(f.One<QDateEdit>()->calendarPopup());
    EXPECT_FALSE(f.One<QComboBox>()->isEditable());

    f.One<QLineEdit>()->setText("new");
    f.One<QCheckBox>()->setChecked(true);
    f.One<QSpinBox>()->setValue(-4);
    f.One<QDateEdit>()->setDate(QDate(2001, 2, 4));
    f.One<QComboBox>()->setCurrentIndex(1);
    const std::vector<std::pair<VariantType, std::string>> expected = {{VariantType::BStr, "new"},
                                                                       {VariantType::Bool, "1"},
                                                                       {VariantType::I4, "-4"},
                                                                       {VariantType::Date, "36926"},
                                                                       {VariantType::I4, "1"}};
    for (int i = 0; i < f.list.Count(); ++i) {
        const Variant& v = f.list.GetItem(i)->Value;
        std::string text;
        switch (v.Type()) {
            case VariantType::BStr:
                text = v.AsString();
                break;
            case VariantType::Bool:
                text = v.AsBool() ? "1" : "0";
                break;
            case VariantType::I4:
                text = std::to_string(v.AsInt());
                break;
            case VariantType::Date:
                text = std::to_string(static_cast<int>(v.AsDouble()));
                break;
            default:
                break;
        }
        EXPECT_EQ(std::make_pair(v.Type(), text), expected[static_cast<size_t>(i)]) << i;
    }
}

TEST(VariableEditor, ListSelectionFollowsTheValue) {
    EditorFixture f;
    TTemplateVariable& choice = f.Add("choice", TTemplateVariable::kChoice, Variant::FromI4(2));
    choice.Items = {{"a", 1}, {"b", 2}, {"c", 3}};
    f.editor.BuildControls();
    EXPECT_EQ(f.One<QComboBox>()->currentIndex(), 2);
    choice.Value = Variant::FromI4(7);
    f.editor.BuildControls();
    EXPECT_EQ(f.One<QComboBox>()->currentIndex(), -1);
}

TEST(VariableEditor, UntouchedListAndEmptyDateAfterAnotherEdit) {
    EditorFixture f;
    f.Add("choice", TTemplateVariable::kChoice).Items = {{"a", 1}};
    f.Add("day", TTemplateVariable::kDate);
    f.Add("text", TTemplateVariable::kText);
    f.editor.BuildControls();
    EXPECT_TRUE(f.One<QDateEdit>()->text().trimmed().isEmpty());
    f.One<QLineEdit>()->setText("x");
    EXPECT_EQ(f.list.GetItem(0)->Value.AsInt(), -1);
    EXPECT_EQ(f.list.GetItem(1)->Value.Type(), VariantType::Empty);
    EXPECT_TRUE(f.One<QDateEdit>()->text().trimmed().isEmpty());
}

TEST(VariableEditor, AValueTheControlCannotShowKeepsTheRowsAfterIt) {
    EditorFixture f;
    f.Add("number", TTemplateVariable::kInteger, Variant::FromString("abc"));
    f.Add("text", TTemplateVariable::kText, Variant::FromString("after"));
    f.editor.BuildControls();
    EXPECT_EQ(f.One<QSpinBox>()->value(), 0);
    EXPECT_EQ(f.One<QLineEdit>()->text(), "after");
    EXPECT_GT(f.One<QLineEdit>()->y(), f.One<QSpinBox>()->y());
}

TEST(VariableEditor, ClearEmptiesTheScrollArea) {
    EditorFixture f;
    f.Add("text", TTemplateVariable::kText);
    f.editor.BuildControls();
    new QLabel("not the editor's", f.area.widget());
    f.editor.Clear();
    EXPECT_TRUE(f.All<QWidget>().isEmpty());
    f.list.GetItem(0)->Value = Variant::FromString("kept");
    f.editor.ReadValues();
    EXPECT_EQ(f.list.GetItem(0)->Value.AsString(), "kept") << "no rows are left to read";
}

TEST(VariableEditor, ALongCaptionWrapsWithinTheAreaAndUnwrapsWhenItWidens) {
    EditorFixture f;
    f.area.resize(400, 300);
    f.area.show();
    TTemplateVariable& schemas = f.Add("schemas", TTemplateVariable::kText);
    schemas.Caption =
        "Schemas (separated by commas; empty: all but the system schemas; the first one holds the tables that the "
        "model keeps without a schema)";
    f.editor.BuildControls();
    QLabel* caption = f.One<QLabel>();
    ASSERT_NE(caption, nullptr);
    EXPECT_LE(f.area.widget()->width(), f.area.viewport()->width()) << "nothing to scroll sideways";
    EXPECT_TRUE(caption->wordWrap());
    const int wrapped = caption->height();
    EXPECT_GT(wrapped, caption->fontMetrics().height() * 2 - 1);
    EXPECT_GT(f.One<QLineEdit>()->y(), caption->geometry().bottom());

    f.area.resize(2000, 300);
    EXPECT_FALSE(caption->wordWrap());
    EXPECT_LT(caption->height(), wrapped);
    EXPECT_GT(f.One<QLineEdit>()->y(), caption->geometry().bottom());
}

}  // namespace
}  // namespace zentaro::testing
