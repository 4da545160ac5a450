/*
 * Builds names from patterns by replacing placeholders, and lets the user reset names and storage
 * across a whole list. The Make methods for tables, columns, dictionary types and alternate keys
 * then pass the proposal to the target database's definition, if there is one. The Reset methods
 * share ResetWithQuestions, which does the asking and marks the model modified, while they supply
 * the question texts and the change for one item.
 */
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

// The model's name rules (patterns with placeholders, adapted to the target database) and the
// resets that apply a rule to every relationship or entity after asking.
namespace zentaro {

namespace {

// The target database's adaptation of a proposed name; the name as it is without a database.
std::string Adapt(const ttyp_sady* definition, const std::string& name,
                  void (ttyp_sady::*make)(std::string_view, std::string&) const) {
    // The caller picks the definition's method by member pointer, so the test for a missing
    // definition is made just here.
    if (definition == nullptr) {
        return name;
    }
    std::string result;
    (definition->*make)(name, result);
    return result;
}

// A table or column name proposed for the target database, as long as a version of it takes.
std::string AdaptName(ttyp_sady* definition, const std::string& name, int32_t limit) {
    // The limit matters only with a definition; the callers pass 0 without one, and the name is
    // then returned at full length.
    return definition == nullptr ? name : definition->MakeNameWithin(name, definition->LongestNameTaken(limit));
}

}  // namespace

std::string TProjekt::MakeTableName(std::string_view entityName) const {
    // A rule of "T_%entname%" proposes "T_Order" for the entity Order, before the database's
    // adaptation.
    const std::string proposed = ReplaceTextPairs(RULETABLENAME, {"%entname%", std::string(entityName)});
    ttyp_sady* definition = TypeSet();
    return AdaptName(definition, proposed, definition != nullptr ? definition->MAXLENGTHTABLENAME : 0);
}

std::string TProjekt::MakeColumnName(std::string_view attributeName, std::string_view entityName) const {
    // The rule may use both placeholders: "%entname%_%atrname%" proposes "Order_Date" for Date in
    // Order.
    const std::string proposed =
        ReplaceTextPairs(RULECOLNAME, {"%atrname%", std::string(attributeName), "%entname%", std::string(entityName)});
    ttyp_sady* definition = TypeSet();
    return AdaptName(definition, proposed, definition != nullptr ? definition->MAXLENGTHCOLNAME : 0);
}

std::string TProjekt::MakeDictTypeName(std::string_view dictTypeName) const {
    const std::string proposed = ReplaceTextPairs(RULEDICTNAME, {"%dictname%", std::string(dictTypeName)});
    return Adapt(TypeSet(), proposed, &ttyp_sady::MakeDictTypeName);
}

std::string TProjekt::MakeAlterKeyName(std::string_view alterKeyName) const {
    // Alternate keys have no rule of their own: the pattern is the bare placeholder, so only the
    // database's adaptation can change the name.
    const std::string proposed = ReplaceTextPairs("%alterkeyname%", {"%alterkeyname%", std::string(alterKeyName)});
    return Adapt(TypeSet(), proposed, &ttyp_sady::MakeAlterKeyName);
}

// Asks once for the whole reset, then for each item until All is answered. With 5 items and the
// answers Yes, No, All, the items 0, 2, 3 and 4 are changed after three item questions. The count
// is fixed at the call, so change must not add or remove items of the list it indexes.
void TProjekt::ResetWithQuestions(const std::string& firstQuestion, PromptIcon firstIcon, int count,
                                  const std::function<std::string(int)>& question,
                                  const std::function<void(int)>& change) {
    UiPrompt& prompt = GetPrompt();
    if (prompt.Ask(firstQuestion, firstIcon, PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return;
    }
    bool all = false;
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        if (!all) {
            switch (prompt.Ask(question(i), PromptIcon::Question, PromptButtons::YesNoCancelAll)) {
                case PromptAnswer::All:
                    // Leaves only the switch, so the item just asked about is changed too, and the
                    // rest follow without questions.
                    all = true;
                    break;
                case PromptAnswer::Yes:
                    break;
                case PromptAnswer::Cancel:
                    // What was changed stays, and so must be saved.
                    if (changed) {
                        SetModified(true);
                    }
                    return;
                default:
                    // Goes on with the next item of the loop, past the change below.
                    continue;
            }
        }
        change(i);
        changed = true;
    }
    SetModified(true);
}

// The value is stored as given, with no placeholders expanded, so every changed relationship gets
// the same text. The callbacks hold it by reference, which works because ResetWithQuestions runs
// them before it returns.
void TProjekt::ResetForeignKeyNames(const std::string& value) {
    ResetWithQuestions(
        "Are you sure you want to reset foreign key constraint names in all relationships?\r"
        "of all entities to default values ?",
        PromptIcon::Warning, Relations.Count(),
        [this](int i) {
            return Format("Are you sure you want to reset the foreign key constraint name in %s to the default value?",
                          Relations.GetItem(i)->NAME.c_str());
        },
        [this, &value](int i) { Relations.GetItem(i)->FKCONSTRAINT = value; });
}

void TProjekt::ResetRelationNames(const std::string& rule) {
    ResetWithQuestions(
        "Are you sure you want to reset all relationship name\rto default values ?", PromptIcon::Warning,
        Relations.Count(),
        [this](int i) {
            return Format("Are you sure you want to reset the relationship name in %s to the default value?",
                          Relations.GetItem(i)->NAME.c_str());
        },
        [this, &rule](int i) {
            // The name is made when the item's turn comes, from its current name. With the rule
            // "R_%relname%", Owns becomes R_Owns, and a second reset makes it R_R_Owns.
            TRelace& relation = *Relations.GetItem(i);
            relation.NAME = MakeRelationName(relation, rule);
        });
}

// Expands the rule only: unlike the table and column names, the result is not adapted to the
// target database.
std::string TProjekt::MakeRelationName(const TRelace& relation, const std::string& rule) const {
    // A missing entity leaves its placeholder, as the other expansions do.
    StringList pairs;
    // Looks the entities up by ID instead of using the relationship's ParentEntity and ChildEntity
    // pointers, so it does not depend on RefreshLinks having run.
    if (const TEntita* parent = Entities.FindById(relation.PARENTENTITYID)) {
        pairs.insert(pairs.end(), {"%parententityname%", parent->NAME});
    }
    if (const TEntita* child = Entities.FindById(relation.CHILDENTITYID)) {
        pairs.insert(pairs.end(), {"%childentityname%", child->NAME});
    }
    pairs.insert(pairs.end(), {"%relname%", relation.NAME});
    return ReplaceTextPairs(rule, pairs);
}

void TProjekt::ResetPkConstraintNames(const std::string& value) {
    ResetWithQuestions(
        "Do you really want to set all constraint primary keys\r\nto the default value ?", PromptIcon::Question,
        Entities.Count(),
        [this, &value](int i) {
            return Format(
                "Do you really want to set constraint primary key of entity \"%s\"\r\nto the default value \"%s\"?",
                Entities.GetItem(i)->NAME.c_str(), value.c_str());
        },
        [this, &value](int i) { Entities.GetItem(i)->PKCONSTRAINT = value; });
}

// Replaces an entity's storage lines as a whole with a copy of the given ones; nothing is merged,
// and an empty list clears them.
void TProjekt::ResetStorage(const StringList& lines) {
    ResetWithQuestions(
        "Are you sure you want to reset storage in all entities\rto default values ?", PromptIcon::Warning,
        Entities.Count(),
        [this](int i) {
            return Format("Are you sure you want to reset storage in entity %s to default values",
                          Entities.GetItem(i)->NAME.c_str());
        },
        [this, &lines](int i) { Entities.GetItem(i)->STORAGE = lines; });
}

}  // namespace zentaro
