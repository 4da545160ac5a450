#include "versions/compare/ChangeItems.h"

#include <algorithm>
#include <initializer_list>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TIndex.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TTyp.h"
#include "model/vars/TListVars.h"
#include "project/convert/ValueListType.h"
#include "project/projekt/AttributeTypeDetails.h"
#include "project/projekt/TProjekt.h"
#include "versions/compare/CommentText.h"
#include "versions/compare/TProjZmeny.h"

namespace zentaro {

namespace {

bool TrimmedApart(std::string_view a, std::string_view b) {
    return TrimBlanksView(a) != TrimBlanksView(b);
}

// Equal after trimming, letter case counting. Texts equal as they stand, as most of a pair's, need
// no more.
inline bool TrimmedDiffer(std::string_view a, std::string_view b) {
    return a != b && TrimmedApart(a, b);
}

bool LooseDiffer(std::string_view a, std::string_view b) {
    return a != b && !SameTextTrim(a, b);
}

// A check or a default: alike but for letter case outside its literals ('ABC' and 'abc' are two
// values), or with its names as the database stores them (cena >= 0 for Cena >= 0 where the
// database folds names).
bool SqlDiffers(const StoredNames& stored, std::string_view a, std::string_view b) {
    return !stored.SameButLetterCase(a, b) && !stored.SameText(a, b);
}

// A column's check as the generation writes it: the placeholder of its name filled, as a database
// read back holds it.
std::string ForColumn(std::string_view check, const TAtribut& column) {
    if (check.find('%') == std::string_view::npos) {
        return std::string(check);  // no placeholder, as most checks
    }
    return ReplaceTextPairs(check, {"%colname%", column.COLNAME, "%value%", column.COLNAME});
}

// The dictionary type's text, empty when the attribute has none or the model lacks it.
template <class Field>
std::string_view DictField(const TDict_item* dictType, Field field) {
    return dictType != nullptr ? std::string_view(dictType->*field) : std::string_view();
}

// The attribute's own value without a dictionary type or where it overrides it, else the
// dictionary type's.
std::string_view Effective(const TAtribut& attribute, const TDict_item* dictType, bool overrides, std::string_view own,
                           std::string TDict_item::*field) {
    return attribute.DICTTYPEID <= 0 || overrides ? own : DictField(dictType, field);
}

// A text object's source is written as it stands; a code object's with its placeholders filled.
bool SameSource(const TProjZmenaPredek&, const StoredNames& stored, const TTextObject& n, const TTextObject& o) {
    return stored.SameTextObjectCode(n.SOURCE, o.SOURCE);
}

bool SameSource(const TProjZmenaPredek& pair, const StoredNames& stored, const TTrigger& n, const TTrigger& o) {
    const TProjZmeny& owner = pair.Owner();
    if (owner.NewModel == nullptr || owner.OldModel == nullptr) {
        return stored.SameCode(n.SOURCE, o.SOURCE);
    }
    return stored.SameWrittenCode(n, *owner.NewModel, o, *owner.OldModel);
}

// Code objects and text objects: one made on one side only, or the source as the database keeps it
// (a closing ";" no part of it); no name test. An object switched off is not made, as if it were
// missing. Nor is one of a kind the database does not take.
template <class T>
bool CodeDiffers(const TProjZmenaPredek& pair, const StoredNames& stored, bool kindTaken = true) {
    const T* n = pair.New<T>();
    const T* o = pair.Old<T>();
    const bool newMade = kindTaken && n != nullptr && n->ENABLED;
    const bool oldMade = kindTaken && o != nullptr && o->ENABLED;
    return newMade != oldMade || (newMade && !SameSource(pair, stored, *n, *o));
}

// A user variable that the generation writes as part of the object's definition: a column's
// "Generated" (identity, a stored expression), an index's "Method", a domain's "CheckName". Reading
// parses the variables' lines, a cache only.
std::string DefiningVariable(const TBase& object, const char* name) {
    return object.HasUserVariables() ? const_cast<TBase&>(object).UserVariables().GetString(name) : std::string();
}

bool VariableDiffers(const TBase& a, const TBase& b, const char* name) {
    if (!a.HasUserVariables() && !b.HasUserVariables()) {
        return false;
    }
    return TrimmedDiffer(DefiningVariable(a, name), DefiningVariable(b, name));
}

// The data type, size and user type a script writes for a column: its own, or its dictionary type's
// where the type is no domain of the database (asWritten).
struct WrittenType {
    int32_t dataTypeId;
    int32_t length;
    int32_t decimal;
    std::string_view userType;
    bool dictType;  // a domain of the database stands in the type's place
};

WrittenType WrittenTypeOf(const TProjekt& model, const TAtribut& column, const TDict_item* dictType, bool asWritten) {
    if (asWritten && column.DICTTYPEID > 0 && dictType != nullptr) {
        // As the script writes it: a foreign key takes the type's export type (INT for INT AUTO_INCREMENT).
        const AttributeTypeDetails written = GetAttributeTypeDetails(model, column);
        return {written.dataTypeId > 0 ? written.dataTypeId : dictType->DATATYPEID, written.length, written.decimal,
                dictType->USERDATATYPE, false};
    }
    return {column.DATATYPEID, column.LENGTH, column.DECIMAL, column.USERDATATYPE, !asWritten && column.DICTTYPEID > 0};
}

// A new column's type: its dictionary type, whether the script writes that type's in its place (a
// dictionary type that is no domain of the database), what it writes, and the definition's type of it.
struct NewColumnType {
    const TDict_item* dict;
    bool asWritten;
    WrittenType written;
    const TTyp* type;
};

NewColumnType NewColumnTypeOf(const TProjZmeny& owner, const TAtribut& column) {
    const TDict_item* dict = owner.DictType(ModelSide::New, column.DICTTYPEID);
    const bool asWritten = !owner.DomainsHeld;
    const WrittenType written = WrittenTypeOf(*owner.NewModel, column, dict, asWritten);
    const TTyp* type = asWritten ? owner.NewDataType(written.dataTypeId, 0)
                                 : owner.NewDataType(column.DATATYPEID, column.DICTTYPEID);
    return {dict, asWritten, written, type};
}

// Whether the generation writes the columns' types and sizes: not with a dictionary type held as a
// domain (its type is the dictionary type's), nor where both name the same user type that stands in
// the type's place (a domain, an enum type of the database's own), unless the type lists its values there.
bool OwnTypesWritten(const WrittenType& n, const WrittenType& o, const TTyp* newType) {
    if (n.dictType || o.dictType) {
        return false;
    }
    return IsBlank(n.userType) || TrimmedDiffer(n.userType, o.userType) ||
           (newType != nullptr && ValueListKindOf(*newType) != ValueListKind::kNone);
}

// A column's check as SQL: its own with the placeholder of its name filled, as a database read back
// holds it, or its dictionary type's with the placeholder of the checked value as a domain's VALUE.
// Where the database holds no domains, the script writes the dictionary type's check on the column.
std::string CheckOf(const TAtribut& column, const TDict_item* dictType, bool domainsHeld) {
    if (column.DICTTYPEID <= 0 || column.OVERRIDECHECK) {
        return ForColumn(column.CHECK, column);
    }
    if (!domainsHeld) {
        // A domain's check (VALUE > 0) names the column there, as the script writes it.
        return ForColumn(ColumnCheckSource(column, std::string(DictField(dictType, &TDict_item::CHECK))), column);
    }
    return ReplaceTextAll(DictField(dictType, &TDict_item::CHECK), "%value%", "VALUE");
}

// A column of a dictionary type holding a check text of its own without the override mark (the
// generation writes the type's check only).
bool HoldsOwnCheckUnmarked(const TAtribut& column) {
    return column.DICTTYPEID > 0 && !column.OVERRIDECHECK && !IsBlank(column.CHECK);
}

// A dictionary type's check or default as SQL, its placeholder of the checked value as a domain's
// VALUE.
bool DomainSqlDiffers(const StoredNames& stored, std::string_view a, std::string_view b) {
    const auto asValue = [](std::string_view text) { return ReplaceTextAll(text, "%value%", "VALUE"); };
    return SqlDiffers(stored, asValue(a), asValue(b));
}

// A column's default as SQL, as the database may give it back (StoredNames::SameDefault); numbers
// by value in a column that holds numbers, a bare number in a text column as the text it makes.
// What the column holds (holds()) is asked only of defaults that read apart.
template <class Holds>
bool DefaultDiffers(const StoredNames& stored, std::string_view a, std::string_view b, Holds&& holds) {
    return !stored.SameButLetterCase(a, b) && !stored.SameDefault(a, b, holds());
}

// What a column's type holds, by the first word of its SQL type (its user type where it has one): a
// default of another type, as '0' and '0.00' in a VARCHAR, is another value.
StoredNames::ColumnHolds HoldsOf(const TTyp* type, std::string_view userType) {
    std::string_view name = !IsBlank(userType) ? userType : std::string_view();
    if (name.empty() && type != nullptr) {
        name = type->PHNAME;
    }
    name = TrimBlanksView(name);
    name = name.substr(0, std::min(name.size(), name.find_first_of(" (")));
    const auto any = [name](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(),
                           [name](const char* word) { return cp1250::SameTextAscii(name, word); });
    };
    if (any({"tinyint", "smallint", "mediumint", "int", "integer", "bigint", "decimal", "dec", "numeric", "fixed",
             "float", "double", "real", "bool", "boolean"})) {
        return StoredNames::ColumnHolds::Numbers;
    }
    if (any({"char", "character", "varchar", "nchar", "nvarchar", "national", "bpchar", "text", "tinytext",
             "mediumtext", "longtext"})) {
        return StoredNames::ColumnHolds::Text;
    }
    return StoredNames::ColumnHolds::Other;
}

// A default of one string literal cast to its column's own type ('2024-02-29'::date in a date
// column) as the literal alone, as PostgreSQL gives it back; any other text as it stands.
std::string_view WithoutOwnTypeCast(std::string_view text, const TTyp* type) {
    text = TrimBlanksView(text);
    const size_t cast = text.rfind("::");
    if (type == nullptr || cast == std::string_view::npos ||
        !cp1250::SameTextAscii(TrimBlanksView(text.substr(cast + 2)), TrimBlanksView(type->PHNAME))) {
        return text;
    }
    const std::string_view literal = TrimBlanksView(text.substr(0, cast));
    if (literal.size() < 2 || literal.front() != '\'' || literal.back() != '\'') {
        return text;
    }
    for (size_t i = 1; i + 1 < literal.size(); ++i) {
        if (literal[i] == '\'' && literal[++i] != '\'') {
            return text;  // more than one literal
        }
    }
    return literal;
}

}  // namespace

bool TProjZmenaDict::IsChanged() const {
    // A type the database cannot hold: its columns show what the script writes of it.
    if (!Owner().DomainsHeld) {
        return false;
    }
    if (NameTestDiffers()) {
        return true;
    }
    const TDict_item& n = *New<TDict_item>();
    const TDict_item& o = *Old<TDict_item>();
    // The user type is part of the type: an ENUM's values, a type the definition lacks.
    const StoredNames& stored = Owner().Stored();
    return n.DATATYPEID != o.DATATYPEID || n.LENGTH != o.LENGTH || n.DECIMAL != o.DECIMAL || DefaultsDiffer() ||
           DomainSqlDiffers(stored, n.CHECK, o.CHECK) || TrimmedDiffer(n.DEF, o.DEF) || TrimmedDiffer(n.DEF2, o.DEF2) ||
           TrimmedDiffer(n.USERDATATYPE, o.USERDATATYPE) || VariableDiffers(n, o, "CheckName") ||
           !SameComment(n.DESCRIPTION, o.DESCRIPTION);
}

bool TProjZmenaDict::DefaultsDiffer() const {
    const TDict_item& n = *New<TDict_item>();
    const TDict_item& o = *Old<TDict_item>();
    return DomainSqlDiffers(Owner().Stored(), n.DEFAULT, o.DEFAULT) &&
           DefaultDiffers(Owner().Stored(), n.DEFAULT, o.DEFAULT,
                          [&] { return HoldsOf(Owner().NewDataType(n.DATATYPEID, 0), n.USERDATATYPE); });
}

std::string TProjZmenaAtribut::GetName() const {
    if (const TAtribut* attribute = New<TAtribut>()) {
        return attribute->GetRoleNameOrName();
    }
    if (const TAtribut* attribute = Old<TAtribut>()) {
        return attribute->GetRoleNameOrName();
    }
    return "Error";
}

bool TProjZmenaAtribut::NamesDiffer() const {
    return LooseDiffer(New<TAtribut>()->RoleNameOrName(), Old<TAtribut>()->RoleNameOrName());
}

bool TProjZmenaAtribut::IsChanged() const {
    if (NameTestDiffers()) {
        return true;
    }
    const TAtribut& n = *New<TAtribut>();
    const TAtribut& o = *Old<TAtribut>();
    const NewColumnType newColumn = NewColumnTypeOf(Owner(), n);
    const TDict_item* newDict = newColumn.dict;
    const TDict_item* oldDict = Owner().DictType(ModelSide::Old, o.DICTTYPEID);
    const bool asWritten = newColumn.asWritten;
    const WrittenType& newType = newColumn.written;
    const WrittenType oldType = WrittenTypeOf(*Owner().OldModel, o, oldDict, asWritten);
    const TTyp* type = newColumn.type;
    const bool ownTypes = OwnTypesWritten(newType, oldType, type);
    if (n.PK != o.PK || (ownTypes && newType.dataTypeId != oldType.dataTypeId)) {
        return true;
    }
    // The length counts unless the type is known to take none.
    if (ownTypes && (type == nullptr || type->LLENGTH) && newType.length != oldType.length) {
        return true;
    }
    // Constraints are named as the database stores their names.
    const StoredNames& stored = Owner().Stored();
    const bool uniqueDiffers =
        !uniqueAsKey && (n.UNIQUE != o.UNIQUE || ConstraintNamesDiffer(StoredNames::ColumnConstraint::Unique));
    if ((ownTypes && newType.decimal != oldType.decimal) || n.NOTNULL != o.NOTNULL || uniqueDiffers ||
        !stored.Same(n.DEFAULTCONSTRAINT, o.DEFAULTCONSTRAINT) ||
        ConstraintNamesDiffer(StoredNames::ColumnConstraint::Check) || TrimmedDiffer(n.DEF, o.DEF) ||
        TrimmedDiffer(n.DEF2, o.DEF2) || TrimmedDiffer(newType.userType, oldType.userType) ||
        VariableDiffers(n, o, "Generated") ||
        (stored.ColumnCommentsKept() && !SameComment(n.DESCRIPTION, o.DESCRIPTION))) {
        return true;
    }
    const bool newHasDict = n.DICTTYPEID > 0;
    const bool oldHasDict = o.DICTTYPEID > 0;
    if (!asWritten && (newHasDict || oldHasDict)) {
        if (newHasDict != oldHasDict) {
            return true;
        }
        switch (Owner().CompareMode) {
            case TProjZmeny::kByGuid:
                if (n.DICTTYPEID != o.DICTTYPEID) {
                    return true;
                }
                break;
            case TProjZmeny::kByName:
                if (LooseDiffer(DictField(newDict, &TBase::NAME), DictField(oldDict, &TBase::NAME))) {
                    return true;
                }
                break;
            case TProjZmeny::kByPhysicalName:
                if (!Owner().Stored().Same(DictField(newDict, &TDict_item::DICTNAME),
                                           DictField(oldDict, &TDict_item::DICTNAME), SqlNames::Kind::Type)) {
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return ChecksDiffer() || DefaultsDiffer();
}

bool TProjZmenaAtribut::DefaultsDiffer() const {
    const TAtribut& n = *New<TAtribut>();
    const TAtribut& o = *Old<TAtribut>();
    const TDict_item* newDict = Owner().DictType(ModelSide::New, n.DICTTYPEID);
    const TDict_item* oldDict = Owner().DictType(ModelSide::Old, o.DICTTYPEID);
    const std::string_view newDefault = Effective(n, newDict, n.OVERRIDEDEFAULT, n.DEFAULT, &TDict_item::DEFAULT);
    const std::string_view oldDefault = Effective(o, oldDict, o.OVERRIDEDEFAULT, o.DEFAULT, &TDict_item::DEFAULT);
    const auto holds = [&] {
        const NewColumnType newColumn = NewColumnTypeOf(Owner(), n);
        return HoldsOf(newColumn.type, newColumn.written.userType);
    };
    if (!DefaultDiffers(Owner().Stored(), newDefault, oldDefault, holds)) {
        return false;
    }
    const TTyp* type = NewColumnTypeOf(Owner(), n).type;
    const std::string_view newBare = WithoutOwnTypeCast(newDefault, type);
    const std::string_view oldBare = WithoutOwnTypeCast(oldDefault, type);
    return (newBare.size() == TrimBlanksView(newDefault).size() &&
            oldBare.size() == TrimBlanksView(oldDefault).size()) ||
           DefaultDiffers(Owner().Stored(), newBare, oldBare, holds);
}

bool TProjZmenaAtribut::ConstraintNamesDiffer(StoredNames::ColumnConstraint kind) const {
    const TAtribut& n = *New<TAtribut>();
    const TAtribut& o = *Old<TAtribut>();
    const bool check = kind == StoredNames::ColumnConstraint::Check;
    const std::string& newName = check ? n.CHECKCONSTRAINT : n.UNIQUECONSTRAINT;
    const std::string& oldName = check ? o.CHECKCONSTRAINT : o.UNIQUECONSTRAINT;
    // One pattern names two constraints apart on two tables or columns.
    if (newName == oldName && newName.find('%') == std::string::npos) {
        return false;
    }
    const TBase* newTable = Owner().NewModel->Entities.FindById(n.ENTITYID);
    const TBase* oldTable = Owner().OldModel->Entities.FindById(o.ENTITYID);
    if (newTable == nullptr || oldTable == nullptr) {
        return !Owner().Stored().Same(newName, oldName);
    }
    return !Owner().Stored().SameColumnConstraint(kind, newName, *newTable, n, oldName, *oldTable, o);
}

bool TProjZmenaAtribut::ChecksDiffer() const {
    const TAtribut& n = *New<TAtribut>();
    const TAtribut& o = *Old<TAtribut>();
    // Own checks of one text, as most columns' (mostly none), are written alike.
    const auto own = [](const TAtribut& column) { return column.DICTTYPEID <= 0 || column.OVERRIDECHECK; };
    if (own(n) && own(o) && n.CHECK == o.CHECK && (n.CHECK.find('%') == std::string::npos || n.COLNAME == o.COLNAME)) {
        return false;
    }
    const bool domainsHeld = Owner().DomainsHeld;
    const std::string newCheck = CheckOf(n, Owner().DictType(ModelSide::New, n.DICTTYPEID), domainsHeld);
    const std::string oldCheck = CheckOf(o, Owner().DictType(ModelSide::Old, o.DICTTYPEID), domainsHeld);
    // The server may give the condition back rebuilt from its parse (casts, brackets, quotes).
    if (!SqlDiffers(Owner().Stored(), newCheck, oldCheck) || Owner().Stored().SameExpression(newCheck, oldCheck)) {
        return false;
    }
    // A model read before kept a domain column's own check without the override mark: that text,
    // the other side's own check, is the same check. Only between models of two projects (a model
    // read and a fresh read): in versions of one model, a check its user marked since is one the
    // script writes from then on.
    if (Owner().SameProject) {
        return true;
    }
    const auto heldAsOwn = [this](const TAtribut& held, const TAtribut& own, const std::string& ownCheck) {
        return HoldsOwnCheckUnmarked(held) && own.DICTTYPEID > 0 && own.OVERRIDECHECK &&
               !SqlDiffers(Owner().Stored(), ForColumn(held.CHECK, held), ownCheck);
    };
    return !heldAsOwn(o, n, newCheck) && !heldAsOwn(n, o, oldCheck);
}

bool TProjZmenaIndex::IsChanged() const {
    if (heldByColumn) {
        return false;
    }
    if (NameTestDiffers()) {
        return true;
    }
    const TIndex& n = *New<TIndex>();
    const TIndex& o = *Old<TIndex>();
    // An expression index has no columns: its expression is what it indexes.
    const bool commentDiffers = Owner().Stored().IndexCommentsKept() && !SameComment(n.DESCRIPTION, o.DESCRIPTION);
    const bool byPhysicalNames = Owner().CompareMode == TProjZmeny::kByPhysicalName;
    const bool columnsDiffer =
        byPhysicalNames ? LooseDiffer(NewColumnNames, OldColumnNames) : LooseDiffer(NewColumns, OldColumns);
    return columnsDiffer || n.STORAGE != o.STORAGE || n.UNIQUE != o.UNIQUE || n.DESCENDING != o.DESCENDING ||
           n.CASESENSITIVE != o.CASESENSITIVE || n.CLUSTERED != o.CLUSTERED || n.STAND != o.STAND ||
           TrimmedDiffer(n.EXPRESSION, o.EXPRESSION) || TrimmedDiffer(n.FILTER, o.FILTER) || commentDiffers ||
           VariableDiffers(n, o, "Method");
}

bool TProjZmenaAlterKey::IsChanged() const {
    return !heldByColumn && (NameTestDiffers() || !Owner().Stored().SameText(NewColumns, OldColumns));
}

bool TProjZmenaTrigger::IsChanged() const {
    if (heldByTrigger) {
        return false;
    }
    const TTrigger* code = New<TTrigger>() != nullptr ? New<TTrigger>() : Old<TTrigger>();
    TProjekt* model = Owner().NewModel;
    const bool taken = code == nullptr || model == nullptr || model->TakesCode(code->TYPE);
    // A text naming its object through the placeholder makes it under another name once the object
    // is renamed, though the text stays.
    return CodeDiffers<TTrigger>(*this, Owner().Stored(), taken) ||
           (taken && BothPresent() && New<TTrigger>()->ENABLED && PhysicalNamesDiffer());
}

bool TProjZmenaTrigger::PhysicalNamesDiffer() const {
    const StoredNames& stored = Owner().Stored();
    return stored.PhysicalKey(*NewObject()) != stored.PhysicalKey(*OldObject());
}

bool TProjZmenaTextObject::IsChanged() const {
    return CodeDiffers<TTextObject>(*this, Owner().Stored());
}

int32_t TProjZmenaTextObject::GetTextObjectType() const {
    if (const TTextObject* object = New<TTextObject>()) {
        return object->TYPE;
    }
    if (const TTextObject* object = Old<TTextObject>()) {
        return object->TYPE;
    }
    return 0;
}

}  // namespace zentaro
