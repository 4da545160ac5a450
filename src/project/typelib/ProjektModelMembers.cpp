#include "model/automation/ZNAO_Exception.h"
#include "model/common/SqlLineBreaks.h"
#include "model/objects/CodeCreatedName.h"
#include "model/vars/UserVariableMembers.h"
#include "project/definitions/SqlNames.h"
#include "project/definitions/SqlQualifiedNames.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/ModelObjectNames.h"
#include "project/typelib/ProjektMemberParts.h"

// The model's own script members beside its lists: the read-only flag, the title block, the view
// of its window, user editors and variables, scripts and the objects a script may add.
namespace zentaro {

namespace {

// User editors of the model and generator kinds.
constexpr uint16_t kModelEditorMask = UserEditMask(UserEditLevel::Model) | UserEditMask(UserEditLevel::Generator);

void ShowSubmodelOf(TProjekt& o, int32_t submodelId) {
    if (ProjectObserver* window = o.Observer()) {
        window->ShowSubmodel(submodelId);
    } else if (o.Submodels.FindById(submodelId) != nullptr) {
        o.IDSUBMOD = submodelId;
    }
}

// The top level, or the inside of a process drawn on a level of its own, as the user enters it
// (an image leads to its original). Without a window nothing is shown.
void ShowProcessLevelOf(TProjekt& o, int32_t processId) {
    ProjectObserver* window = o.Observer();
    if (window == nullptr) {
        return;
    }
    if (processId == 0) {
        window->ShowDfdLevel(0);
        return;
    }
    const TProces* process = o.Processes.FindById(processId);
    const TProces* master = process != nullptr ? process->GetMaster() : nullptr;
    if (master != nullptr && !master->LOWESTLEVEL) {
        window->ShowDfdLevel(master->ID);
    }
}

void AddCodeObjectMember(MemberTableBuilder<TProjekt>& b, std::string_view name, uint8_t kind) {
    b.AddFunctionAnyArgs(name, [kind = kind](TProjekt& o, CallContext& ctx) {
        TTrigger* item = o.Triggers.AddNew();
        item->TYPE = kind;
        MarkChanged(o);
        ctx.ReturnObject(item);
    });
}

void AddSetUserVariable(MemberTableBuilder<TProjekt>& b, ZnstType type,
                        void (*set)(TListVars& variables, const std::string& name, CallContext& ctx)) {
    b.AddProcedure("SetUserVariable", {ZNST_STRING, type}, [set](TProjekt& o, CallContext& ctx) {
        set(o.VARIABLES, ctx.ArgAsModelName(1), ctx);
        MarkChanged(o);
    });
}

ttyp_sady& DefinitionOf(const TProjekt& model) {
    ttyp_sady* definition = model.TypeSet();
    if (definition == nullptr) {
        throw ZNAO_Exception("The model has no database definition.");
    }
    return *definition;
}

void AddSqlMember(MemberTableBuilder<TProjekt>& b, std::string_view name,
                  std::string (*write)(const SqlNames& rules, const std::string& text)) {
    b.AddFunction(name, {ZNST_STRING}, [write](TProjekt& o, CallContext& ctx) {
        try {
            ctx.ReturnString(write(*DefinitionOf(o).SqlNameRules(), ctx.ArgAsString(1)));
        } catch (const ESqlName& e) {
            throw ZNAO_Exception(e.what());
        }
    });
}

}  // namespace

void AddModelMembers(MemberTableBuilder<TProjekt>& b) {
    b.AddProperty(
        "ReadOnly", ZNST_BOOL, [](TProjekt& o, CallContext& ctx) { o.ReadOnly = ctx.ArgAsBool(1); },
        [](TProjekt& o, CallContext& ctx) { ctx.ReturnBool(o.ReadOnly); });
    b.AddReadOnlyProperty("CountSubmodels", ZNST_INT,
                          [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.Submodels.Count()); });
    b.AddFunction("Submodels", {ZNST_INT}, [](TProjekt& o, CallContext& ctx) {
        const int32_t index = ctx.ArgAsInt(1);
        CheckIndex(index, o.Submodels.Count());
        ctx.ReturnObject(o.Submodels.GetItem(index));
    });
    b.AddProperty("ProjectName", ZNST_STRING, PutTitleText<&TRazitko::PROJECTNAME>,
                  GetTitleText<&TRazitko::PROJECTNAME>);
    b.AddProperty("ModelName", ZNST_STRING, PutTitleText<&TRazitko::MODELNAME>, GetTitleText<&TRazitko::MODELNAME>);
    b.AddProperty("Author", ZNST_STRING, PutTitleText<&TRazitko::AUTHOR>, GetTitleText<&TRazitko::AUTHOR>);
    b.AddProperty("Company", ZNST_STRING, PutTitleText<&TRazitko::COMPANY>, GetTitleText<&TRazitko::COMPANY>);
    b.AddProperty("Version", ZNST_STRING, PutTitleText<&TRazitko::VERSION>, GetTitleText<&TRazitko::VERSION>);
    b.AddProperty("Created", ZNST_DATE, PutTitleTime<&TRazitko::CREATED>,
                  [](TProjekt& o, CallContext& ctx) { ctx.ReturnDate(o.TitleBlock.CREATED); });
    b.AddProperty("Modified", ZNST_DATE, PutTitleTime<&TRazitko::MODIFIED>,
                  [](TProjekt& o, CallContext& ctx) { ctx.ReturnDate(o.TitleBlock.MODIFIED); });
    b.AddProperty(
        "Notes", ZNST_STRING,
        [](TProjekt& o, CallContext& ctx) {
            o.TitleBlock.DESCRIPTION = SplitLines(ctx.ArgAsModelText(1));
            MarkChanged(o);
        },
        [](TProjekt& o, CallContext& ctx) { ctx.ReturnString(JoinLines(o.TitleBlock.DESCRIPTION)); });
    b.AddReadOnlyProperty("DatabaseId", ZNST_INT, [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.DATABASEID); });
    // The view: the window follows as it follows the user's own switch.
    b.AddProperty(
        "CurrentSubmodelId", ZNST_INT, [](TProjekt& o, CallContext& ctx) { ShowSubmodelOf(o, ctx.ArgAsInt(1)); },
        [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.IDSUBMOD); });
    b.AddProperty(
        "CurrentProcessId", ZNST_INT, [](TProjekt& o, CallContext& ctx) { ShowProcessLevelOf(o, ctx.ArgAsInt(1)); },
        [](TProjekt& o, CallContext& ctx) {
            ctx.ReturnInt(o.Observer() != nullptr ? o.Observer()->ShownDfdLevel() : 0);
        });
    b.AddReadOnlyProperty("CountUserEditors", ZNST_INT,
                          [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.CountUserEdits(kModelEditorMask)); });
    b.AddFunction("UserEditors", {ZNST_INT}, [](TProjekt& o, CallContext& ctx) {
        const int32_t index = ctx.ArgAsInt(1);
        CheckIndex(index, o.CountUserEdits(kModelEditorMask));
        ctx.ReturnObject(o.GetUserEdit(index, kModelEditorMask));
    });
    b.AddReadOnlyProperty("CountUserVariables", ZNST_INT, [](TProjekt& o, CallContext& ctx) {
        o.VARIABLES.EnsureParsed();
        ctx.ReturnInt(o.VARIABLES.Count());
    });
    b.AddFunction("UserVariableName", {ZNST_INT}, [](TProjekt& o, CallContext& ctx) {
        o.VARIABLES.EnsureParsed();
        ctx.ReturnString(UserVariableAt(o.VARIABLES, ctx.ArgAsInt(1)).Name());
    });
    b.AddFunction("UserVariableType", {ZNST_INT}, [](TProjekt& o, CallContext& ctx) {
        o.VARIABLES.EnsureParsed();
        ctx.ReturnInt(static_cast<int32_t>(UserVariableAt(o.VARIABLES, ctx.ArgAsInt(1)).VarType()));
    });
    b.AddFunction("GetUserVariable", {ZNST_STRING},
                  [](TProjekt& o, CallContext& ctx) { ctx.ReturnString(o.VARIABLES.GetString(ctx.ArgAsString(1))); });
    AddSetUserVariable(b, ZNST_STRING, [](TListVars& v, const std::string& name, CallContext& ctx) {
        v.SetString(name, ctx.ArgAsModelText(2));
    });
    AddSetUserVariable(b, ZNST_BOOL, [](TListVars& v, const std::string& name, CallContext& ctx) {
        v.SetBoolean(name, ctx.ArgAsBool(2));
    });
    AddSetUserVariable(b, ZNST_INT, [](TListVars& v, const std::string& name, CallContext& ctx) {
        v.SetInteger(name, ctx.ArgAsInt(2));
    });
    b.AddProperty(
        "SQLScriptFileName", ZNST_STRING,
        [](TProjekt& o, CallContext& ctx) {
            o.SCRIPTFILENAME = ctx.ArgAsModelText(1);
            MarkChanged(o);
        },
        [](TProjekt& o, CallContext& ctx) { ctx.ReturnString(o.SCRIPTFILENAME); });
    AddCodeObjectMember(b, "AddTrigger", TTrigger::kTrigger);
    AddCodeObjectMember(b, "AddProcedure", TTrigger::kProcedure);
    AddCodeObjectMember(b, "AddView", TTrigger::kView);
    b.AddFunction("AddTextObject", {ZNST_INT}, [](TProjekt& o, CallContext& ctx) {
        const int32_t type = ctx.ArgAsInt(1);
        TTextObject* item = o.TextObjects.AddNew();
        item->TYPE = type;
        MarkChanged(o);
        ctx.ReturnObject(item);
    });
    b.AddProperty("ScriptBefore", ZNST_STRING, PutScriptText<&TProjekt::SCRIPTBEFORE>,
                  GetScriptText<&TProjekt::SCRIPTBEFORE>);
    b.AddProperty("ScriptAfter", ZNST_STRING, PutScriptText<&TProjekt::SCRIPTAFTER>,
                  GetScriptText<&TProjekt::SCRIPTAFTER>);
    b.AddReadOnlyProperty("CountToDoItems", ZNST_INT,
                          [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.ToDoItems.Count()); });
    b.AddFunction("ToDoItems", {ZNST_INT}, [](TProjekt& o, CallContext& ctx) {
        const int32_t index = ctx.ArgAsInt(1);
        CheckIndex(index, o.ToDoItems.Count());
        ctx.ReturnObject(o.ToDoItems.GetItem(index));
    });
    // The version record while it lives; otherwise an empty value, not an empty object.
    b.AddReadOnlyProperty("VMInfo", ZNST_DISP, [](TProjekt& o, CallContext& ctx) {
        if (const TZNAO* record = o.Version.Get()) {
            ctx.ReturnObject(record);
        }
    });
    b.AddFunction("AddDictType", {}, [](TProjekt& o, CallContext& ctx) {
        TDict_item* item = o.DictTypes.AddNew();
        MarkChanged(o);
        ctx.ReturnObject(item);
    });
    // Names and texts as the model's database writes them into SQL, as the generator's SQLNAME,
    // SQLSTOREDNAME, SQLTEXT, SQLCOMMENT and SQLTYPENAME do.
    using Kind = SqlNames::Kind;
    AddSqlMember(b, "SqlName", [](const SqlNames& r, const std::string& t) { return r.Name(t); });
    AddSqlMember(b, "SqlStoredName", [](const SqlNames& r, const std::string& t) { return r.StoredName(t); });
    AddSqlMember(b, "SqlText", [](const SqlNames& r, const std::string& t) { return r.Text(t); });
    // A constraint's name as the generation makes it of a text.
    b.AddFunction("MakeConstraintName", {ZNST_STRING}, [](TProjekt& o, CallContext& ctx) {
        std::string name;
        DefinitionOf(o).MakeConstraintName(ctx.ArgAsString(1), name);
        ctx.ReturnString(name);
    });
    // Whether an SQL text (a check) names a table other than the one given, a view, a routine or a
    // text object of the model: a script makes it after those (ModelObjectNames).
    b.AddFunction("NamesLaterObjects", {ZNST_STRING, ZNST_STRING}, [](TProjekt& o, CallContext& ctx) {
        ctx.ReturnBool(ModelObjectNames(o, DefinitionLexicon(o.TypeSet())).NamedIn(ctx.ArgAsString(1), ctx.ArgAsString(2)));
    });
    // An SQL text that a statement goes on after, as the generator's SQLCLAUSE gives it.
    b.AddFunction("SqlClause", {ZNST_STRING}, [](TProjekt& o, CallContext& ctx) {
        ctx.ReturnString(WithCommentEnded(TrimBlanks(ctx.ArgText(1)), DefinitionLexicon(o.TypeSet())));
    });
    b.AddFunction("SqlComment", {ZNST_STRING},
                  [](TProjekt&, CallContext& ctx) { ctx.ReturnString(SqlNames::Comment(ctx.ArgAsString(1))); });
    // The statements of an SQL text as the model's database reads it (SqlStatements: split at the
    // semicolons outside literals, names and comments, blanks around each dropped), joined by the separator.
    b.AddFunction("SqlStatements", {ZNST_STRING, ZNST_STRING}, [](TProjekt& o, CallContext& ctx) {
        const std::string& text = ctx.ArgText(1);
        const std::string& separator = ctx.ArgText(2);
        std::string joined;
        for (const std::string_view statement : SqlStatements(text, DefinitionLexicon(o.TypeSet()))) {
            if (!joined.empty()) {
                joined += separator;
            }
            joined += statement;
        }
        ctx.ReturnString(joined);
    });
    // A name that may name its owner first ("sales.customer"), as SQLQUALIFIEDNAME and SQLOWNER.
    AddSqlMember(b, "SqlQualifiedName", [](const SqlNames& r, const std::string& t) { return SqlQualifiedName(r, t); });
    b.AddFunction("SqlOwner", {ZNST_STRING}, [](TProjekt& o, CallContext& ctx) {
        ctx.ReturnString(SqlOwnerOf(*DefinitionOf(o).SqlNameRules(), ctx.ArgAsString(1)));
    });
    // The name of a type (a domain), which meets the words the database keeps for types as well.
    AddSqlMember(b, "SqlTypeName", [](const SqlNames& r, const std::string& t) { return r.Name(t, Kind::Type); });
    AddSqlMember(b, "SqlStoredTypeName",
                 [](const SqlNames& r, const std::string& t) { return r.StoredName(t, Kind::Type); });
    AddSqlMember(b, "SqlQualifiedTypeName",
                 [](const SqlNames& r, const std::string& t) { return SqlQualifiedName(r, t, Kind::Type); });
    // Whether two names (of types) name one object once a script made them (SameSqlName): a new name
    // that the database stores as the old one is no rename.
    for (const auto& [member, kind] :
         {std::pair{"SqlSameName", Kind::Object}, std::pair{"SqlSameTypeName", Kind::Type}}) {
        b.AddFunction(member, {ZNST_STRING, ZNST_STRING}, [kind = kind](TProjekt& o, CallContext& ctx) {
            ctx.ReturnBool(SameSqlName(*DefinitionOf(o).SqlNameRules(), ctx.ArgAsString(1), ctx.ArgAsString(2), kind));
        });
    }
    // Whether two SQL texts (column lists, checks, defaults, types) read the same once their names are
    // stored (SameSqlText).
    b.AddFunction("SqlSameText", {ZNST_STRING, ZNST_STRING}, [](TProjekt& o, CallContext& ctx) {
        ctx.ReturnBool(SameSqlText(*DefinitionOf(o).SqlNameRules(), ctx.ArgText(1), ctx.ArgText(2)));
    });
    // The name a view's, procedure's or trigger's text makes (SqlCreatedName), given the text, the
    // object's NAME and its TYPE (0 trigger, 1 procedure, 2 view).
    b.AddFunction("SqlCreatedName", {ZNST_STRING, ZNST_STRING, ZNST_INT}, [](TProjekt& o, CallContext& ctx) {
        const CreatedKind kind = CreatedKindOf(static_cast<uint8_t>(ctx.ArgAsInt(3)));
        ctx.ReturnString(SqlCreatedName(ctx.ArgText(1), ctx.ArgAsString(2), kind, DefinitionLexicon(o.TypeSet())));
    });
    // Whether the database keeps a primary key's constraint name (the variable lConstraintPkSupp):
    // one that names every key itself has no name of it to compare or change.
    b.AddReadOnlyProperty("ConstraintPkSupp", ZNST_BOOL,
                          [](TProjekt& o, CallContext& ctx) { ctx.ReturnBool(o.GetConstraintPkSupp()); });
    // Whether the database takes code objects of a kind (0 trigger, 1 procedure, 2 view), which the
    // create script writes only then.
    b.AddFunction("TakesCode", {ZNST_INT},
                  [](TProjekt& o, CallContext& ctx) { ctx.ReturnBool(o.TakesCode(ctx.ArgAsInt(1))); });
    // An SQL text with its own line breaks written as the separator (WithSqlLineEnds): a break inside
    // a literal, a delimited name or a dollar-quoted body stays the value's own.
    b.AddFunction("SqlLineEnds", {ZNST_STRING, ZNST_STRING}, [](TProjekt& o, CallContext& ctx) {
        ctx.ReturnString(WithSqlLineEnds(ctx.ArgText(1), DefinitionLexicon(o.TypeSet()), ctx.ArgText(2)));
    });
}

const MemberTable& TProjekt::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TProjekt>(&TZNAO::ClassMembers(), [](MemberTableBuilder<TProjekt>& b) {
            AddCollectionMembers(b);
            AddLookupMembers(b);
            AddModelMembers(b);
        });
    return table;
}

}  // namespace zentaro
