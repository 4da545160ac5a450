#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "generator/engine/MacroCall.h"
#include "generator/engine/TemplateFiles.h"
#include "generator/engine/TextBuilder.h"
#include "model/common/Text.h"

namespace zentaro {

class Tgenerator;
class TTemplate;

// The macros of the template language: the FOR walks over the model, the permission tests, the
// choice, flag and template macros, the file macros and the script macros. Every macro's text is
// made from its arguments' texts only where the macro uses them, at the moment it uses them, so a
// string literal in an argument sees the item current then.
class MacroDispatcher {
public:
    explicit MacroDispatcher(Tgenerator& generator);

    // The text of the macro (name as written, arguments raw). "Macro %s is unknown" for a name no
    // macro has. The call keeps what its name was bound to.
    std::string Execute(const MacroCall& call);

private:
    using Handler = std::string (MacroDispatcher::*)(const MacroArgs& args);
    struct Macro {
        int argCount;  // -1: the macro checks its arguments itself
        Handler handler;
    };
    static const std::unordered_map<std::string, Macro>& Table();

    // The kinds of current object the walks set; a walk nested in one of its own kind gives the
    // outer item back when it ends.
    enum class WalkKind {
        Table,
        Column,
        Index,
        IndexColumn,
        AlterKey,
        AlterKeyColumn,
        Relation,
        DictType,
        Trigger,
        Procedure,
        View,
        TextObject,
        Role,
        User,
        Count
    };
    struct Walk {
        WalkKind kind = WalkKind::Table;
        // The number of items gathered before the walk; makeCurrent(i) answers false when item i
        // is gone meanwhile (deleted by a script macro) and is skipped.
        int count = 0;
        std::function<bool(int)> makeCurrent;
        // After the walk: the outer item of a nested walk current again, or the slot cleared.
        std::function<void()> restoreOuter;
        std::function<void()> afterOutermost;
    };

    void CheckArgCount(const std::string& name, const MacroArgs& args, int count) const;
    // The text of argument i.
    std::string Text(const MacroArgs& args, size_t i);
    // One item of a walk: first or next prefix, body, then the separator or the last suffix.
    void EmitForItem(int item, int count, const MacroArgs& args, TextBuilder& out);
    std::string RunWalk(const Walk& walk, const MacroArgs& args);
    template <class T, class Slot, class Set>
    Walk MakeWalk(WalkKind kind, const std::vector<T*>& items, Slot& slot, Set set, std::function<void()> clear);

    std::string ForTable(const MacroArgs& args);
    std::string ForTableReverse(const MacroArgs& args);
    std::string ForColumn(const MacroArgs& args);
    std::string ForPkColumn(const MacroArgs& args);
    std::string ForPfkColumn(const MacroArgs& args);
    std::string ForIndex(const MacroArgs& args);
    std::string ForIndexColumn(const MacroArgs& args);
    std::string ForAlterKey(const MacroArgs& args);
    std::string ForAlterKeyColumn(const MacroArgs& args);
    std::string ForParent(const MacroArgs& args);
    std::string ForChild(const MacroArgs& args);
    std::string ForRelationKey(const MacroArgs& args);
    std::string ForDict(const MacroArgs& args);
    std::string ForTrigger(const MacroArgs& args);
    std::string ForTriggerReverse(const MacroArgs& args);
    std::string ForTableTrigger(const MacroArgs& args);
    std::string ForProcedure(const MacroArgs& args);
    std::string ForProcedureReverse(const MacroArgs& args);
    std::string ForView(const MacroArgs& args);
    std::string ForViewReverse(const MacroArgs& args);
    std::string ForTextObject(const MacroArgs& args);
    std::string ForRole(const MacroArgs& args);
    std::string ForUser(const MacroArgs& args);
    std::string ForColumns(const MacroArgs& args, const std::function<bool(const class TAtribut&)>& filter);
    std::string ForRelations(const MacroArgs& args, bool asParent);
    std::string ForTextItems(const MacroArgs& args, int type, bool reverse);

    std::string PermissTableRole(const MacroArgs& args);
    std::string PermissTableUser(const MacroArgs& args);
    std::string PermissProcedureRole(const MacroArgs& args);
    std::string PermissProcedureUser(const MacroArgs& args);
    std::string PermissViewRole(const MacroArgs& args);
    std::string PermissViewUser(const MacroArgs& args);
    std::string Permission(const MacroArgs& args, int32_t objectId, int objectType, int ownerType);
    std::string UserRoleUser(const MacroArgs& args);

    std::string Iff(const MacroArgs& args);
    std::string EvalCheck2(const MacroArgs& args);
    std::string SetFlag(const MacroArgs& args);
    // The text of the expression, also kept under the name for the variables to give.
    std::string KeepText(const MacroArgs& args);
    std::string Template(const MacroArgs& args);
    std::string Template2(const MacroArgs& args);
    std::string MacroTemplate(const MacroArgs& args);
    std::string Macro2(const MacroArgs& args);
    std::string Variable(const MacroArgs& args);

    std::string TemplateToFile(const MacroArgs& args);
    std::string TemplateFromFile(const MacroArgs& args);
    std::string IncludeFromFile(const MacroArgs& args);

    std::string Script(const MacroArgs& args);
    std::string JScript(const MacroArgs& args);
    std::string VbScript(const MacroArgs& args);
    std::string ScriptLang(const MacroArgs& args);
    std::string ScriptProc(const MacroArgs& args);
    // Runs the function of the named script template; language empty: the template's own.
    std::string RunScriptTemplate(const std::string& name, std::string language, const std::string& function,
                                  const MacroArgs* args);

    Tgenerator& g_;
    std::array<int, static_cast<size_t>(WalkKind::Count)> walkDepth_{};
    TemplateFiles files_;
};

}  // namespace zentaro
