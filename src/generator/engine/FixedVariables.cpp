#include "generator/engine/FixedVariables.h"

#include <string_view>
#include <unordered_map>

#include "generator/calc/TZasobnik.h"
#include "generator/engine/TemplateVariables.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

// The 234 fixed names of the template language, each with what it pushes.
namespace zentaro {

namespace {

using Push = void (*)(TemplateVariables&, TZasobnik&);
using R = ReferentialCase;
using V = GenerationValues;
using O = GenerationOptions;
using C = GenerationContext;

template <std::string V::*field>
void Text(TemplateVariables& v, TZasobnik& s) {
    s.PushString(v.values.*field);
}

template <bool V::*field>
void Flag(TemplateVariables& v, TZasobnik& s) {
    s.PushBool(v.values.*field);
}

// A value of the current table or column that is made when first read.
void PushValue(TZasobnik& s, const std::string& text) {
    s.PushString(text);
}

void PushValue(TZasobnik& s, bool flag) {
    s.PushBool(flag);
}

template <void (TemplateVariables::*complete)(), auto field>
void Completed(TemplateVariables& v, TZasobnik& s) {
    (v.*complete)();
    PushValue(s, v.values.*field);
}

template <auto field>
constexpr Push ColumnValue = Completed<&TemplateVariables::CompleteColumnValues, field>;

template <auto field>
constexpr Push ColumnCheckValue = Completed<&TemplateVariables::CompleteColumnCheck, field>;

template <auto field>
constexpr Push TableValue = Completed<&TemplateVariables::CompleteTableValues, field>;

template <bool O::*field>
void Option(TemplateVariables& v, TZasobnik& s) {
    s.PushBool(v.options.*field);
}

template <auto C::*slot>
void Object(TemplateVariables& v, TZasobnik& s) {
    const auto* object = (v.context.*slot).Get();
    s.PushObject(object != nullptr ? object->GetDispatch() : DispatchHandle());
}

template <char c>
void Character(TemplateVariables&, TZasobnik& s) {
    s.PushString(std::string(1, c));
}

template <int flag>
void UserFlag(TemplateVariables& v, TZasobnik& s) {
    s.PushBool(v.UserFlags[flag - 1]);
}

// The relationship's action of that group (0 parent update, 1 parent delete, 2 child insert,
// 3 child update) has that code.
template <int group, int code>
void Action(TemplateVariables& v, TZasobnik& s) {
    s.PushBool(v.values.actions[group] == code);
}

template <R c>
void Declarative(TemplateVariables& v, TZasobnik& s) {
    s.PushBool(v.values.referential.declarative[static_cast<int>(c)]);
}

bool AnyOf(const ReferentialFlags& flags, R first, R last) {
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) {
        if (flags[i]) {
            return true;
        }
    }
    return false;
}

template <R first, R last>
void AnyDeclarative(TemplateVariables& v, TZasobnik& s) {
    s.PushBool(AnyOf(v.values.referential.declarative, first, last));
}

template <R c>
void TableCase(TemplateVariables& v, TZasobnik& s) {
    v.CompleteTableValues();
    s.PushBool(v.values.tableCases[static_cast<int>(c)]);
}

template <R first, R last>
void AnyTableCase(TemplateVariables& v, TZasobnik& s) {
    v.CompleteTableValues();
    s.PushBool(AnyOf(v.values.tableCases, first, last));
}

// A case of the table that one of its relationships generates by trigger.
template <R first, R last>
void TableTrigger(TemplateVariables& v, TZasobnik& s) {
    v.CompleteTableValues();
    ReferentialFlags both{};
    for (int i = 0; i < kReferentialCaseCount; ++i) {
        both[i] = v.values.tableCases[i] && v.values.tableTriggerMarks[i];
    }
    s.PushBool(AnyOf(both, first, last));
}

std::string NowText(TemplateVariables& v, bool date, bool time) {
    const double now = v.Model().GetClock().Now();
    const DateFormatter& formatter = v.Model().GetDateFormatter();
    std::string text = date ? formatter.ShortDate(now) : std::string();
    if (time) {
        text += (date ? " " : "") + formatter.LongTime(now);
    }
    return text;
}

const std::unordered_map<std::string_view, Push>& Table() {
    static const std::unordered_map<std::string_view, Push> table = {
        // Escapes, dates, the one-shot generation's file, user flags.
        {"C1", Character<'@'>},
        {"C2", Character<'%'>},
        {"C3", Character<'{'>},
        {"C4", Character<'}'>},
        {"C5", Character<'"'>},
        {"C6", Character<'\''>},
        {"TR", Character<'\''>},
        {"DATE", [](TemplateVariables& v, TZasobnik& s) { s.PushString(NowText(v, true, false)); }},
        {"TIME", [](TemplateVariables& v, TZasobnik& s) { s.PushString(NowText(v, false, true)); }},
        {"NOW", [](TemplateVariables& v, TZasobnik& s) { s.PushString(NowText(v, true, true)); }},
        {"HTMLFILENAME", [](TemplateVariables& v, TZasobnik& s) { s.PushString(v.OutputFileName); }},
        {"HTMLDIRECTORY",
         [](TemplateVariables& v, TZasobnik& s) {
             const bool bare = v.OutputFolder.empty() || v.OutputFolder.back() == '/';
             s.PushString(bare ? v.OutputFolder : v.OutputFolder + "/");
         }},
        {"HTMLIMAGESDIRECTORY", [](TemplateVariables&, TZasobnik& s) { s.PushString({}); }},
        {"FLAG1", UserFlag<1>},
        {"FLAG2", UserFlag<2>},
        {"FLAG3", UserFlag<3>},

        // The model, read when used.
        {"PROJECTNAME", [](TemplateVariables& v, TZasobnik& s) { s.PushString(v.Model().TitleBlock.PROJECTNAME); }},
        {"MODELNAME", [](TemplateVariables& v, TZasobnik& s) { s.PushString(v.Model().TitleBlock.MODELNAME); }},
        {"AUTHORNAME", [](TemplateVariables& v, TZasobnik& s) { s.PushString(v.Model().TitleBlock.AUTHOR); }},
        {"VERSION", [](TemplateVariables& v, TZasobnik& s) { s.PushString(v.Model().TitleBlock.VERSION); }},
        {"COMPANY", [](TemplateVariables& v, TZasobnik& s) { s.PushString(v.Model().TitleBlock.COMPANY); }},
        {"CREATEDDATE",
         [](TemplateVariables& v, TZasobnik& s) {
             s.PushString(v.Model().GetDateFormatter().ShortDate(v.Model().TitleBlock.CREATED));
         }},
        {"MODIFIEDDATE",
         [](TemplateVariables& v, TZasobnik& s) {
             s.PushString(v.Model().GetDateFormatter().ShortDate(v.Model().TitleBlock.MODIFIED));
         }},
        {"DATABASETYPE",
         [](TemplateVariables& v, TZasobnik& s) {
             const ttyp_sady* definition = v.Model().TypeSet();
             s.PushString(definition != nullptr ? definition->NAME : std::string());
         }},
        {"BEFORESCRIPT", [](TemplateVariables& v, TZasobnik& s) { s.PushString(JoinLines(v.Model().SCRIPTBEFORE)); }},
        {"AFTERSCRIPT", [](TemplateVariables& v, TZasobnik& s) { s.PushString(JoinLines(v.Model().SCRIPTAFTER)); }},
        {"LINDEXEXIST", [](TemplateVariables& v, TZasobnik& s) { s.PushBool(v.Model().Indexes.Count() > 0); }},
        {"MODEL", [](TemplateVariables& v, TZasobnik& s) { s.PushObject(v.Model().GetDispatch()); }},

        // The job's options.
        {"LTABLEGENER", Option<&O::LTABLEGENER>},
        {"LDROPTABLEGENER", Option<&O::LDROPTABLEGENER>},
        {"LPKGENER", Option<&O::LPKGENER>},
        {"LINDEXGENER", Option<&O::LINDEXGENER>},
        {"LDROPINDEXGENER", Option<&O::LDROPINDEXGENER>},
        {"LREFINTEGGENER", Option<&O::LREFINTEGGENER>},
        {"LTRIGGERSGENER", Option<&O::LTRIGGERSGENER>},
        {"LDROPTRIGGERGENER", Option<&O::LDROPTRIGGERGENER>},
        {"LTRIGGERSUSERGENER", Option<&O::LTRIGGERSUSERGENER>},
        {"LDROPTRIGGERSLISTGENER", Option<&O::LDROPTRIGGERSLISTGENER>},
        {"LDOMAINGENER", Option<&O::LDOMAINGENER>},
        {"LDROPDOMAINGENER", Option<&O::LDROPDOMAINGENER>},
        {"LALTERKEYSGENER", Option<&O::LALTERKEYSGENER>},
        {"LPROCEDURESGENER", Option<&O::LPROCEDURESGENER>},
        {"LDROPPROCEDURESGENER", Option<&O::LDROPPROCEDURESGENER>},
        {"LVIEWSGENER", Option<&O::LVIEWSGENER>},
        {"LDROPVIEWSGENER", Option<&O::LDROPVIEWSGENER>},
        {"LROLEGENER", Option<&O::LROLEGENER>},
        {"LROLEPERMISSGENER", Option<&O::LROLEPERMISSGENER>},
        {"LUSERPERMISSGENER", Option<&O::LUSERPERMISSGENER>},
        {"LUSERTOROLEGENER", Option<&O::LUSERTOROLEGENER>},
        {"LBEFORESCRIPT", Option<&O::LBEFORESCRIPT>},
        {"LAFTERSCRIPT", Option<&O::LAFTERSCRIPT>},
        {"LPKASCONSTRAINT", Option<&O::LPKASCONSTRAINT>},
        {"LFKASCONSTRAINT", Option<&O::LFKASCONSTRAINT>},
        {"LENTITYOTHERS", Option<&O::LENTITYOTHERS>},
        {"LPARUPDRESTDEKL", Option<&O::LPARUPDRESTDEKL>},
        {"LPARUPDCASCDEKL", Option<&O::LPARUPDCASCDEKL>},
        {"LPARUPDSETNULLDEKL", Option<&O::LPARUPDSETNULLDEKL>},
        {"LPARUPDSETDEFAULTDEKL", Option<&O::LPARUPDSETDEFAULTDEKL>},
        {"LPARDELRESTDEKL", Option<&O::LPARDELRESTDEKL>},
        {"LPARDELCASCDEKL", Option<&O::LPARDELCASCDEKL>},
        {"LPARDELSETNULLDEKL", Option<&O::LPARDELSETNULLDEKL>},
        {"LPARDELSETDEFAULTDEKL", Option<&O::LPARDELSETDEFAULTDEKL>},
        {"LCHILDINSRESTDEKL", Option<&O::LCHILDINSRESTDEKL>},
        {"LCHILDUPDRESTDEKL", Option<&O::LCHILDUPDRESTDEKL>},
        {"LUPDDEKL", [](TemplateVariables& v, TZasobnik& s) { s.PushBool(v.options.AnyUpdateDeclarative()); }},
        {"LUPDTRIG", [](TemplateVariables& v, TZasobnik& s) { s.PushBool(v.options.AnyUpdateTrigger()); }},
        {"LDELTRIG", [](TemplateVariables& v, TZasobnik& s) { s.PushBool(v.options.AnyDeleteTrigger()); }},
        {"LINSTRIG", [](TemplateVariables& v, TZasobnik& s) { s.PushBool(v.options.InsertTrigger()); }},
        {"LDELDEKL", AnyDeclarative<R::ParDelRestrict, R::ParDelSetDefault>},

        // The current table.
        {"TABLENAME", Text<&V::TABLENAME>},
        {"ENTNAME", Text<&V::ENTNAME>},
        {"CONSTRAINTPKNAME", TableValue<&V::CONSTRAINTPKNAME>},
        {"USERTRIGGER", TableValue<&V::USERTRIGGER>},
        {"ENTITYOTHERS", TableValue<&V::USERTRIGGER>},
        {"OTHERSLATE", [](TemplateVariables& v, TZasobnik& s) { s.PushBool(v.OthersLate()); }},
        {"TABLESTORAGE", TableValue<&V::TABLESTORAGE>},
        {"ENTDESCRIPTION", TableValue<&V::ENTDESCRIPTION>},
        {"EXISTPK", TableValue<&V::EXISTPK>},
        {"LEXISTSPK", TableValue<&V::EXISTPK>},
        {"TABLE", Object<&C::table>},
        {"LENTPARUPDREST", TableCase<R::ParUpdRestrict>},
        {"LENTPARUPDCASC", TableCase<R::ParUpdCascade>},
        {"LENTPARUPDSETNULL", TableCase<R::ParUpdSetNull>},
        {"LENTPARUPDSETDEFAULT", TableCase<R::ParUpdSetDefault>},
        {"LENTPARDELREST", TableCase<R::ParDelRestrict>},
        {"LENTPARDELCASC", TableCase<R::ParDelCascade>},
        {"LENTPARDELSETNULL", TableCase<R::ParDelSetNull>},
        {"LENTPARDELSETDEFAULT", TableCase<R::ParDelSetDefault>},
        {"LENTCHILDUPDREST", TableCase<R::ChildUpdRestrict>},
        {"LENTCHILDINSREST", TableCase<R::ChildInsRestrict>},
        {"LENTPARUPD", AnyTableCase<R::ParUpdRestrict, R::ParUpdSetDefault>},
        {"LENTPARDEL", AnyTableCase<R::ParDelRestrict, R::ParDelSetDefault>},
        {"LENTCHILDUPD", TableCase<R::ChildUpdRestrict>},
        {"LENTCHILDINS", TableCase<R::ChildInsRestrict>},
        {"LENTPARUPDTRIG", TableTrigger<R::ParUpdRestrict, R::ParUpdSetDefault>},
        {"LENTPARDELTRIG", TableTrigger<R::ParDelRestrict, R::ParDelSetDefault>},
        {"LENTCHILDUPDTRIG", TableTrigger<R::ChildUpdRestrict, R::ChildUpdRestrict>},
        {"LENTCHILDINSTRIG", TableTrigger<R::ChildInsRestrict, R::ChildInsRestrict>},

        // The current column and dictionary type.
        {"ATRNAME", Text<&V::ATRNAME>},
        {"ATTRNAME", Text<&V::ATRNAME>},
        {"COLNAME", Text<&V::COLNAME>},
        {"ATRDESCRIPTION", Text<&V::ATRDESCRIPTION>},
        {"ATTRDESCRIPTION", Text<&V::ATRDESCRIPTION>},
        {"ATRISDICT", Flag<&V::ATRISDICT>},
        {"ATTRISDICT", Flag<&V::ATRISDICT>},
        {"DICTNAME", Text<&V::DICTNAME>},
        {"TYPE",
         [](TemplateVariables& v, TZasobnik& s) {
             v.CompleteColumnValues();
             v.NoteTypeRead(false);
             s.PushString(v.values.TYPE);
         }},
        {"TYPSQL",
         [](TemplateVariables& v, TZasobnik& s) {
             v.CompleteColumnValues();
             v.NoteTypeRead(true);
             s.PushString(v.values.TYPSQL);
         }},
        {"LENGTH", ColumnValue<&V::LENGTH>},
        {"DECIMAL", ColumnValue<&V::DECIMAL>},
        {"USERDATATYPE", Text<&V::USERDATATYPE>},
        {"NOTNULL", Flag<&V::NOTNULL>},
        {"UNIQUEATR", Flag<&V::UNIQUEATR>},
        {"UNIQUEATTR", Flag<&V::UNIQUEATR>},
        {"OVERRIDECHECK", Flag<&V::OVERRIDECHECK>},
        {"OVERRIDEDEFAULT", Flag<&V::OVERRIDEDEFAULT>},
        {"CHECK", ColumnCheckValue<&V::CHECK>},
        {"CHECKVALUE", ColumnCheckValue<&V::CHECK>},
        {"CHECKEXIST", ColumnCheckValue<&V::CHECKEXIST>},
        {"CHECKLATE", [](TemplateVariables& v, TZasobnik& s) { s.PushBool(v.CheckLate()); }},
        {"DEFAULTVALUE", ColumnValue<&V::DEFAULTVALUE>},
        {"DEFAULT", ColumnValue<&V::DEFAULTVALUE>},
        {"DEFAULTEXIST", ColumnValue<&V::DEFAULTEXIST>},
        {"DEF", ColumnValue<&V::DEF>},
        {"DEFVALUE", ColumnValue<&V::DEF>},
        {"DEFEXIST", ColumnValue<&V::DEFEXIST>},
        {"DEF2VALUE", ColumnValue<&V::DEF2>},
        {"DEF2", ColumnValue<&V::DEF2>},
        {"DEF2EXIST", ColumnValue<&V::DEF2EXIST>},
        {"CONSTRAINT", ColumnValue<&V::CONSTRAINT>},
        {"CONSTRAINTCHECK", ColumnValue<&V::CONSTRAINT>},
        {"CONSTRAINTEXIST", ColumnValue<&V::CONSTRAINTEXIST>},
        {"CONSTRAINTDEFAULT", ColumnValue<&V::CONSTRAINTDEFAULT>},
        {"CONSTRAINTATRUNIQUE", ColumnValue<&V::CONSTRAINTATRUNIQUE>},
        {"EVALCHECK",
         [](TemplateVariables& v, TZasobnik& s) {
             v.CompleteColumnValues();
             const std::string column = v.SqlNameInText(v.values.COLNAME);
             s.PushString(ReplaceTextPairs(v.values.CHECK, {"%value%", column, "%colname%", column}));
         }},
        {"PKPARENTNAME", Text<&V::PKPARENTNAME>},
        {"PKCHILDNAME", Text<&V::PKCHILDNAME>},
        {"PKCHILDDEFAULTVALUE", Text<&V::PKCHILDDEFAULTVALUE>},
        {"COLUMN", Object<&C::column>},
        {"DICTTYPE", Object<&C::dictType>},
        {"DICTDESCRIPTION", Text<&V::DICTDESCRIPTION>},
        {"DEFDICT", Text<&V::DEFDICT>},
        {"DEF2DICT", Text<&V::DEF2DICT>},

        // Indexes and alternate keys.
        {"INDEXNAME", Text<&V::INDEXNAME>},
        {"INDEXEXPR", Text<&V::INDEXEXPR>},
        {"LINDEXEXPR", Flag<&V::LINDEXEXPR>},
        {"INDEXFILTER", Text<&V::INDEXFILTER>},
        {"INDEXFILTEREXIST", [](TemplateVariables& v, TZasobnik& s) { s.PushBool(!IsBlank(v.values.INDEXFILTER)); }},
        {"UNIQUE", Flag<&V::UNIQUE>},
        {"CLUSTERED", Flag<&V::CLUSTERED>},
        {"DESC", Flag<&V::DESC>},
        {"INDEXSTORAGE", Text<&V::INDEXSTORAGE>},
        {"INDEXCOLDESC", Flag<&V::INDEXCOLDESC>},
        {"INDEX", Object<&C::index>},
        {"INDEXCOL", Object<&C::indexColumn>},
        {"ALTERKEYNAME", Text<&V::ALTERKEYNAME>},
        {"ALTERKEYCONSTRAINTNAME", Text<&V::ALTERKEYCONSTRAINTNAME>},
        {"ALTERKEYKEYS", Text<&V::ALTERKEYKEYS>},
        {"ALTERKEYCOLDESC", Flag<&V::ALTERKEYCOLDESC>},
        {"ALTERKEY", Object<&C::alterKey>},
        {"ALTERKEYCOL", Object<&C::alterKeyColumn>},

        // The current relationship.
        {"RELNAME", Text<&V::RELNAME>},
        {"FRELNAME", Text<&V::FRELNAME>},
        {"RELDESCRIPTION", Text<&V::RELDESCRIPTION>},
        {"CARDINALITY", [](TemplateVariables& v, TZasobnik& s) { s.PushReal(v.values.CARDINALITY); }},
        {"PARENTTABLENAME", Text<&V::PARENTTABLENAME>},
        {"CHILDTABLENAME", Text<&V::CHILDTABLENAME>},
        {"PARENTKEYS", Text<&V::PARENTKEYS>},
        {"CHILDKEYS", Text<&V::CHILDKEYS>},
        {"ISPARENT", [](TemplateVariables& v, TZasobnik& s) { s.PushBool(v.context.isParent); }},
        {"ISCHILD", [](TemplateVariables& v, TZasobnik& s) { s.PushBool(v.context.isChild); }},
        {"PARUPDNONE", Action<0, 0>},
        {"PARUPDSETNULL", Action<0, 1>},
        {"PARUPDRESTRICT", Action<0, 2>},
        {"PARUPDCASCADE", Action<0, 3>},
        {"PARUPDSETDEFAULT", Action<0, 4>},
        {"PARDELNONE", Action<1, 0>},
        {"PARDELSETNULL", Action<1, 1>},
        {"PARDELRESTRICT", Action<1, 2>},
        {"PARDELCASCADE", Action<1, 3>},
        {"PARDELSETDEFAULT", Action<1, 4>},
        {"CHILDINSNONE", Action<2, 0>},
        {"CHILDINSSETNULL", Action<2, 1>},
        {"CHILDINSRESTRICT", Action<2, 2>},
        {"CHILDINSSETDEFAULT", Action<2, 4>},
        {"CHILDUPDNONE", Action<3, 0>},
        {"CHILDUPDSETNULL", Action<3, 1>},
        {"CHILDUPDRESTRICT", Action<3, 2>},
        {"CHILDUPDSETDEFAULT", Action<3, 4>},
        {"LRELPARNONE",
         [](TemplateVariables& v, TZasobnik& s) { s.PushBool(v.values.actions[0] == 0 && v.values.actions[1] == 0); }},
        {"LRELPARUPDRESTDEKL", Declarative<R::ParUpdRestrict>},
        {"LRELPARUPDCASCDEKL", Declarative<R::ParUpdCascade>},
        {"LRELPARUPDSETNULLDEKL", Declarative<R::ParUpdSetNull>},
        {"LRELPARUPDSETDEFAULTDEKL", Declarative<R::ParUpdSetDefault>},
        {"LRELPARDELRESTDEKL", Declarative<R::ParDelRestrict>},
        {"LRELPARDELCASCDEKL", Declarative<R::ParDelCascade>},
        {"LRELPARDELSETNULLDEKL", Declarative<R::ParDelSetNull>},
        {"LRELPARDELSETDEFAULTDEKL", Declarative<R::ParDelSetDefault>},
        {"LRELCHILDINSRESTDEKL", Declarative<R::ChildInsRestrict>},
        {"LRELCHILDUPDRESTDEKL", Declarative<R::ChildUpdRestrict>},
        {"LRELPARUPDDEKL", AnyDeclarative<R::ParUpdRestrict, R::ParUpdSetDefault>},
        {"LRELUPDDEKL", AnyDeclarative<R::ParUpdRestrict, R::ParUpdSetDefault>},
        {"LRELPARDELDEKL", AnyDeclarative<R::ParDelRestrict, R::ParDelSetDefault>},
        {"LRELDELDEKL", AnyDeclarative<R::ParDelRestrict, R::ParDelSetDefault>},
        {"LRELCHILDUPDDEKL", Declarative<R::ChildUpdRestrict>},
        {"LRELCHILDINSDEKL", Declarative<R::ChildInsRestrict>},
        {"LRELANYDEKL", AnyDeclarative<R::ParUpdRestrict, R::ChildUpdRestrict>},
        {"LRELUPDTRIG",
         [](TemplateVariables& v, TZasobnik& s) {
             const ReferentialFlags& t = v.values.referential.trigger;
             s.PushBool(AnyOf(t, R::ParUpdRestrict, R::ParUpdSetDefault) ||
                        t[static_cast<int>(R::ChildUpdRestrict)]);
         }},
        {"LRELDELTRIG",
         [](TemplateVariables& v, TZasobnik& s) {
             s.PushBool(AnyOf(v.values.referential.trigger, R::ParDelRestrict, R::ParDelSetDefault));
         }},
        {"LRELINSTRIG",
         [](TemplateVariables& v, TZasobnik& s) {
             s.PushBool(v.values.referential.trigger[static_cast<int>(R::ChildInsRestrict)]);
         }},
        {"PARENTTABLE", Object<&C::parentTable>},
        {"CHILDTABLE", Object<&C::childTable>},
        {"RELATION", Object<&C::relation>},

        // Triggers, procedures, views and text objects.
        {"TRIGGERNAME", Text<&V::TRIGGERNAME>},
        {"PROCEDURENAME", Text<&V::PROCEDURENAME>},
        {"VIEWNAME", Text<&V::VIEWNAME>},
        {"TRIGGERCREATEDNAME", Text<&V::TRIGGERCREATEDNAME>},
        {"PROCEDURECREATEDNAME", Text<&V::PROCEDURECREATEDNAME>},
        {"PROCEDUREINDEFAULT", [](TemplateVariables& v, TZasobnik& s) { s.PushBool(v.ProcedureInDefault()); }},
        {"VIEWCREATEDNAME", Text<&V::VIEWCREATEDNAME>},
        {"TRIGGER", Text<&V::TRIGGER>},
        {"PROCEDURE", Text<&V::PROCEDURE>},
        {"VIEW", Text<&V::VIEW>},
        {"TEXTOBJECTNAME", Text<&V::TEXTOBJECTNAME>},
        {"TEXTOBJECT", Text<&V::TEXTOBJECT>},
        {"ITRIGGER", Object<&C::trigger>},
        {"IPROCEDURE", Object<&C::procedure>},
        {"IVIEW", Object<&C::view>},

        // Roles, users and permissions.
        {"ROLENAME", Text<&V::ROLENAME>},
        {"USERNAME", Text<&V::USERNAME>},
        {"USERORROLENAME", Text<&V::USERORROLENAME>},
        {"LROLE", Flag<&V::LROLE>},
        {"LUSER", Flag<&V::LUSER>},
        {"LPERMISSSELECT", Flag<&V::LPERMISSSELECT>},
        {"LPERMISSINSERT", Flag<&V::LPERMISSINSERT>},
        {"LPERMISSUPDATE", Flag<&V::LPERMISSUPDATE>},
        {"LPERMISSDELETE", Flag<&V::LPERMISSDELETE>},
        {"LPERMISSEXEC", Flag<&V::LPERMISSEXEC>},
        {"LPERMISSDRI", Flag<&V::LPERMISSDRI>},
        {"LUSERROLEUSER", Flag<&V::LUSERROLEUSER>},
    };
    return table;
}

}  // namespace

namespace {

// push is nullptr for a user-defined variable.
struct VariableBinding : CalcPrepared {
    explicit VariableBinding(Push p) : push(p) {}
    Push push;
};

}  // namespace

std::shared_ptr<const CalcPrepared> BindVariable(const std::string& name) {
    const auto it = Table().find(name);
    if (it != Table().end()) {
        return std::make_shared<const VariableBinding>(it->second);
    }
    return name.find('.') == std::string::npos ? std::make_shared<const VariableBinding>(nullptr) : nullptr;
}

bool PushBoundVariable(const CalcPrepared& bound, const std::string& name, TemplateVariables& variables,
                       TZasobnik& stack) {
    const Push push = static_cast<const VariableBinding&>(bound).push;
    if (push == nullptr) {
        return variables.ResolveUserVariable(name, stack);
    }
    push(variables, stack);
    return true;
}

bool IsFixedVariable(const std::string& name) {
    return Table().contains(name);
}

bool PushFixedVariable(const std::string& name, TemplateVariables& variables, TZasobnik& stack) {
    const auto it = Table().find(name);
    if (it == Table().end()) {
        return false;
    }
    it->second(variables, stack);
    return true;
}

}  // namespace zentaro
