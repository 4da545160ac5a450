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
    std::string Execute(const std::string& name, const StringList& args);

private:
    using Handler = std::string (MacroDispatcher::*)(const StringList& args);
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

    std::string ForTable(const StringList& args);
    std::string ForTableReverse(const StringList& args);
    std::string ForColumn(const StringList& args);
    std::string ForPkColumn(const StringList& args);
    std::string ForPfkColumn(const StringList& args);
    std::string ForIndex(const StringList& args);
    std::string ForIndexColumn(const StringList& args);
    std::string ForAlterKey(const StringList& args);
    std::string ForAlterKeyColumn(const StringList& args);
    std::string ForParent(const StringList& args);
    std::string ForChild(const StringList& args);
    std::string ForRelationKey(const StringList& args);
    std::string ForDict(const StringList& args);
    std::string ForTrigger(const StringList& args);
    std::string ForTriggerReverse(const StringList& args);
    std::string ForTableTrigger(const StringList& args);
    std::string ForProcedure(const StringList& args);
    std::string ForProcedureReverse(const StringList& args);
    std::string ForView(const StringList& args);
    std::string ForViewReverse(const StringList& args);
    std::string ForTextObject(const StringList& args);
    std::string ForRole(const StringList& args);
    std::string ForUser(const StringList& args);
    std::string ForColumns(const StringList& args, const std::function<bool(const class TAtribut&)>& filter);
    std::string ForRelations(const StringList& args, bool asParent);
    std::string ForTextItems(const StringList& args, int type, bool reverse);

    std::string PermissTableRole(const StringList& args);
    std::string PermissTableUser(const StringList& args);
    std::string PermissProcedureRole(const StringList& args);
    std::string PermissProcedureUser(const StringList& args);
    std::string PermissViewRole(const StringList& args);
    std::string PermissViewUser(const StringList& args);
    std::string Permission(const StringList& args, int32_t objectId, int objectType, int ownerType);
    std::string UserRoleUser(const StringList& args);

    std::string Iff(const StringList& args);
    std::string EvalCheck2(const StringList& args);
    std::string SetFlag(const StringList& args);
    std::string Template(const StringList& args);
    std::string Template2(const StringList& args);
    std::string MacroTemplate(const StringList& args);
    std::string Macro2(const StringList& args);
    std::string Variable(const StringList& args);

    std::string TemplateToFile(const StringList& args);
    std::string TemplateFromFile(const StringList& args);
    std::string IncludeFromFile(const StringList& args);

    std::string Script(const StringList& args);
    std::string JScript(const StringList& args);
    std::string VbScript(const StringList& args);
    std::string ScriptLang(const StringList& args);
    std::string ScriptProc(const StringList& args);
    // Runs the function of the named script template; language empty: the template's own.
    std::string RunScriptTemplate(const std::string& name, std::string language, const std::string& function,
                                  const StringList* args);

    Tgenerator& g_;
    std::array<int, static_cast<size_t>(WalkKind::Count)> walkDepth_{};
    TemplateFiles files_;
};

}  // namespace zentaro
