#include "versions/comparison/ComparisonGrid.h"

#include <algorithm>
#include <functional>

#include "model/objects/TAlterKey.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "project/projekt/TProjekt.h"
#include "versions/compare/ChangeItems.h"
#include "versions/compare/CommentText.h"
#include "versions/compare/PermissionChanges.h"
#include "versions/compare/TProjZmenaEntita.h"
#include "versions/compare/TProjZmeny.h"

namespace zentaro {

namespace {

GridCell Label(std::string text) {
    return {std::move(text), CompareColour::ButtonFace};
}

GridRow EmptyRow() {
    return {};
}

// The row of a pair in a list: its name and its status.
GridRow ListRow(const TProjZmenaPredek& item) {
    return {Label(item.GetName()), GridCell{}, GridCell{StatusText(item), ColourOf(item)}};
}

void AddListRows(std::vector<GridRow>& rows, const TCompareList& list, int32_t textObjectType = 0) {
    for (const TProjZmenaPredek* item : list) {
        if (textObjectType == 0 ||
            static_cast<const TProjZmenaTextObject*>(item)->GetTextObjectType() == textObjectType) {
            rows.push_back(ListRow(*item));
        }
    }
}

// Two values alike where the comparison's own test of the field finds no difference.
template <class Test>
std::function<bool(const std::string&, const std::string&)> AlikeBy(Test differs) {
    return [differs](const std::string&, const std::string&) { return !differs(); };
}

// The property rows of one pair of objects of class T.
template <class T>
class PropertyRows {
public:
    using Value = std::function<std::string(const T& object, const TProjekt& model)>;
    // Whether two different texts name the same thing, as the comparison takes them.
    using Alike = std::function<bool(const std::string& oldText, const std::string& newText)>;

    PropertyRows(const TProjZmenaPredek& item, const TProjZmeny& changes, std::vector<GridRow>& rows)
        : item_(item),
          newObject_(item.New<T>()),
          oldObject_(item.Old<T>()),
          changed_(item.IsChanged()),
          changes_(changes),
          rows_(rows) {}

    // Only what counts is coloured: nothing of an unchanged pair, nor two values the comparison
    // takes alike (a name the database folds, a check it reads the same, a constraint's name the
    // database gave where the model wrote none).
    void Row(std::string label, const Value& value, const Alike& alike = nullptr) {
        GridCell oldCell{oldObject_ != nullptr ? value(*oldObject_, *changes_.OldModel) : std::string(),
                         CompareColour::Window};
        GridCell newCell{newObject_ != nullptr ? value(*newObject_, *changes_.NewModel) : std::string(),
                         CompareColour::Window};
        const std::string oldText = TrimBlanks(oldCell.text);
        const std::string newText = TrimBlanks(newCell.text);
        if (newObject_ != nullptr && oldObject_ != nullptr && changed_ && oldText != newText &&
            !(alike && alike(oldText, newText))) {
            if (oldText.empty()) {
                newCell.colour = CompareColour::Added;
            } else if (newText.empty()) {
                oldCell.colour = CompareColour::Removed;
            } else {
                oldCell.colour = newCell.colour = CompareColour::Changed;
            }
        }
        rows_.push_back({Label(std::move(label)), std::move(oldCell), std::move(newCell)});
    }
    template <class Field, class C>
    void Text(std::string label, Field C::*field, const Alike& alike = nullptr) {
        Row(
            std::move(label), [field](const T& o, const TProjekt&) { return std::string(o.*field); }, alike);
    }
    // A name that the comparison takes as the database stores it: names the database stores alike
    // (differing only in the letter case it folds) are no difference.
    template <class Field, class C>
    void StoredName(std::string label, Field C::*field, SqlNames::Kind kind = SqlNames::Kind::Object) {
        Row(
            std::move(label), [field](const T& o, const TProjekt&) { return std::string(o.*field); }, Stored(kind));
    }
    Alike Stored(SqlNames::Kind kind = SqlNames::Kind::Object) const {
        const StoredNames& stored = changes_.Stored();
        return [&stored, kind](const std::string& a, const std::string& b) { return stored.Same(a, b, kind); };
    }
    void Lines(std::string label, StringList T::*field, const Alike& alike = nullptr) {
        Row(
            std::move(label), [field](const T& o, const TProjekt&) { return JoinLines(o.*field); }, alike);
    }
    // A comment: the same lines, whatever ends them, are no difference.
    static Alike Comment() {
        return [](const std::string& a, const std::string& b) { return SameComment(a, b); };
    }
    void YesNo(std::string label, bool T::*field) {
        Row(std::move(label), [field](const T& o, const TProjekt&) { return BoolToYesNo(o.*field); });
    }

    // The pair's name: names that the comparison's name test finds alike are no difference.
    template <class Field, class C>
    void Name(Field C::*field) {
        Row(
            "Name", [field](const T& o, const TProjekt&) { return std::string(o.*field); }, NameAlike());
    }
    Alike NameAlike() const {
        return [this](const std::string&, const std::string&) { return !item_.NamesDiffer(); };
    }

private:
    const TProjZmenaPredek& item_;
    const T* newObject_;
    const T* oldObject_;
    bool changed_;
    const TProjZmeny& changes_;
    std::vector<GridRow>& rows_;
};

void DictRows(const TProjZmenaPredek& item, const TProjZmeny& changes, std::vector<GridRow>& out) {
    PropertyRows<TDict_item> rows(item, changes, out);
    rows.Name(&TDict_item::NAME);
    rows.StoredName("Phys. Name", &TDict_item::DICTNAME, SqlNames::Kind::Type);
    rows.Row("Datatype", [](const TDict_item& d, const TProjekt& m) { return m.FormatDictTypePhysical(d, false); });
    const auto& dict = static_cast<const TProjZmenaDict&>(item);
    rows.Text("Default", &TDict_item::DEFAULT, AlikeBy([&dict] { return dict.DefaultsDiffer(); }));
    rows.Text("Check", &TDict_item::CHECK);
    rows.Text("Def", &TDict_item::DEF);
    rows.Text("Def 2", &TDict_item::DEF2);
    rows.Text("Description", &TDict_item::DESCRIPTION, rows.Comment());
}

void AttributeRows(const TProjZmenaAtribut& item, const TProjZmeny& changes, std::vector<GridRow>& out) {
    PropertyRows<TAtribut> rows(item, changes, out);
    rows.Row(
        "Name", [](const TAtribut& a, const TProjekt&) { return TrimBlanks(a.ROLENAME).empty() ? a.NAME : a.ROLENAME; },
        rows.NameAlike());
    rows.StoredName("Column Name", &TAtribut::COLNAME);
    rows.YesNo("Key", &TAtribut::PK);
    rows.Row("Datatype", [](const TAtribut& a, const TProjekt& m) { return m.FormatAttributeType(a); });
    rows.Row(
        "Dictionary Type",
        [](const TAtribut& a, const TProjekt& m) {
            return a.DICTTYPEID != 0 ? m.GetDictName(a.DICTTYPEID) : std::string();
        },
        rows.Stored(SqlNames::Kind::Type));
    rows.YesNo("Not null", &TAtribut::NOTNULL);
    rows.YesNo("Unique", &TAtribut::UNIQUE);
    rows.Text("Unique Constraint", &TAtribut::UNIQUECONSTRAINT,
              AlikeBy([&item] { return item.ConstraintNamesDiffer(StoredNames::ColumnConstraint::Unique); }));
    rows.Text("Check", &TAtribut::CHECK, AlikeBy([&item] { return item.ChecksDiffer(); }));
    rows.Text("Check Constraint", &TAtribut::CHECKCONSTRAINT,
              AlikeBy([&item] { return item.ConstraintNamesDiffer(StoredNames::ColumnConstraint::Check); }));
    rows.Text("Default", &TAtribut::DEFAULT, AlikeBy([&item] { return item.DefaultsDiffer(); }));
    rows.StoredName("Default Constraint", &TAtribut::DEFAULTCONSTRAINT);
    rows.Text("Def", &TAtribut::DEF);
    rows.Text("Def 2", &TAtribut::DEF2);
    rows.Text("Description", &TAtribut::DESCRIPTION, rows.Comment());
}

// "Items": the column lists the comparison found for the pair.
template <class T, class Pair>
void ColumnsRow(PropertyRows<T>& rows, const Pair& pair) {
    rows.Row("Items", [&pair](const T&, const TProjekt& m) {
        return &m == pair.Owner().NewModel ? pair.NewColumns : pair.OldColumns;
    });
}

void IndexRows(const TProjZmenaPredek& item, const TProjZmeny& changes, std::vector<GridRow>& out) {
    PropertyRows<TIndex> rows(item, changes, out);
    rows.Name(&TIndex::NAME);
    ColumnsRow(rows, static_cast<const TProjZmenaIndex&>(item));
    rows.YesNo("Unique", &TIndex::UNIQUE);
    rows.YesNo("Descending", &TIndex::DESCENDING);
    rows.YesNo("Clustered", &TIndex::CLUSTERED);
    rows.Lines("Storage", &TIndex::STORAGE);
    rows.Text("Description", &TIndex::DESCRIPTION, rows.Comment());
}

void AlterKeyRows(const TProjZmenaPredek& item, const TProjZmeny& changes, std::vector<GridRow>& out) {
    PropertyRows<TAlterKey> rows(item, changes, out);
    rows.Name(&TAlterKey::NAME);
    rows.StoredName("Physical Name", &TAlterKey::ALTERKEYNAME);
    ColumnsRow(rows, static_cast<const TProjZmenaAlterKey&>(item));
}

template <class T>
void CodeRows(const TProjZmenaPredek& item, const TProjZmeny& changes, std::vector<GridRow>& out,
              const char* contentLabel) {
    PropertyRows<T> rows(item, changes, out);
    // Read from a database, the name is the one it stores (Firebird's folded TRG_A for trg_a).
    rows.StoredName("Name", &T::NAME);
    rows.Lines(contentLabel, &T::SOURCE);
    rows.YesNo("Enabled", &T::ENABLED);
}

void EntityRows(const TProjZmenaEntita& item, const TProjZmeny& changes, std::vector<GridRow>& out) {
    PropertyRows<TEntita> rows(item, changes, out);
    rows.Name(&TEntita::NAME);
    rows.StoredName("Table Name", &TEntita::TABLENAME);
    rows.Text(item.GetChangeType() == 3 ? "Constraint PK" : "PK Constraint", &TEntita::PKCONSTRAINT,
              AlikeBy([&item] { return item.PkNamesDiffer(); }));
    rows.Lines("Trigger", &TEntita::USERTRIGGER);
    rows.Lines("Storage", &TEntita::STORAGE);
    rows.Lines("Description", &TEntita::DESCRIPTION, rows.Comment());
    const std::pair<const char*, const TCompareList*> parts[] = {
        {"Attributes", &item.Attributes}, {"Indexes", &item.Indexes}, {"Alternate Keys", &item.AlterKeys}};
    for (const auto& [label, list] : parts) {
        out.push_back(EmptyRow());
        out.push_back({Label(label), GridCell{}, GridCell{}});
        out.push_back(EmptyRow());
        AddListRows(out, *list);
    }
}

void PermissionRows(const TProjZmeny& changes, std::vector<GridRow>& rows) {
    for (const PermissionChange& change : PermissionChanges(changes)) {
        GridCell oldCell{change.oldRights, CompareColour::Window};
        GridCell newCell{change.newRights, CompareColour::Window};
        if (change.oldRights.empty()) {
            newCell.colour = CompareColour::Added;
        } else if (change.newRights.empty()) {
            oldCell.colour = CompareColour::Removed;
        } else {
            oldCell.colour = newCell.colour = CompareColour::Changed;
        }
        rows.push_back({Label(change.object + ": " + change.grantee), std::move(oldCell), std::move(newCell)});
    }
}

}  // namespace

std::vector<GridRow> ComparisonGrid(const CompareNode& node, const TProjZmeny& changes) {
    std::vector<GridRow> rows;
    if (node.kind == CompareNode::Kind::Permissions) {
        PermissionRows(changes, rows);
    }
    if (node.kind != CompareNode::Kind::Item) {
        if (node.list != nullptr) {
            AddListRows(rows, *node.list, node.kind == CompareNode::Kind::TextObjectRoot ? node.textObjectType : 0);
        }
        if (rows.empty()) {
            rows.push_back(EmptyRow());
        }
        return rows;
    }
    const TProjZmenaPredek& item = *node.item;
    if (dynamic_cast<const TProjZmenaDict*>(&item) != nullptr) {
        DictRows(item, changes, rows);
    } else if (dynamic_cast<const TProjZmenaAtribut*>(&item) != nullptr) {
        AttributeRows(static_cast<const TProjZmenaAtribut&>(item), changes, rows);
    } else if (dynamic_cast<const TProjZmenaIndex*>(&item) != nullptr) {
        IndexRows(item, changes, rows);
    } else if (dynamic_cast<const TProjZmenaAlterKey*>(&item) != nullptr) {
        AlterKeyRows(item, changes, rows);
    } else if (const auto* entity = dynamic_cast<const TProjZmenaEntita*>(&item)) {
        EntityRows(*entity, changes, rows);
    } else if (dynamic_cast<const TProjZmenaTextObject*>(&item) != nullptr) {
        CodeRows<TTextObject>(item, changes, rows, "Content");
    } else {
        CodeRows<TTrigger>(item, changes, rows, "Contents");
    }
    return rows;
}

}  // namespace zentaro
