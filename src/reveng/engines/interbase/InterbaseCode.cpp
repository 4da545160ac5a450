/*
 * Turns the triggers, generators, procedures and views of the engine's catalogue lists into SQL
 * create statements in the project. Triggers, procedures and views become TTrigger objects told
 * apart by TYPE, while generators become lines of SCRIPTBEFORE. The methods read the lists the
 * engine holds and write through Model, so the lists must be filled and Model set beforehand.
 * ConvertTriggers also needs the entities of the selected tables, because it skips a table whose
 * entity is still null. Procedures and views pass through UsedFirst, so that their statements
 * follow those they depend on.
 */
#include "model/common/SqlLineBreaks.h"
#include "model/common/Text.h"
#include "model/objects/TTrigger.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/interbase/InterbaseRows.h"
#include "reveng/engines/interbase/InterbaseTypes.h"
#include "reveng/engines/interbase/TRevInterb.h"

namespace zentaro::interbase {

namespace {

// "Before Insert", "After Update or Delete" ...: the time and up to three actions packed into
// the trigger type; empty for types of no table action.
std::string TriggerKindText(int32_t type) {
    static const char* const kActions[] = {"", "Insert", "Update", "Delete"};
    if (type < 1 || type > 127) {
        return {};
    }
    std::string actions;
    for (int slot = 1; slot <= 3; ++slot) {
        // Adding 1 leaves the time in bit 0 and one action in each two-bit group above it. Type 17
        // gives 18, binary 10010: slot 1 reads 1 (Insert), slot 2 reads 2 (Update), slot 3 reads 0
        // and ends the loop, and the even 18 makes it "Before Insert or Update".
        const int action = ((type + 1) >> (slot * 2 - 1)) & 3;
        if (action == 0) {
            break;
        }
        actions += (actions.empty() ? " " : " or ") + std::string(kActions[action]);
    }
    if (actions.empty()) {
        return {};
    }
    return ((type + 1) % 2 == 0 ? "Before" : "After") + actions;
}

// A trigger counts as a check's own only if its check constraint is also in the constraint list.
// ConvertTriggers skips those, as ConvertCheck writes their source as a table constraint and the
// rule would otherwise come twice.
bool IsCheckTrigger(const TRVList& checks, const TRVList& constraints, const std::string& triggerName) {
    for (const CheckConstraint* check : Rows<CheckConstraint>(checks)) {
        if (!SameTextTrim(check->triggerName, triggerName)) {
            continue;
        }
        for (const RelationConstraint* constraint : Rows<RelationConstraint>(constraints)) {
            if (SameTextTrim(constraint->constraintName, check->constraintName)) {
                return true;
            }
        }
    }
    return false;
}

// The items in an order in which each comes after the items it uses (by the dependencies); otherwise
// in their own order. A cycle is broken where it was entered.
template <class R, class Name>
std::vector<const R*> UsedFirst(const std::vector<R*>& items, Name name, const TRVList& dependencies) {
    std::vector<const R*> order;
    std::vector<int> state(items.size(), 0);  // 0 new, 1 being placed, 2 placed
    const std::vector<Dependency*> uses = Rows<Dependency>(dependencies);
    // Depth-first: an item is appended only after the items it uses. With A using B and B using A,
    // the walk enters A, goes to B, finds A in state 1 and returns, so B is placed before A and
    // the recursion ends.
    const auto visit = [&](const auto& self, size_t k) -> void {
        if (state[k] != 0) {
            return;
        }
        state[k] = 1;
        for (const Dependency* use : uses) {
            if (!SameTextTrim(use->dependentName, items[k]->*name)) {
                continue;
            }
            for (size_t j = 0; j < items.size(); ++j) {
                if (j != k && SameTextTrim(use->dependedOnName, items[j]->*name)) {
                    self(self, j);
                }
            }
        }
        state[k] = 2;
        order.push_back(items[k]);
    };
    for (size_t k = 0; k < items.size(); ++k) {
        visit(visit, k);
    }
    return order;
}

}  // namespace

void tRevInterb::ConvertTriggers() {
    for (const Trigger* trigger : Rows<Trigger>(Triggers)) {
        if (IsCheckTrigger(CheckConstraints, RelationConstraints, trigger->triggerName)) {
            continue;
        }
        const Relation* table = FindSelectedTable(trigger->relationName);
        if (table == nullptr || table->entity == nullptr) {
            continue;
        }
        // Sequence 0 writes no position clause; 0 is also the position the server assumes when
        // none is given.
        const std::string position =
            trigger->triggerSequence != 0 ? Format("Position %d", trigger->triggerSequence) + "\r\n" : std::string();
        const std::string kind = (trigger->inactive ? "Inactive " : "") + TriggerKindText(trigger->triggerType);
        const std::string text = Format("create trigger %s %s for %s%s%s %s %s", Name(trigger->triggerName).c_str(),
                                        "\r\n", Name(trigger->relationName).c_str(), "\r\n", (kind + "\r\n").c_str(),
                                        position.c_str(), trigger->triggerSource.c_str());
        TTrigger& item = *Model->Triggers.AddNew();
        item.NAME = trigger->triggerName;
        item.TYPE = TTrigger::kTrigger;
        item.ENTITYID = table->entity->ID;
        item.SOURCE = SplitSqlCodeLines(text, DefinitionLexicon(Model->TypeSet()));
    }
}

void tRevInterb::ConvertGenerators() {
    for (const Generator* generator : Rows<Generator>(Generators)) {
        if (generator->increment != 0 && generator->increment != 1) {
            Log(Format("Generator %s: the increment %d left out", generator->generatorName.c_str(),
                       generator->increment));
        }
        // The create line goes in before the set line, since a generator must exist before it is
        // given a value. A value of 0 needs no set line, as a new generator starts at 0.
        Model->SCRIPTBEFORE.push_back(Format("create generator %s ;", Name(generator->generatorName).c_str()));
        if (generator->value != 0) {
            Model->SCRIPTBEFORE.push_back("set generator " + Name(generator->generatorName) + " to " +
                                          std::to_string(generator->value) + " ;");
        }
    }
}

void tRevInterb::ConvertProcedures() {
    for (const Procedure* procedure : UsedFirst(Rows<Procedure>(Procedures), &Procedure::procedureName, Dependencies)) {
        if (!procedure->packageName.empty()) {
            Log(Format("Procedure %s of the package %s is left out", procedure->procedureName.c_str(),
                       procedure->packageName.c_str()));
            continue;
        }
        // The numbers of the next input and the next output, both from 1. The input number moves
        // on first, until it passes procedureInputs, so the rows of a procedure must list its
        // inputs before its outputs. With 2 inputs and 1 output, the first input opens the bracket
        // and ends with a comma, the second closes it, and the output, with j at 1, writes Returns
        // and both its brackets.
        int32_t i = 1;
        int32_t j = 1;
        std::string parameters;
        for (const ProcedureParameter* parameter : Rows<ProcedureParameter>(ProcedureParameters)) {
            if (!parameter->packageName.empty() || !SameTextTrim(parameter->procedureName, procedure->procedureName)) {
                continue;
            }
            std::string typeText;
            for (const Field* field : Rows<Field>(Fields)) {
                if (SameTextTrim(field->fieldName, parameter->fieldSource)) {
                    typeText = MapType(*field, parameter->parameterName).typeText;
                    break;
                }
            }
            // Without a field row for the domain, its name stands as the type, so the parameter
            // still has its place in the list and the log tells of it.
            if (typeText.empty()) {
                typeText = parameter->fieldSource;
                Log(Format("Parameter %s of %s: the domain %s was not read", parameter->parameterName.c_str(),
                           procedure->procedureName.c_str(), parameter->fieldSource.c_str()));
            }
            std::string s = Name(parameter->parameterName) + " " + typeText;
            const bool input = parameter->parameterType == 0;
            const int32_t number = input ? i : j;
            const int32_t count = input ? procedure->procedureInputs : procedure->procedureOutputs;
            if (number == 1) {
                s = (input ? " ( " : " Returns ( ") + s + " ";
            }
            if (number < count) {
                s += ",";
            }
            if (number >= count) {
                s = " " + s + " ) ";
            }
            if (i <= procedure->procedureInputs) {
                ++i;
            } else if (j <= procedure->procedureOutputs) {
                ++j;
            }
            parameters += " " + s + "\r\n";
        }
        TTrigger& item = *Model->Triggers.AddNew();
        item.NAME = procedure->procedureName;
        item.ENABLED = true;
        item.TYPE = TTrigger::kProcedure;
        item.SOURCE = SplitSqlCodeLines(
            Format("create procedure %s %s as ", Name(procedure->procedureName).c_str(), parameters.c_str()) + "\r\n" +
                procedure->procedureSource,
            DefinitionLexicon(Model->TypeSet()));
    }
}

void tRevInterb::ConvertViews() {
    for (const View* view : UsedFirst(Rows<View>(Views), &View::relationName, Dependencies)) {
        std::vector<const RelationField*> columns;
        for (const RelationField* column : Rows<RelationField>(RelationFields)) {
            if (SameTextTrim(column->relationName, view->relationName)) {
                columns.push_back(column);
            }
        }
        std::string list;
        // The columns are gathered first because the last one must be known to close the bracket.
        // Two columns A and B give " (A, B )"; a view without column rows gets no list at all.
        for (size_t k = 0; k < columns.size(); ++k) {
            list += (k == 0 ? " (" : "") + Name(columns[k]->fieldName) + (k + 1 < columns.size() ? ", " : " )");
        }
        TTrigger& item = *Model->Triggers.AddNew();
        item.NAME = view->relationName;
        item.TYPE = TTrigger::kView;
        item.SOURCE = SplitSqlCodeLines(Format("Create view %s %s as %s%s", Name(view->relationName).c_str(),
                                               list.c_str(), "\r\n", view->viewSource.c_str()),
                                        DefinitionLexicon(Model->TypeSet()));
    }
}

}  // namespace zentaro::interbase
