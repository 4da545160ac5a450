#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "generator/engine/TemplateFiles.h"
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
    // macro has.
    std::string Execute(const std::string& name, StringList& args);

private:
    using Handler = std::string (MacroDispatcher::*)(StringList& args);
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

    void CheckArgCount(const std::string& name, const StringList& args, int count) const;
    std::string Text(const std::string& arg);
    // One item of a walk: first or next prefix, body, then the separator or the last suffix.
    std::string EmitForItem(int item, int count, const StringList& args);
    std::string RunWalk(const Walk& walk, const StringList& args);
    template <class T, class Slot, class Set>
    Walk MakeWalk(WalkKind kind, const std::vector<T*>& items, Slot& slot, Set set, std::function<void()> clear);

    std::string ForTable(StringList& args);
    std::string ForTableReverse(StringList& args);
    std::string ForColumn(StringList& args);
    std::string ForPkColumn(StringList& args);
    std::string ForPfkColumn(StringList& args);
    std::string ForIndex(StringList& args);
    std::string ForIndexColumn(StringList& args);
    std::string ForAlterKey(StringList& args);
    std::string ForAlterKeyColumn(StringList& args);
    std::string ForParent(StringList& args);
    std::string ForChild(StringList& args);
    std::string ForRelationKey(StringList& args);
    std::string ForDict(StringList& args);
    std::string ForTrigger(StringList& args);
    std::string ForTriggerReverse(StringList& args);
    std::string ForTableTrigger(StringList& args);
    std::string ForProcedure(StringList& args);
    std::string ForProcedureReverse(StringList& args);
    std::string ForView(StringList& args);
    std::string ForViewReverse(StringList& args);
    std::string ForTextObject(StringList& args);
    std::string ForRole(StringList& args);
    std::string ForUser(StringList& args);
    std::string ForColumns(StringList& args, const std::function<bool(const class TAtribut&)>& filter);
    std::string ForRelations(StringList& args, bool asParent);
    std::string ForTextItems(StringList& args, int type, bool reverse);

    std::string PermissTableRole(StringList& args);
    std::string PermissTableUser(StringList& args);
    std::string PermissProcedureRole(StringList& args);
    std::string PermissProcedureUser(StringList& args);
    std::string PermissViewRole(StringList& args);
    std::string PermissViewUser(StringList& args);
    std::string Permission(StringList& args, int32_t objectId, int objectType, int ownerType);
    std::string UserRoleUser(StringList& args);

    std::string Iff(StringList& args);
    std::string EvalCheck2(StringList& args);
    std::string SetFlag(StringList& args);
    std::string Template(StringList& args);
    std::string Template2(StringList& args);
    std::string MacroTemplate(StringList& args);
    std::string Macro2(StringList& args);
    std::string Variable(StringList& args);

    std::string TemplateToFile(StringList& args);
    std::string TemplateFromFile(StringList& args);
    std::string IncludeFromFile(StringList& args);

    std::string Script(StringList& args);
    std::string JScript(StringList& args);
    std::string VbScript(StringList& args);
    std::string ScriptLang(StringList& args);
    std::string ScriptProc(StringList& args);
    // Runs the function of the named script template; language empty: the template's own.
    std::string RunScriptTemplate(const std::string& name, std::string language, const std::string& function,
                                  const StringList* args);

    Tgenerator& g_;
    std::array<int, static_cast<size_t>(WalkKind::Count)> walkDepth_{};
    TemplateFiles files_;
};

}  // namespace zentaro
