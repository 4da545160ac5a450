/*
 * Adds text and SQL functions to the built-in ones of the template calculator. GeneratorFunctions
 * gives the table that ties each name to a code and an argument count; ApplyGeneratorFunction
 * carries out a code by popping the arguments from the stack and pushing one result. The two meet
 * only through the codes, so a new function needs a constant, a registration and a case.
 */
#include "generator/engine/GeneratorFunctions.h"

#include <string>

#include "generator/calc/TZasobnik.h"
#include "model/common/SqlTextParts.h"
#include "model/common/Text.h"
#include "project/definitions/SqlNames.h"
#include "project/definitions/SqlQualifiedNames.h"

namespace zentaro {

namespace {

// The codes count up from the first one meant for host functions and must stay distinct, since the
// switch below tells the functions apart by nothing else.
constexpr uint16_t kReplace = kFirstHostFunctionCode;
constexpr uint16_t kSqlName = kFirstHostFunctionCode + 1;
constexpr uint16_t kSqlStoredName = kFirstHostFunctionCode + 2;
constexpr uint16_t kSqlText = kFirstHostFunctionCode + 3;
constexpr uint16_t kSqlComment = kFirstHostFunctionCode + 4;
constexpr uint16_t kSqlTypeName = kFirstHostFunctionCode + 5;
constexpr uint16_t kSqlQualifiedName = kFirstHostFunctionCode + 6;
constexpr uint16_t kSqlOwner = kFirstHostFunctionCode + 7;
constexpr uint16_t kSqlQualifiedTypeName = kFirstHostFunctionCode + 8;
constexpr uint16_t kSqlClause = kFirstHostFunctionCode + 9;
constexpr uint16_t kSqlTerminated = kFirstHostFunctionCode + 10;

std::string ReplaceAll(const std::string& text, const std::string& old, const std::string& replacement) {
    // An empty search text is found at every position without moving on, so the loop would never
    // end.
    if (old.empty()) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    // Matches do not overlap, and inserted text is not searched again: replacing "aa" by "b" in
    // "aaa" gives "ba".
    for (size_t at = text.find(old); at != std::string::npos; at = text.find(old, from)) {
        out.append(text, from, at - from).append(replacement);
        from = at + old.size();
    }
    return out.append(text, from);
}

}  // namespace

const CalcFunctionTable& GeneratorFunctions() {
    // Built on the first call and shared afterwards; the language makes this initialization run
    // once even with several threads.
    static const CalcFunctionTable table = [] {
        CalcFunctionTable t = CalcFunctionTable::WithBuiltins();
        t.Register("REPLACE", kReplace, false, 3);
        t.Register("SQLNAME", kSqlName, false, 1);
        t.Register("SQLSTOREDNAME", kSqlStoredName, false, 1);
        t.Register("SQLTEXT", kSqlText, false, 1);
        t.Register("SQLCOMMENT", kSqlComment, false, 1);
        t.Register("SQLTYPENAME", kSqlTypeName, false, 1);
        t.Register("SQLQUALIFIEDNAME", kSqlQualifiedName, false, 1);
        t.Register("SQLOWNER", kSqlOwner, false, 1);
        t.Register("SQLQUALIFIEDTYPENAME", kSqlQualifiedTypeName, false, 1);
        t.Register("SQLCLAUSE", kSqlClause, false, 1);
        t.Register("SQLTERMINATED", kSqlTerminated, false, 1);
        return t;
    }();
    return table;
}

void ApplyGeneratorFunction(uint16_t code, TZasobnik& stack, const SqlNames& names) {
    switch (code) {
        case kReplace: {
            // The last argument lies on top, so they are popped in reverse: replacement, old text,
            // then the text itself.
            const std::string replacement = stack.PopString();
            const std::string old = stack.PopString();
            stack.PushString(ReplaceAll(stack.PopString(), old, replacement));
            break;
        }
        case kSqlName:
            stack.PushString(names.Name(stack.PopString()));
            break;
        case kSqlTypeName:
            stack.PushString(names.Name(stack.PopString(), SqlNames::Kind::Type));
            break;
        case kSqlStoredName:
            stack.PushString(names.StoredName(stack.PopString()));
            break;
        case kSqlText:
            stack.PushString(names.Text(stack.PopString()));
            break;
        case kSqlComment:
            stack.PushString(SqlNames::Comment(stack.PopString()));
            break;
        case kSqlQualifiedName:
            stack.PushString(SqlQualifiedName(names, stack.PopString()));
            break;
        case kSqlQualifiedTypeName:
            stack.PushString(SqlQualifiedName(names, stack.PopString(), SqlNames::Kind::Type));
            break;
        case kSqlOwner:
            stack.PushString(SqlOwnerOf(names, stack.PopString()));
            break;
        // Trimming has to come first, because done afterwards it could remove the line break that
        // ends the comment.
        case kSqlClause:
            // Blanks around it dropped; a line comment it ends in keeps its line break.
            stack.PushString(WithCommentEnded(TrimBlanks(stack.PopString()), SqlNames::LexiconOf(names.GetStyle())));
            break;
        // The only function here that pushes a truth value instead of text.
        case kSqlTerminated:
            stack.PushBool(EndsItsStatement(stack.PopString(), SqlNames::LexiconOf(names.GetStyle())));
            break;
        // An unknown code leaves the stack as it was.
        default:
            break;
    }
}

}  // namespace zentaro
