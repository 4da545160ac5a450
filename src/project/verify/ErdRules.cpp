/*
 * Checks the entities, attributes, indexes, relationships and dictionary types of a model and
 * hands errors and warnings to TVerify. One ErdRules object serves one run: its constructor
 * settles whether the relationship rules apply and prepares the script obstacles, then Run goes
 * from dictionary types through the entities to the checks that span the whole model. Duplicates
 * are searched in pairs, each item against the later ones only, so three items with one name give
 * three findings and not six. Warnings are dropped when they are switched off, while errors pass
 * unfiltered.
 */
#include "project/verify/ErdRules.h"

#include <string>
#include <vector>

#include "model/common/Text.h"
#include "project/projekt/TProjekt.h"
#include "project/verify/ScriptObstacles.h"
#include "project/verify/TVerify.h"

namespace zentaro {

namespace {

// Lets a message be built for an entity that wasn't found: the name is then empty, where a null
// pointer must not reach a %s. The returned pointer belongs to the entity and is good only while
// its name stays unchanged.
const char* Name(const TEntita* entity) {
    return entity != nullptr ? entity->NAME.c_str() : "";
}

class ErdRules {
public:
    // Either kind of support is enough for the relationship rules; with neither, ParentRelations,
    // ChildRelations and RelationPairs are skipped. The generated names are worked out once here
    // from the model as it stands, so an object must not be kept across changes to the model.
    ErdRules(TProjekt& model, TVerify& verify)
        : model_(model),
          verify_(verify),
          relationRules_(model.GetDRISupp() || model.GetTriggerSupp()),
          obstacles_(model, NamesTheModelGenerates(model)) {}

    // The order of the calls is the order in which the findings reach the user.
    void Run() {
        DictionaryTypes();
        for (int i = 0; i < model_.Entities.Count(); ++i) {
            Entity(i);
        }
        // This comparison is not tied to one entity, so it runs once after the loop and not inside
        // Entity.
        Findings([&](ScriptFindings& out) { obstacles_.ShortenedAlike(out); });
        if (relationRules_) {
            RelationPairs();
        }
        // Without this setting, index names are compared only within one entity, by Indexes. With
        // it, two equal names in the same entity are reported by both checks.
        if (model_.GetIndexNameUnique()) {
            ModelIndexNames();
        }
    }

private:
    void Error(const std::string& text) { verify_.AddError(text); }
    // Every warning passes this filter. Tests of ShowWarnings elsewhere only save the work of
    // searching for findings that would be dropped here.
    void Warning(const std::string& text) {
        if (verify_.ShowWarnings) {
            verify_.AddWarning(text);
        }
    }
    // Spares the keyword lookups when their warnings would be dropped anyway.
    bool KeywordWarnings() const { return verify_.ShowWarnings; }
    template <class Find>
    void Findings(Find find) {
        // A fresh collection for each call keeps findings from being reported twice. Errors are
        // passed on before warnings, whatever order they were found in, and the warnings still go
        // through the filter.
        ScriptFindings found;
        find(found);
        for (const std::string& text : found.errors) {
            Error(text);
        }
        for (const std::string& text : found.warnings) {
            Warning(text);
        }
    }

    // Physical names of dictionary types compare exactly: the type names are the user's own.
    void DictionaryTypes() {
        const TList_dict& types = model_.DictTypes;
        for (int i = 0; i < types.Count(); ++i) {
            const TDict_item& d = *types.GetItem(i);
            if (KeywordWarnings() && model_.IsKeyword(d.DICTNAME)) {
                Warning(Format("Dictionary item \"%s\" is a key word", d.DICTNAME.c_str()));
            }
            Findings([&](ScriptFindings& out) { obstacles_.LongName(d, out); });
            for (int j = i + 1; j < types.Count(); ++j) {
                const TDict_item& e = *types.GetItem(j);
                if (d.NAME == e.NAME) {
                    Error(Format("Identical name of dictionary items %s", d.NAME.c_str()));
                }
                // The message shows the NAME of the earlier item, not the shared physical name:
                // items A and B that both have the physical name T give an error that mentions A.
                if (d.DICTNAME == e.DICTNAME) {
                    Error(Format("Identical physical name of dictionary items %s", d.NAME.c_str()));
                }
            }
        }
    }

    // Runs the checks of one entity. It is compared only with entities at higher indexes, so Run
    // must call this for each index to cover all pairs.
    void Entity(int index) {
        const TList_entity& entities = model_.Entities;
        const TEntita& n = *entities.GetItem(index);
        if (KeywordWarnings()) {
            if (model_.IsKeyword(n.TABLENAME)) {
                Warning(Format("Table name \"%s\" is a key word", n.TABLENAME.c_str()));
            }
            if (model_.IsKeyword(n.PKCONSTRAINT)) {
                Warning(Format("PK constraint name \"%s\" in entity \"%s\" is a key word.", n.PKCONSTRAINT.c_str(),
                               n.NAME.c_str()));
            }
        }
        // The clash that matters is between the names after the name rule, not between the texts
        // as entered: the same text can come out differently in two entities. The result for this
        // entity is worked out once, ahead of the inner loop, and stays empty when the check is
        // off.
        const std::string pkConstraint = verify_.CheckPkConstraint ? n.ApplyNameRule(n.PKCONSTRAINT) : std::string();
        for (int j = index + 1; j < entities.Count(); ++j) {
            const TEntita& m = *entities.GetItem(j);
            // The comparison of entity names can be switched off; that of table names below runs
            // regardless.
            if (verify_.DuplicateEntities && TVerify::SameName(n.NAME, m.NAME)) {
                Error(Format("Identical name of entities %s", n.NAME.c_str()));
            }
            if (TVerify::SameName(n.TABLENAME, m.TABLENAME)) {
                Error(Format("Identical table name \"%s\" of entities \"%s\" and \"%s\"", n.TABLENAME.c_str(),
                             n.NAME.c_str(), m.NAME.c_str()));
            }
            // Blank names are left out, as entities without a constraint name would otherwise all
            // clash with each other.
            if (verify_.CheckPkConstraint && !IsBlank(pkConstraint) &&
                TVerify::SameName(pkConstraint, m.ApplyNameRule(m.PKCONSTRAINT))) {
                Error(Format("Indentical constraint name of the primary key \"%s\" in entities \"%s\" and \"%s\"",
                             pkConstraint.c_str(), n.NAME.c_str(), m.NAME.c_str()));
            }
        }
        Attributes(n);
        // What the database would refuse of the table besides what the rules above find.
        Findings([&](ScriptFindings& out) {
            // ValuelessColumns gets only the error list, so whatever it finds is an error;
            // LongNames gets the whole collection and can add to both lists.
            obstacles_.ValuelessColumns(n, out.errors);
            obstacles_.LongNames(n, out);
        });
        Indexes(n);
        // A relationship is met from both ends during a run: once with its parent entity and once
        // with its child, under different rules.
        if (relationRules_) {
            ParentRelations(n);
            ChildRelations(n);
        }
    }

    void Attributes(const TEntita& n) {
        // The model keeps the attributes of all entities in one list. Picking out this entity's
        // first keeps the pair comparison below to its own columns.
        std::vector<const TAtribut*> own;
        for (const TAtribut* a : model_.Attributes.Items()) {
            if (a->ENTITYID == n.ID) {
                own.push_back(a);
            }
        }
        const bool pkNotNull = model_.GetPkNotNull();
        bool hasKey = false;
        for (size_t i = 0; i < own.size(); ++i) {
            const TAtribut& a = *own[i];
            hasKey = hasKey || a.PK;
            if (KeywordWarnings()) {
                AttributeKeywords(a, n);
            }
            // One further reference is enough for this warning. IdentifiedOnlyFurther then looks
            // at whether such a reference will change the primary key.
            if (!a.ExtraForeignKeys.empty()) {
                Warning(Format("Attribute \"%s\" in entity \"%s\" is a foreign key for more primary keys.",
                               a.NAME.c_str(), n.NAME.c_str()));
                IdentifiedOnlyFurther(a, n);
            }
            // Applies only where the model asks for NOT NULL keys; otherwise a nullable key column
            // raises nothing here.
            if (a.PK && !a.NOTNULL && pkNotNull) {
                Error(Format("Key attribute \"%s\" in entity \"%s\" is not set to NOT NULL.", a.NAME.c_str(),
                             n.NAME.c_str()));
            }
            for (size_t j = i + 1; j < own.size(); ++j) {
                const TAtribut& b = *own[j];
                // Column names and attribute names are tested apart, so one pair of attributes can
                // give both errors.
                if (TVerify::SameName(a.COLNAME, b.COLNAME)) {
                    Error(Format("Identical column name \"%s\" in entity \"%s\"", a.COLNAME.c_str(), n.NAME.c_str()));
                }
                // The comparison uses the result of GetRoleNameOrName while the message shows
                // NAME, so the text shown can differ from the one that clashed.
                if (TVerify::SameName(a.GetRoleNameOrName(), b.GetRoleNameOrName())) {
                    Error(Format("Identical attribute name \"%s\" in entity \"%s\"", a.NAME.c_str(), n.NAME.c_str()));
                }
            }
        }
        if (!hasKey) {
            Warning(Format("No primary key in entity \"%s\"", n.NAME.c_str()));
        }
        // An entity without attributes gets the warning about the missing key as well, since the
        // loop never ran and hasKey stayed false.
        if (own.empty()) {
            Error(Format("Entity \"%s\" is empty", n.NAME.c_str()));
        }
    }

    // A column that holds an identifying relationship only as a further reference (the key mapping
    // of older models made such columns) becomes part of the primary key at the next key migration
    // of its entity: the user hears of it before.
    void IdentifiedOnlyFurther(const TAtribut& a, const TEntita& n) {
        // A column already in the primary key has nothing to gain from the next migration, so
        // there is nothing to announce.
        if (a.PK) {
            return;
        }
        for (const ForeignKeyRef& ref : a.ExtraForeignKeys) {
            const TRelace* r = model_.Relations.FindById(ref.relationId);
            // A reference whose relationship no longer exists in the model is passed over.
            if (r != nullptr && r->TYPE == TRelace::kIdentifying) {
                Warning(
                    Format("Attribute \"%s\" in entity \"%s\" holds the identifying relationship \"%s\" only as a "
                           "further reference and is no part of the primary key: the next key migration of the "
                           "entity makes it one.",
                           a.NAME.c_str(), n.NAME.c_str(), r->NAME.c_str()));
                // One warning per attribute is enough: a second identifying reference would
                // announce the same change again.
                return;
            }
        }
    }

    void AttributeKeywords(const TAtribut& a, const TEntita& n) {
        if (model_.IsKeyword(a.COLNAME)) {
            Warning(Format("Column name \"%s\" in entity \"%s\" is a key word.", a.COLNAME.c_str(), n.NAME.c_str()));
        }
        // The entries refer to the attribute's own strings and don't copy them, so the array must
        // not outlive the attribute. Each pattern is filled with the constraint, the attribute and
        // the entity, in that order.
        const struct {
            const std::string& name;
            const char* pattern;
        } constraints[] = {
            {a.UNIQUECONSTRAINT, "Unique constraint name \"%s\" of attribute \"%s\" in entity \"%s\" is a key word."},
            {a.DEFAULTCONSTRAINT, "Default constraint name \"%s\" of attribute \"%s\" in entity \"%s\" is a key word."},
            {a.CHECKCONSTRAINT, "Check constraint name \"%s\" of attribute \"%s\" in entity \"%s\" is a key word."},
        };
        for (const auto& c : constraints) {
            if (model_.IsKeyword(c.name)) {
                Warning(Format(c.pattern, c.name.c_str(), a.NAME.c_str(), n.NAME.c_str()));
            }
        }
    }

    void Indexes(const TEntita& n) {
        std::vector<const TIndex*> own;
        for (const TIndex* index : model_.Indexes.Items()) {
            if (index->ENTITYID == n.ID) {
                own.push_back(index);
            }
        }
        for (size_t i = 0; i < own.size(); ++i) {
            const TIndex& index = *own[i];
            if (KeywordWarnings() && model_.IsKeyword(index.NAME)) {
                Warning(
                    Format("Index name \"%s\" in entity \"%s\" is a key word.", index.NAME.c_str(), n.NAME.c_str()));
            }
            for (size_t j = i + 1; j < own.size(); ++j) {
                const TIndex& other = *own[j];
                if (TVerify::SameName(index.NAME, other.NAME)) {
                    Error(Format("Identical index name \"%s\" in entity \"%s\"", index.NAME.c_str(), n.NAME.c_str()));
                }
                // Reported for each pair: three clustered indexes in one entity give three
                // warnings.
                if (index.CLUSTERED && other.CLUSTERED) {
                    Warning(Format("Entity \"%s\" contains to CLUSTERED indexes (%s + %s)", n.NAME.c_str(),
                                   index.NAME.c_str(), other.NAME.c_str()));
                }
            }
            // Only indexes with STAND set must have items; the others may be empty without a
            // finding.
            if (index.STAND && !HasItems(index)) {
                Error(Format("Index \"%s\" in entity \"%s\" is empty", index.NAME.c_str(), n.NAME.c_str()));
            }
        }
    }

    // Index items lie in one list for the whole model and are tied to their index by INDEXID; the
    // first match settles the answer.
    bool HasItems(const TIndex& index) const {
        for (const TIndex_item* item : model_.IndexItems.Items()) {
            if (item->INDEXID == index.ID) {
                return true;
            }
        }
        return false;
    }

    // One match among the three actions is enough: with delete set to 1, asking for 1 gives true
    // whatever update and insert hold.
    static bool AnyParentAction(const TRelace& r, uint8_t action) {
        return r.PARENTUPDATEINTEGRITY == action || r.PARENTDELETEINTEGRITY == action ||
               r.PARENTINSERTINTEGRITY == action;
    }

    // Every reference of a column counts, not only its first: a column migrated through several
    // relationships takes the action of each.
    void ParentRelations(const TEntita& n) {
        // These values must agree with the action codes stored in the relationship's integrity
        // fields, as AnyParentAction compares them directly.
        constexpr uint8_t kSetNull = 1;
        constexpr uint8_t kSetDefault = 4;
        for (const TRelace* r : model_.Relations.Items()) {
            if (r->PARENTENTITYID != n.ID) {
                continue;
            }
            if (r->TYPE == TRelace::kIdentifying && r->PARCIALITYPARENT == 1) {
                Warning(Format("Relationship \"%s\" contains incorrect partiality against entity \"%s\"",
                               r->NAME.c_str(), n.NAME.c_str()));
            }
            // A SET NULL finding is only a warning, so it isn't searched for when warnings are
            // off. SET DEFAULT leads to an error and is looked for regardless. With neither, the
            // scan of the attributes is skipped.
            const bool setNull = verify_.ShowWarnings && AnyParentAction(*r, kSetNull);
            const bool setDefault = AnyParentAction(*r, kSetDefault);
            if (!setNull && !setDefault) {
                continue;
            }
            for (const TAtribut* a : model_.Attributes.Items()) {
                // Columns are found by their reference to the relationship and not by entity,
                // hence the scan of the model's whole attribute list.
                if (!a->ReferencesRelation(r->ID)) {
                    continue;
                }
                if (setNull && a->NOTNULL) {
                    Warning(
                        Format("Relationship \"%s\" has integrity SET NULL to attribute \"%s\" in entity \"%s\", "
                               "that is NOT NULL",
                               r->NAME.c_str(), a->NAME.c_str(), n.NAME.c_str()));
                }
                // Both tests can hit the same column: with update set to 1 and delete to 4, a NOT
                // NULL column without a default gives a warning and an error.
                if (setDefault && IsBlank(a->DEFAULT)) {
                    Error(
                        Format("Relationship \"%s\" has integrity SET DEFAULT to attribute \"%s\" in entity \"%s\", "
                               "that has no DEFAULT value",
                               r->NAME.c_str(), a->NAME.c_str(), n.NAME.c_str()));
                }
            }
        }
    }

    void ChildRelations(const TEntita& n) {
        // The rule yields nothing but warnings, so the scans below would be wasted.
        if (!verify_.ShowWarnings) {
            return;
        }
        for (const TRelace* r : model_.Relations.Items()) {
            // Identifying relationships are left out because their foreign key columns belong in
            // the child's primary key.
            if (r->CHILDENTITYID != n.ID || r->TYPE != TRelace::kNonIdentifying) {
                continue;
            }
            for (const TAtribut* a : model_.Attributes.Items()) {
                if (a->RELATIONFKID == r->ID && a->PK) {
                    Warning(
                        Format("Attribute \"%s\" in entity \"%s\" is a part of primary key and also a foreign key "
                               "of a non-identifying relationship \"%s\".",
                               a->NAME.c_str(), n.NAME.c_str(), r->NAME.c_str()));
                }
            }
        }
    }

    void RelationPairs() {
        const TList_relace& relations = model_.Relations;
        for (int i = 0; i < relations.Count(); ++i) {
            const TRelace& r = *relations.GetItem(i);
            if (IsBlank(r.NAME)) {
                // With no name to show, the message identifies the relationship by its two
                // entities; an end that isn't found shows as an empty name.
                Warning(Format("Relationship between \"%s\" and \"%s\" has no name",
                               Name(model_.Entities.FindById(r.PARENTENTITYID)),
                               Name(model_.Entities.FindById(r.CHILDENTITYID))));
            }
            if (KeywordWarnings() && model_.IsKeyword(r.FKCONSTRAINT)) {
                Warning(Format("Foreign key constraint name \"%s\" in relation \"%s\" is a key word.",
                               r.FKCONSTRAINT.c_str(), r.NAME.c_str()));
            }
            if (!verify_.CheckDuplFKConstraints) {
                continue;
            }
            // Constraint names are compared after their macros are expanded for each relationship,
            // so equal patterns clash only if they expand to equal names.
            const std::string constraint = r.ExpandRelationMacros(r.FKCONSTRAINT);
            for (int j = i + 1; j < relations.Count(); ++j) {
                const TRelace& s = *relations.GetItem(j);
                if (!IsBlank(constraint) && TVerify::SameName(constraint, s.ExpandRelationMacros(s.FKCONSTRAINT))) {
                    Error(Format("Duplicate relationship constraint \"%s\"", constraint.c_str()));
                }
                // Relationships without a name had their warning above and are not reported as
                // duplicates of each other.
                if (verify_.DuplicateRelations && !IsBlank(r.NAME) && TVerify::SameName(r.NAME, s.NAME)) {
                    Error(Format("Duplicate relationship \"%s\"", r.NAME.c_str()));
                }
            }
        }
    }

    // Compares all index pairs of the model, whichever entities they belong to. The message names
    // both entities, as the index name alone wouldn't tell the two apart.
    void ModelIndexNames() {
        const TList_index& indexes = model_.Indexes;
        for (int i = 0; i < indexes.Count(); ++i) {
            const TIndex& first = *indexes.GetItem(i);
            for (int j = i + 1; j < indexes.Count(); ++j) {
                const TIndex& second = *indexes.GetItem(j);
                if (TVerify::SameName(first.NAME, second.NAME)) {
                    Error(Format("Identical indexes \"%s\" in entities \"%s\" and \"%s\"", first.NAME.c_str(),
                                 Name(model_.Entities.FindById(first.ENTITYID)),
                                 Name(model_.Entities.FindById(second.ENTITYID))));
                }
            }
        }
    }

    // Both are references, so the model and the TVerify must outlive this object.
    TProjekt& model_;
    TVerify& verify_;
    const bool relationRules_;
    const ScriptObstacles obstacles_;
};

}  // namespace

// The checker is a temporary that lives for this one statement, so no state carries over from one
// check to the next; the findings stay in verify.
void CheckErdRules(TProjekt& model, TVerify& verify) {
    ErdRules(model, verify).Run();
}

}  // namespace zentaro
