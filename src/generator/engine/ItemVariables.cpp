/*
 * Each setter makes one object current in the context and puts its names, text or flags into the
 * values that the template variables are read from. The texts of triggers, procedures and views
 * come from WrittenCodeText, a text object's from its joined lines, and all four then pass through
 * CodeText. Trigger, procedure and view setters also write the one shared context.textItemId, so
 * the last of them to run decides it. Permission flags are plain values with no current object
 * behind them.
 */
#include "generator/engine/TemplateVariables.h"
#include "model/common/SqlLineBreaks.h"
#include "model/objects/CodeCreatedName.h"
#include "model/objects/TUserPermiss.h"
#include "project/definitions/SqlNames.h"
#include "project/definitions/WrittenCodeText.h"
#include "project/projekt/TProjekt.h"

// The values of the objects the other FOR macros make current: text objects, roles and users.
namespace zentaro {

namespace {

// The name a code object's text makes, read as the model's database reads its scripts.
std::string MadeName(TemplateVariables& variables, const TTrigger& code) {
    return CreatedNameOf(code, SqlNames::LexiconOf(variables.SqlNameRules().GetStyle()));
}

// A code object's text as the output takes it.
std::string CodeText(const TemplateVariables& variables, std::string text) {
    // Line breaks are marked when the variables ask for it; otherwise the text goes on unchanged.
    return variables.markHeldLineBreaks ? MarkHeldLineBreaks(text) : text;
}

}  // namespace

// With withTableName, the code is written using values.TABLENAME as it stands now. This setter
// does not fill it, so the trigger's table must have been set before the call.
void TemplateVariables::SetTriggerVariables(TTrigger& trigger, bool withTableName) {
    context.trigger.Set(&trigger);
    context.textItemId = trigger.ID;
    values.TRIGGERNAME = trigger.NAME;
    // TRIGGERNAME is the name held in the model, this one is read out of the code itself, so the
    // two can differ.
    values.TRIGGERCREATEDNAME = MadeName(*this, trigger);
    values.TRIGGER =
        CodeText(*this, WrittenCodeText(trigger, SqlNameRules(), withTableName ? &values.TABLENAME : nullptr));
}

void TemplateVariables::SetProcedureVariables(TTrigger& procedure) {
    context.procedure.Set(&procedure);
    context.textItemId = procedure.ID;
    values.PROCEDURENAME = procedure.NAME;
    values.PROCEDURECREATEDNAME = MadeName(*this, procedure);
    values.PROCEDURE = CodeText(*this, WrittenCodeText(procedure, SqlNameRules(), nullptr));
}

void TemplateVariables::SetViewVariables(TTrigger& view) {
    context.view.Set(&view);
    context.textItemId = view.ID;
    values.VIEWNAME = view.NAME;
    values.VIEWCREATEDNAME = MadeName(*this, view);
    values.VIEW = CodeText(*this, WrittenCodeText(view, SqlNameRules(), nullptr));
}

// Leaves context.textItemId alone: it goes on naming the last trigger, procedure or view. The
// source is joined as it is, without WrittenCodeText, and no created name is read from it.
void TemplateVariables::SetTextObjectVariables(TTextObject& textObject) {
    context.textObject.Set(&textObject);
    values.TEXTOBJECTNAME = textObject.NAME;
    values.TEXTOBJECT = CodeText(*this, JoinLines(textObject.SOURCE));
}

void TemplateVariables::SetRoleVariables(TUserRole& role) {
    context.role.Set(&role);
    values.ROLENAME = role.USERROLENAME;
    // SetUserVariables writes USERORROLENAME too, so a template that handles both kinds can use
    // one variable; it holds whichever was set last.
    values.USERORROLENAME = role.USERROLENAME;
    values.LROLE = role.GENERATE;
}

void TemplateVariables::SetUserVariables(TUser& user) {
    context.user.Set(&user);
    values.USERNAME = user.USERNAME;
    values.USERORROLENAME = user.USERNAME;
    values.LUSER = user.GENERATE;
}

// All six flags are overwritten together, so none is left over from the permission set before.
void TemplateVariables::SetPermissionFlags(const TUserPermiss& permission) {
    values.LPERMISSSELECT = permission.SELECT;
    values.LPERMISSINSERT = permission.INSERT;
    values.LPERMISSUPDATE = permission.UPDATE;
    values.LPERMISSDELETE = permission.DELETE;
    values.LPERMISSEXEC = permission.EXECUTE;
    values.LPERMISSDRI = permission.DRI;
}

}  // namespace zentaro
