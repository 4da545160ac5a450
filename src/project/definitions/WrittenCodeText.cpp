/*
 * Puts names into the text of a trigger, procedure or view: the object's kind picks the
 * placeholder, and CodeNameInText writes each name by the SQL rules or leaves it raw when they
 * refuse it.
 */
#include "project/definitions/WrittenCodeText.h"

#include "model/common/Text.h"
#include "model/objects/TTrigger.h"
#include "project/definitions/SqlQualifiedNames.h"

namespace zentaro {

std::string CodeNameInText(const SqlNames& rules, const std::string& name, bool qualified) {
    try {
        return qualified ? SqlQualifiedName(rules, name) : rules.Name(name);
    } catch (const ESqlName&) {
        return name;
    }
}

std::string WrittenCodeText(const TTrigger& code, const SqlNames& rules, const std::string* tableName) {
    const char* placeholder = code.TYPE == TTrigger::kView        ? "%VIEWNAME%"
                              : code.TYPE == TTrigger::kProcedure ? "%PROCEDURENAME%"
                                                                  : "%TRIGGERNAME%";
    std::string text = code.SourceNamed(placeholder, CodeNameInText(rules, code.NAME, code.TYPE != TTrigger::kTrigger));
    // Without a tableName the %tablename% placeholder stays in the text, as it does for procedures
    // and views.
    if (tableName != nullptr && code.TYPE == TTrigger::kTrigger) {
        text = ReplaceTextAll(text, "%tablename%", CodeNameInText(rules, *tableName, true));
    }
    return text;
}

}  // namespace zentaro
