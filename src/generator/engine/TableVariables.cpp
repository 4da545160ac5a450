#include "model/common/MadeNames.h"
#include "generator/engine/TemplateVariables.h"
#include "model/common/SqlTextParts.h"
#include "project/definitions/SqlNames.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

bool IsParentCase(ReferentialCase c) {
    return c < ReferentialCase::ChildInsRestrict;
}

}  // namespace

// The table-level flags look at every key-migrating, generated relationship of the table: its
// parent cases where the table is the parent, its child cases where it is the child.
void TemplateVariables::SetTableContext(TEntita& entity) {
    SetTableVariables(entity);
    tableCasesOf_.Set(&entity);
}

void TemplateVariables::SetTableVariables(TEntita& entity) {
    context.table.Set(&entity);
    values.TABLENAME = entity.TABLENAME;
    values.ENTNAME = entity.NAME;
    tableValuesOf_.Set(&entity);
}

bool TemplateVariables::CheckLate() {
    CompleteColumnCheck();
    if (!objectNames_) {
        objectNames_ = std::make_unique<ModelObjectNames>(model_, SqlNames::LexiconOf(SqlNameRules().GetStyle()));
    }
    return objectNames_->NamedIn(values.CHECK, values.TABLENAME);
}

bool TemplateVariables::OthersLate() {
    CompleteTableValues();
    if (!objectNames_) {
        objectNames_ = std::make_unique<ModelObjectNames>(model_, SqlNames::LexiconOf(SqlNameRules().GetStyle()));
    }
    return objectNames_->NamedIn(values.USERTRIGGER, values.TABLENAME);
}

bool TemplateVariables::ProcedureInDefault() {
    if (!defaultNames_) {
        defaultNames_ = std::make_unique<std::unordered_set<std::string>>();
        const SqlLexicon lexicon = SqlNames::LexiconOf(SqlNameRules().GetStyle());
        const auto add = [this, &lexicon](std::string_view text) {
            if (!IsBlank(text)) {
                defaultNames_->merge(NamesReadIn(text, lexicon));
            }
        };
        for (const TAtribut* attribute : model_.Attributes.Items()) {
            add(attribute->DEFAULT);
        }
        for (const TDict_item* dictType : model_.DictTypes.Items()) {
            add(dictType->DEFAULT);
        }
    }
    const std::string key = MadeNameKey(values.PROCEDURECREATEDNAME, SqlNames::LexiconOf(SqlNameRules().GetStyle()));
    return !key.empty() && defaultNames_->count(key) > 0;
}

void TemplateVariables::CompleteTableValues() {
    if (const TEntita* entity = tableValuesOf_.Get()) {
        tableValuesOf_.Clear();
        // SQL texts: the table's name as SQL writes it, the entity's own name as it stands.
        const auto withNames = [&](const StringList& lines) {
            std::string text = JoinLines(lines);
            if (text.find('%') == std::string::npos) {
                return text;
            }
            return ReplaceTextPairs(text,
                                    {"%tablename%", SqlObjectNameInText(entity->TABLENAME), "%entname%", entity->NAME});
        };
        values.USERTRIGGER = withNames(entity->USERTRIGGER);
        values.TABLESTORAGE = withNames(entity->STORAGE);
        values.CONSTRAINTPKNAME = MakeConstraintName(entity->ApplyNameRule(entity->PKCONSTRAINT));
        values.ENTDESCRIPTION = JoinedText(entity->DESCRIPTION);
        const std::vector<TAtribut*> attributes = Index().AttributesOf(entity->ID);
        values.EXISTPK = std::any_of(attributes.begin(), attributes.end(), [](const TAtribut* a) { return a->PK; });
    }
    const TEntita* entity = tableCasesOf_.Get();
    if (entity == nullptr) {
        return;
    }
    tableCasesOf_.Clear();
    values.tableCases = {};
    values.tableTriggerMarks = {};
    const ModelIndex& index = Index();
    auto look = [this](const std::vector<TRelace*>& relations, bool asParent) {
        for (const TRelace* relation : relations) {
            if (!relation->MigratesKey() || !relation->GENERATE) {
                continue;
            }
            for (int i = 0; i < kReferentialCaseCount; ++i) {
                const auto c = static_cast<ReferentialCase>(i);
                if (IsParentCase(c) == asParent && HasAction(*relation, c)) {
                    values.tableCases[i] = true;
                    values.tableTriggerMarks[i] = values.tableTriggerMarks[i] || NeedsTrigger(*relation, options, c);
                }
            }
        }
    };
    look(index.RelationsAsParent(entity->ID), true);
    look(index.RelationsAsChild(entity->ID), false);
}

}  // namespace zentaro
