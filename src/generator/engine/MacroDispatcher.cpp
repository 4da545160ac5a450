/*
 * Finds the handler for a macro name, checks the number of arguments and returns the text the
 * handler makes. Handlers get their arguments raw and have the generator evaluate the ones they
 * need, in the order they choose, so that order is part of a macro's behaviour. SETFLAG and
 * KEEPTEXT also leave a result in the generator's variables, where later parts of a template can
 * read it.
 */
#include "generator/engine/MacroDispatcher.h"

#include <algorithm>

#include "generator/engine/FixedVariables.h"
#include "generator/engine/Tgenerator.h"
#include "model/common/Ascii.h"
#include "model/common/CalcError.h"
#include "model/common/Cp1250.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

// Only a reference is kept, so the generator must outlive its dispatcher.
MacroDispatcher::MacroDispatcher(Tgenerator& generator) : g_(generator) {}

// Keys must be in upper case, since Execute upper-cases the name before it searches. The number is
// the exact argument count. The table is built at the first call, shared by all dispatchers and
// never changed, which lets a call keep a pointer to its entry.
const std::unordered_map<std::string, MacroDispatcher::Macro>& MacroDispatcher::Table() {
    using D = MacroDispatcher;
    static const std::unordered_map<std::string, Macro> table = {
        {"FORCOL", {5, &D::ForColumn}},
        {"FORPKCOL", {5, &D::ForPkColumn}},
        {"FORINDEX", {5, &D::ForIndex}},
        {"FORINDEXCOL", {5, &D::ForIndexColumn}},
        {"FORTABLE", {5, &D::ForTable}},
        {"FORCHILD", {5, &D::ForChild}},
        {"FORPARENT", {5, &D::ForParent}},
        {"FORRELPK", {5, &D::ForRelationKey}},
        {"FORPFKCOL", {5, &D::ForPfkColumn}},
        {"FORDICT", {5, &D::ForDict}},
        {"EVALCHECK2", {1, &D::EvalCheck2}},
        {"SETFLAG", {2, &D::SetFlag}},
        {"KEEPTEXT", {2, &D::KeepText}},
        {"FORTRIGGER", {5, &D::ForTrigger}},
        {"FORPROCEDURE", {5, &D::ForProcedure}},
        {"FORVIEW", {5, &D::ForView}},
        {"FORALTERKEY", {5, &D::ForAlterKey}},
        {"IFF", {3, &D::Iff}},
        {"FORTRIGGERR", {5, &D::ForTriggerReverse}},
        {"FORPROCEDURER", {5, &D::ForProcedureReverse}},
        {"FORVIEWR", {5, &D::ForViewReverse}},
        {"FORROLE", {5, &D::ForRole}},
        {"FORUSER", {5, &D::ForUser}},
        {"PERMISSTABLEROLE", {1, &D::PermissTableRole}},
        {"PERMISSTABLEUSER", {1, &D::PermissTableUser}},
        {"PERMISSPROCEDUREROLE", {1, &D::PermissProcedureRole}},
        {"PERMISSPROCEDUREUSER", {1, &D::PermissProcedureUser}},
        {"PERMISSVIEWROLE", {1, &D::PermissViewRole}},
        {"PERMISSVIEWUSER", {1, &D::PermissViewUser}},
        {"USERROLEUSER", {1, &D::UserRoleUser}},
        {"FORTABLER", {5, &D::ForTableReverse}},
        {"FORALTERKEYCOL", {5, &D::ForAlterKeyColumn}},
        {"FORTEXTOBJECT", {6, &D::ForTextObject}},
        {"MACRO", {1, &D::MacroTemplate}},
        {"MACRO2", {1, &D::Macro2}},
        {"TEMPLATE", {1, &D::Template}},
        {"TEMPLATE2", {1, &D::Template2}},
        {"VARIABLE", {1, &D::Variable}},
        {"TEMPLATETOFILE", {2, &D::TemplateToFile}},
        {"INCLUDEFROMFILE", {1, &D::IncludeFromFile}},
        {"TEMPLATEFROMFILE", {2, &D::TemplateFromFile}},
        {"JSCRIPT", {1, &D::JScript}},
        {"VBSCRIPT", {1, &D::VbScript}},
        {"SCRIPT", {1, &D::Script}},
        {"SCRIPTLANG", {2, &D::ScriptLang}},
        {"SCRIPTPROC", {-1, &D::ScriptProc}},
        {"FORTABLETRIGGER", {-1, &D::ForTableTrigger}},
    };
    return table;
}

// The first run of a call looks the name up, in any case of letters; later runs go straight to the
// entry found then. An unknown name throws and binds nothing.
std::string MacroDispatcher::Execute(const MacroCall& call) {
    if (call.bound == nullptr) {
        const auto it = Table().find(cp1250::UpperCase(call.name));
        if (it == Table().end()) {
            throw ECalcError("Macro " + cp1250::UpperCase(call.name) + " is unknown");
        }
        call.bound = &*it;
    }
    // bound is an untyped pointer, so the cast must name exactly the map's element type. Change it
    // together with the type of Table().
    const auto& [upper, macro] = *static_cast<const std::pair<const std::string, Macro>*>(call.bound);
    // SCRIPTPROC and FORTABLETRIGGER have -1 and skip this check. For the others the count must
    // match: IFF(a,b) throws "Macro IFF has 2 parameters, should have 3".
    if (macro.argCount >= 0) {
        CheckArgCount(upper, call.args, macro.argCount);
    }
    return (this->*macro.handler)(call.args);
}

void MacroDispatcher::CheckArgCount(const std::string& name, const MacroArgs& args, int count) const {
    if (static_cast<int>(args.size()) != count) {
        throw ECalcError::CreateFmt(g_.CurrentTemplateLevel(), "Macro %s has %d parameters, should have %d",
                                    name.c_str(), static_cast<int>(args.size()), count);
    }
}

std::string MacroDispatcher::Text(const MacroArgs& args, size_t i) {
    return g_.EvaluateArg(args, i);
}

// Only the chosen branch is evaluated: argument 1 when the condition holds, argument 2 otherwise.
// A SETFLAG or KEEPTEXT in the other branch therefore has no effect.
std::string MacroDispatcher::Iff(const MacroArgs& args) {
    return Text(args, g_.EvaluateArgCondition(args, 0) ? 1 : 2);
}

std::string MacroDispatcher::EvalCheck2(const MacroArgs& args) {
    const std::string value = Text(args, 0);
    // The argument is evaluated first, then the column values are completed, and CHECK is read
    // after that, so it must not be read earlier.
    g_.Variables().CompleteColumnValues();
    // Both placeholders get the same text: with "%colname% > 0" as the check and NEW.QTY as the
    // value, the result is "NEW.QTY > 0".
    return ReplaceTextPairs(g_.Variables().values.CHECK, {"%value%", value, "%colname%", value});
}

std::string MacroDispatcher::SetFlag(const MacroArgs& args) {
    // The condition is evaluated before the flag number is checked, so whatever it sets stays set
    // even when the number is refused.
    const bool value = g_.EvaluateArgCondition(args, 1);
    int32_t number = 0;
    // The number is read from the raw argument and must be a literal integer; an expression such
    // as 1+1 is not calculated.
    if (!TryStrToInt(TrimBlanks(args[0]), number)) {
        throw ECalcError("Flag order must be of numerical type.");
    }
    auto& flags = g_.Variables().UserFlags;
    if (number < 1 || number > static_cast<int32_t>(flags.size())) {
        throw ECalcError(Format("Flag index %d out of bounds.", number));
    }
    // Templates count flags from 1, so flag 1 is flags[0]. The macro itself adds nothing to the
    // output.
    flags[static_cast<size_t>(number - 1)] = value;
    return {};
}

std::string MacroDispatcher::KeepText(const MacroArgs& args) {
    const std::string name = cp1250::UpperAscii(TrimBlanks(args[0]));
    // The name is raw text, not an expression: total_1 is kept as TOTAL_1, while 1total is refused
    // because it starts with a digit. The test for empty comes first because name[0] is read next.
    const bool isName = !name.empty() && IsAsciiLetter(name[0]) && std::all_of(name.begin(), name.end(), [](char c) {
        return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_';
    });
    if (!isName) {
        throw ECalcError("Text name " + TrimBlanks(args[0]) + " is not a variable name.");
    }
    // A fixed name would never read the kept text.
    if (IsFixedVariable(name)) {
        throw ECalcError("Text name " + name + " is a variable of the generator.");
    }
    // Evaluated after both name checks, so a refused name runs nothing. The text is returned as
    // well as kept, and so also appears where the macro stands.
    std::string text = Text(args, 1);
    g_.Variables().KeepText(name, text);
    return text;
}

// The template's name is taken raw, without evaluation, and the template is expanded for the table
// current at this moment.
std::string MacroDispatcher::Template(const MacroArgs& args) {
    return g_.ExpandNamedTemplate(args[0], g_.Context().table.Id());
}

std::string MacroDispatcher::Template2(const MacroArgs& args) {
    return g_.ExpandSingleLine(args[0]);
}

std::string MacroDispatcher::MacroTemplate(const MacroArgs& args) {
    return g_.ExpandMacroTemplate(args[0], g_.Context().table.Id());
}

// Gives the evaluated argument and does nothing further with it.
std::string MacroDispatcher::Macro2(const MacroArgs& args) {
    return Text(args, 0);
}

// Works in two passes: the argument is evaluated, and the text it gives is expanded again as a
// template line. TEMPLATE2 expands its raw argument directly.
std::string MacroDispatcher::Variable(const MacroArgs& args) {
    return g_.ExpandSingleLine(Text(args, 0));
}

}  // namespace zentaro
