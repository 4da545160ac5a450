/*
 * Turns the names used in expressions into codes. Two constant lists feed Register, which stores
 * each entry in one vector and indexes it by a shortened, upper-cased key in either the function
 * map or the macro map. Lookups build their key the same way, so ASCII case and spelling beyond
 * the fifteenth character make no difference. The table from Builtin is shared and read-only,
 * while WithBuiltins gives a caller a table of its own to extend.
 */
#include "generator/calc/CalcFunctionTable.h"

#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

struct Row {
    const char* name;
    uint16_t code;
    uint8_t argCount;
};

// The codes repeat the values of CalcCode by hand and nothing here checks that they agree, so a
// change to one list has to be made in the other too.
constexpr Row kFunctions[] = {
    {"ROUND", 1, 2},      {"TRUNC", 2, 2},         {"ROUNDUP", 3, 2},  {"RND", 4, 0},     {"RAND", 5, 1},
    {"MIN", 6, 2},        {"MAX", 7, 2},           {"SQR", 8, 1},      {"SQRT", 9, 1},    {"EXP", 10, 1},
    {"DPH", 11, 2},       {"RDPH", 12, 2},         {"DIV", 13, 2},     {"MOD", 14, 2},    {"SIN", 15, 1},
    {"COS", 16, 1},       {"TAN", 17, 1},          {"COTAN", 18, 1},   {"ARCSIN", 19, 1}, {"ARCCOS", 20, 1},
    {"ARCTAN", 21, 1},    {"ARCCOTAN", 22, 1},     {"ABS", 23, 1},     {"INT", 24, 1},    {"FAKT", 25, 1},
    {"PI", 26, 0},        {"LN", 27, 1},           {"UPPER", 100, 1},  {"LOWER", 101, 1}, {"COPY", 102, 3},
    {"DELETE", 103, 3},   {"INSERT", 104, 3},      {"LENGTH", 105, 1}, {"POS", 106, 2},   {"INTTOSTR", 107, 1},
    {"STRTOINT", 108, 1}, {"SHOWMESSAGE", 109, 1}, {"SP", 110, 1},     {"EMPTY", 111, 1}, {"YESNO", 112, 1},
    {"TRIM", 113, 1},     {"IF", 301, 3},          {"TRUE", 302, 0},   {"FALSE", 303, 0},
};

// The generator's macros; names beyond 15 characters keep their first 15 (PERMISSPROCEDUR twice).
constexpr Row kMacros[] = {
    {"FORCOL", 400, 5},
    {"FORPKCOL", 401, 5},
    {"FORINDEX", 402, 5},
    {"FORINDEXCOL", 403, 5},
    {"FORTABLE", 404, 5},
    {"FORCHILD", 405, 5},
    {"FORPARENT", 406, 5},
    {"FORRELPK", 407, 5},
    {"FORPFKCOL", 408, 5},
    {"FORDICT", 409, 5},
    {"EVALCHECK2", 410, 1},
    {"SETFLAG", 411, 1},
    {"FORTRIGGER", 412, 5},
    {"FORPROCEDURE", 413, 5},
    {"FORVIEW", 414, 5},
    {"FORALTERKEY", 415, 5},
    {"IFF", 416, 3},
    {"FORTRIGGERR", 417, 5},
    {"FORPROCEDURER", 418, 5},
    {"FORVIEWR", 419, 5},
    {"FORROLE", 420, 5},
    {"FORUSER", 421, 5},
    {"PERMISSTABLEROLE", 422, 1},
    {"PERMISSTABLEUSER", 423, 1},
    {"PERMISSPROCEDUREROLE", 424, 1},
    {"PERMISSPROCEDUREUSER", 425, 1},
    {"PERMISSVIEWROLE", 426, 1},
    {"PERMISSVIEWUSER", 427, 1},
    {"USERROLEUSER", 428, 1},
    {"FORTABLER", 439, 1},
    {"FORALTERKEYCOL", 440, 1},
    {"FORTEXTOBJECT", 441, 5},
    {"MACRO", 450, 1},
    {"MACRO2", 451, 1},
    {"TEMPLATE", 460, 1},
    {"TEMPLATE2", 470, 1},
    {"VARIABLE", 480, 1},
    {"TEMPLATETOFILE", 490, 2},
    {"INCLUDEFROMFILE", 500, 1},
    {"TEMPLATEFROMFILE", 510, 2},
    {"JSCRIPT", 520, 1},
    {"VBSCRIPT", 521, 1},
    {"SCRIPT", 522, 1},
    {"SCRIPTLANG", 523, 2},
    {"SCRIPTPROC", 524, 2},
    {"FORTABLETRIGGER", 525, 5},
    {"KEEPTEXT", 530, 2},
};

}  // namespace

const CalcFunctionTable& CalcFunctionTable::Builtin() {
    // Built on the first call and kept until the program ends, so its address is stable;
    // CalcProgramCache compares that address to tell tables apart.
    static const CalcFunctionTable table = WithBuiltins();
    return table;
}

CalcFunctionTable CalcFunctionTable::WithBuiltins() {
    CalcFunctionTable table;
    for (const Row& row : kFunctions) {
        table.Register(row.name, row.code, false, row.argCount);
    }
    for (const Row& row : kMacros) {
        table.Register(row.name, row.code, true, row.argCount);
    }
    return table;
}

std::string CalcFunctionTable::Key(std::string_view name) {
    // Registration and lookup have to share this shortening, or a name such as TEMPLATEFROMFILE,
    // stored as TEMPLATEFROMFIL, would not be found.
    return cp1250::UpperAscii(name.substr(0, kCalcNameLength));
}

void CalcFunctionTable::Register(std::string_view name, uint16_t code, bool isMacro, uint8_t argCount) {
    // The entry goes in first because its position is what the map stores. A position survives
    // growth of the vector, whereas a pointer handed out by the Find methods may not survive a
    // later Register. When the key is taken, emplace leaves the map alone: PERMISSPROCEDUR stays
    // at code 424, and the entry with 425 is reachable only through Entries().
    entries_.push_back({std::string(name.substr(0, kCalcNameLength)), code, argCount, isMacro});
    (isMacro ? macros_ : functions_).emplace(Key(name), entries_.size() - 1);
}

const CalcFunction* CalcFunctionTable::FindFunction(std::string_view name) const {
    const auto it = functions_.find(Key(name));
    return it == functions_.end() ? nullptr : &entries_[it->second];
}

const CalcFunction* CalcFunctionTable::FindMacro(std::string_view name) const {
    const auto it = macros_.find(Key(name));
    return it == macros_.end() ? nullptr : &entries_[it->second];
}

}  // namespace zentaro
