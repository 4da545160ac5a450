#include "versions/compare/StoredNames.h"

#include <algorithm>
#include <typeinfo>

#include "model/common/Cp1250.h"
#include "model/common/ShortenedName.h"
#include "model/common/SqlLetterCase.h"
#include "model/common/SqlTokens.h"
#include "model/common/Text.h"
#include "model/objects/CodeCreatedName.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TTyp.h"
#include "project/definitions/SqlQualifiedNames.h"
#include "project/definitions/WrittenCodeText.h"
#include "project/definitions/WrittenConstraintName.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"
#include "project/verify/WrittenNames.h"
#include "versions/compare/CodeHeadText.h"
#include "versions/compare/QuotesAlike.h"
#include "versions/compare/RoutineText.h"
#include "versions/compare/ViewColumnList.h"
#include "versions/compare/ViewQueryText.h"

namespace zentaro {

namespace {

SqlNames::Kind KindOf(const TBase& object) {
    return dynamic_cast<const TDict_item*>(&object) != nullptr ? SqlNames::Kind::Type : SqlNames::Kind::Object;
}

// A definition's variable of 0 or 1; absent, the default.
bool Flag(ttyp_sady& definition, const char* name, bool absent) {
    std::string value;
    if (!definition.UserVariables().TryGetString(name, value)) {
        return absent;
    }
    return TrimBlanks(value) != "0";
}

// The text with the name a sequence function takes first as the key of the sequence it names (key)
// and without its regclass cast (nextval('S'::regclass) as nextval('s')); as it stands where it
// holds none.
std::string WithSequenceKeys(std::string_view text, const SqlLexicon& lexicon,
                             const std::function<std::string(std::string_view)>& key) {
    std::vector<SqlPartAt> solid;  // the parts that are no gap
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& at) {
            if (!IsSqlGap(text, at)) {
                solid.push_back(at);
            }
        },
        lexicon);
    const auto is = [&](size_t i, std::string_view what) {
        return i < solid.size() && cp1250::SameTextAscii(text.substr(solid[i].from, solid[i].to - solid[i].from), what);
    };
    std::string result;
    size_t copied = 0;
    for (size_t i = 2; i < solid.size(); ++i) {
        const bool call = solid[i - 2].kind == SqlPart::Word &&
                          (is(i - 2, "nextval") || is(i - 2, "currval") || is(i - 2, "setval")) && is(i - 1, "(");
        const std::string_view literal = text.substr(solid[i].from, solid[i].to - solid[i].from);
        if (!call || solid[i].kind != SqlPart::Literal || !solid[i].closed || literal.front() != '\'') {
            continue;
        }
        result.append(text.substr(copied, solid[i].from - copied));
        result += '\'' +
                  ReplaceTextAll(key(ReplaceTextAll(literal.substr(1, literal.size() - 2), "''", "'")), "'", "''") +
                  '\'';
        copied = solid[i].to;
        if (is(i + 1, ":") && is(i + 2, ":") && is(i + 3, "regclass")) {
            copied = solid[i + 3].to;
        }
    }
    result.append(text.substr(copied));
    return result;
}

// Where the word CHECK stands outside literals, names and comments; npos where it does not.
size_t CheckWordAt(std::string_view text, const SqlLexicon& lexicon) {
    size_t at = std::string_view::npos;
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& part) {
            if (at == std::string_view::npos && part.kind == SqlPart::Word &&
                cp1250::SameTextAscii(text.substr(part.from, part.to - part.from), "check")) {
                at = part.from;
            }
        },
        lexicon);
    return at;
}

// The text inside the brackets that enclose it whole, as MariaDB's reader writes an expression
// default; as it stands otherwise.
std::string_view WithoutEnclosingBrackets(std::string_view text, const SqlLexicon& lexicon) {
    const std::string_view trimmed = TrimBlanksView(text);
    if (trimmed.size() < 2 || trimmed.front() != '(' || trimmed.back() != ')') {
        return text;
    }
    int depth = 0;
    bool enclosing = true;
    ForEachSqlPart(
        trimmed,
        [&](const SqlPartAt& at) {
            if (at.kind != SqlPart::Other) {
                return;
            }
            depth += trimmed[at.from] == '(' ? 1 : trimmed[at.from] == ')' ? -1 : 0;
            enclosing = enclosing && (depth > 0 || at.to == trimmed.size());
        },
        lexicon);
    return enclosing ? trimmed.substr(1, trimmed.size() - 2) : text;
}

bool AllDigits(std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number written bare, without its sign and exponent: the digits before the point and after it.
struct BareNumber {
    std::string_view whole;
    std::string_view fraction;
};

// The sign taken off the text (blanks trimmed) and the rest left for the caller.
bool TakeSign(std::string_view& text) {
    text = TrimBlanksView(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    return negative;
}

// Digits with at most one point and a digit on one side of it; nullopt for another text.
std::optional<BareNumber> SplitBareNumber(std::string_view text) {
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || !AllDigits(whole) || !AllDigits(fraction)) {
        return std::nullopt;
    }
    return BareNumber{whole, fraction};
}

// A plain number in one form: its digits without leading zeros and without trailing zeros of
// their fraction, an exponent (1e3, 2.5E-2) moved into the point, no sign for zero; nullopt for
// another text, and for an exponent beyond what a column's default holds.
std::optional<std::string> DecimalKey(std::string_view text) {
    const bool negative = TakeSign(text);
    const size_t e = text.find_first_of("eE");
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view power = text.substr(e + 1);
        const bool down = !power.empty() && power.front() == '-';
        if (!power.empty() && (power.front() == '-' || power.front() == '+')) {
            power.remove_prefix(1);
        }
        if (power.empty() || power.size() > 3 || !AllDigits(power)) {
            return std::nullopt;
        }
        exponent = std::stol(std::string(power)) * (down ? -1 : 1);
        text = text.substr(0, e);
    }
    const std::optional<BareNumber> number = SplitBareNumber(text);
    if (!number) {
        return std::nullopt;
    }
    // The digits and where the point stands among them.
    std::string all = std::string(number->whole) + std::string(number->fraction);
    long at = static_cast<long>(number->whole.size()) + exponent;
    if (at < 0) {
        all.insert(0, static_cast<size_t>(-at), '0');
        at = 0;
    } else if (at > static_cast<long>(all.size())) {
        all.append(static_cast<size_t>(at) - all.size(), '0');
    }
    std::string_view integral = std::string_view(all).substr(0, static_cast<size_t>(at));
    std::string_view decimals = std::string_view(all).substr(static_cast<size_t>(at));
    while (!integral.empty() && integral.front() == '0') {
        integral.remove_prefix(1);
    }
    while (!decimals.empty() && decimals.back() == '0') {
        decimals.remove_suffix(1);
    }
    std::string key =
        (integral.empty() ? "0" : std::string(integral)) + (decimals.empty() ? "" : ".") + std::string(decimals);
    return negative && key != "0" ? "-" + key : key;
}

// The text PostgreSQL and MariaDB make of a number written bare, as a text column's default: the
// digits without leading zeros (a fraction as written, .5 as 0.5), no sign for zero, none for "+";
// nullopt for another text and for an exponent, which each server writes its own way.
std::optional<std::string> TextOfNumber(std::string_view text) {
    const bool negative = TakeSign(text);
    const std::optional<BareNumber> bare = SplitBareNumber(text);
    if (!bare) {
        return std::nullopt;
    }
    std::string_view whole = bare->whole;
    while (whole.size() > 1 && whole.front() == '0') {
        whole.remove_prefix(1);
    }
    std::string number =
        (whole.empty() ? "0" : std::string(whole)) + (bare->fraction.empty() ? "" : ".") + std::string(bare->fraction);
    const bool zero = std::all_of(number.begin(), number.end(), [](char c) { return c == '0' || c == '.'; });
    return negative && !zero ? "-" + number : number;
}

// Whether a text column's default written as a bare number (number) is the other default (other) as
// the server gives it back: the text it makes of the number, bare, quoted, or on PostgreSQL quoted
// and cast to a number type ('-1'::integer).
bool SameTextOfNumber(std::string_view number, std::string_view other, bool postgres) {
    const std::optional<std::string> text = TextOfNumber(number);
    if (!text.has_value()) {
        return false;
    }
    other = TrimBlanksView(other);
    if (other == *text || other == "'" + *text + "'") {
        return true;
    }
    if (!postgres) {
        return false;
    }
    for (const char* cast : {"::integer", "::bigint", "::numeric"}) {
        if (other == "'" + *text + "'" + cast) {
            return true;
        }
    }
    return false;
}

// The number a column of numbers holds by a default (DecimalKey): written bare, in brackets, with
// blanks after its sign (PostgreSQL's "(+ 5)"), quoted (both servers make '1.5' a number) or, on
// PostgreSQL, quoted and cast to a number type ('-1'::integer); nullopt for another text.
std::optional<std::string> NumberHeld(std::string_view text, bool postgres, const SqlLexicon& lexicon) {
    std::string_view held = TrimBlanksView(WithoutEnclosingBrackets(text, lexicon));
    if (postgres) {
        for (const std::string_view cast :
             {"::integer", "::bigint", "::smallint", "::numeric", "::real", "::double precision"}) {
            if (held.size() > cast.size() && held.substr(held.size() - cast.size()) == cast) {
                held = TrimBlanksView(held.substr(0, held.size() - cast.size()));
                if (held.size() < 2 || held.front() != '\'' || held.back() != '\'') {
                    return std::nullopt;
                }
                break;
            }
        }
    }
    if (held.size() >= 2 && held.front() == '\'' && held.back() == '\'') {
        held = held.substr(1, held.size() - 2);
    }
    std::string number(held);
    if (!number.empty() && (number.front() == '-' || number.front() == '+')) {
        const size_t digits = number.find_first_not_of(" \t", 1);
        number.erase(1, (digits == std::string::npos ? number.size() : digits) - 1);
    }
    return DecimalKey(number);
}

}  // namespace

StoredNames::StoredNames(TProjekt& model) {
    if (ttyp_sady* definition = model.TypeSet()) {
        rules_ = definition->SqlNameRules();
        definition_ = definition;
        lexicon_ = DefinitionLexicon(definition);
        pkNamesKept_ = model.GetConstraintPkSupp();
        indexCommentsKept_ = Flag(*definition, "IndexComments", true);
        tableCommentsKept_ = Flag(*definition, "TableComments", true);
        columnCommentsKept_ = Flag(*definition, "ColumnComments", true);
        uniqueIndexIsConstraint_ = Flag(*definition, "UniqueIndexIsConstraint", false);
        defaultPkName_ = TrimBlanks(definition->UserVariables().GetString("DefaultPkName"));
        defaultCheckName_ = TrimBlanks(definition->UserVariables().GetString("DefaultCheckName"));
        defaultUniqueName_ = TrimBlanks(definition->UserVariables().GetString("DefaultUniqueName"));
        if (definition->GetLongNamesShortened() && definition->GetNameLengthInBytes()) {
            defaultNameBytes_ = static_cast<size_t>(std::max(definition->GetConstraintLength(), 0));
        }
        sequenceDefaults_ = SequenceDefaults::Read(definition->UserVariables().GetString("SequenceDefaults"),
                                                   definition->UserVariables().GetString("SequenceMaxima"));
        triggerDefaults_ = ReadTriggerDefaults(definition->UserVariables().GetString("TriggerDefaults"));
        // "serial integer bigserial bigint ...": a serial type, then its sequence's.
        const std::vector<SqlToken> serials = SqlTokens(definition->UserVariables().GetString("SerialTypes"));
        for (size_t i = 0; i + 1 < serials.size(); i += 2) {
            serialTypes_[cp1250::UpperCase(serials[i].text)] = serials[i + 1].text;
        }
        serialSequenceName_ = TrimBlanks(definition->UserVariables().GetString("SerialSequenceName"));
    }
}

const std::string& StoredNames::Key(std::string_view name, SqlNames::Kind kind) const {
    KeyMap& keys = keys_[kind == SqlNames::Kind::Type ? 1 : 0];
    if (const auto found = keys.find(name); found != keys.end()) {
        return found->second;
    }
    return keys.emplace(std::string(name), MadeKey(name, kind)).first->second;
}

std::string StoredNames::MadeKey(std::string_view name, SqlNames::Kind kind) const {
    if (rules_ != nullptr) {
        return StoredNameKey(*rules_, name, kind);
    }
    std::string key(TrimBlanksView(name));
    for (char& c : key) {
        c = static_cast<char>(cp1250::ToUpper(static_cast<unsigned char>(c)));
    }
    return key;
}

const std::string& StoredNames::PhysicalKey(const TBase& object) const {
    if (const auto* code = dynamic_cast<const TTrigger*>(&object)) {
        return CodeKey(*code);
    }
    return Key(object.GetPhysicalName(), KindOf(object));
}

bool StoredNames::SameCode(const std::vector<std::string>& a, const std::vector<std::string>& b) const {
    if (a == b) {
        return true;
    }
    const std::string aText = JoinLines(a);
    const std::string bText = JoinLines(b);
    const std::string_view aCode = WithoutClosingSemicolon(aText, lexicon_);
    const std::string_view bCode = WithoutClosingSemicolon(bText, lexicon_);
    // A database that rebuilds a statement's header (its name delimited, its clauses laid out on
    // lines of their own) keeps what the statement says.
    const auto same = [this](std::string_view x, std::string_view y) {
        return x == y || (rules_ != nullptr && SameSqlText(*rules_, x, y)) || SameStatements(x, y);
    };
    if (same(aCode, bCode)) {
        return true;
    }
    // Nor does it keep how the statement made the object, nor the trigger's clauses it assumes.
    const std::string aPlain = PlainCodeHead(aCode, triggerDefaults_, lexicon_);
    const std::string bPlain = PlainCodeHead(bCode, triggerDefaults_, lexicon_);
    return (aPlain != aCode || bPlain != bCode) && same(aPlain, bPlain);
}

bool StoredNames::SameStatements(std::string_view a, std::string_view b) const {
    bool routines = false;
    return SameStatementLists(SqlStatements(a, lexicon_), SqlStatements(b, lexicon_), routines) &&
           routines;  // else SameSqlText said it
}

bool StoredNames::SameStatement(std::string_view a, std::string_view b, bool& routine) const {
    const auto nameKey = [this](std::string_view name) { return Key(name); };
    const std::optional<std::string> aRoutine = RoutineKey(a, nameKey, lexicon_);
    const std::optional<std::string> bRoutine = RoutineKey(b, nameKey, lexicon_);
    routine = aRoutine.has_value();
    return aRoutine.has_value() || bRoutine.has_value() ? aRoutine == bRoutine : a == b || SameText(a, b);
}

bool StoredNames::SameStatementLists(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                                     bool& routines) const {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        bool routine = false;
        if (!SameStatement(a[i], b[i], routine)) {
            return false;
        }
        routines = routines || routine;
    }
    return true;
}

bool StoredNames::SameTextObjectCode(const std::vector<std::string>& a, const std::vector<std::string>& b) const {
    if (SameCode(a, b)) {
        return true;
    }
    if (!sequenceDefaults_.has_value()) {
        return false;  // a definition without them: as written
    }
    const std::optional<SequenceText> aSequence = ReadSequenceText(JoinLines(a), lexicon_);
    const std::optional<SequenceText> bSequence = ReadSequenceText(JoinLines(b), lexicon_);
    if (!aSequence.has_value() || !bSequence.has_value()) {
        return false;
    }
    const auto statements = [](const SequenceText& sequence) {
        std::vector<std::string> lines;
        for (const std::string& statement : sequence.rest) {
            lines.push_back(statement + ";");
        }
        return lines;
    };
    return Same(aSequence->name, bSequence->name) && sequenceDefaults_->SameOptions(*aSequence, *bSequence) &&
           SameCode(statements(*aSequence), statements(*bSequence)) && !RaisesValue(*aSequence, *bSequence);
}

namespace {

std::vector<std::string> WrittenLines(const TTrigger& code, const TProjekt& model, const SqlNames& rules) {
    const TEntita* table = code.ENTITYID > 0 ? model.Entities.FindById(code.ENTITYID) : nullptr;
    return {WrittenCodeText(code, rules, table != nullptr ? &table->TABLENAME : nullptr)};
}

}  // namespace

bool StoredNames::SameWrittenCode(const TTrigger& a, const TProjekt& aModel, const TTrigger& b,
                                  const TProjekt& bModel) const {
    if (SameCode(a.SOURCE, b.SOURCE)) {
        return true;  // most pairs: no placeholder, or the same ones of the same names
    }
    if (rules_ == nullptr) {
        return false;
    }
    std::vector<std::string> aLines = WrittenLines(a, aModel, *rules_);
    std::vector<std::string> bLines = WrittenLines(b, bModel, *rules_);
    if (SameCode(aLines, bLines)) {
        return true;
    }
    if (a.TYPE != TTrigger::kView || b.TYPE != TTrigger::kView) {
        return false;
    }
    // A database that lists a view's columns after its name, where its query names them alike.
    const auto sameName = [this](std::string_view x, std::string_view y) { return Same(x, y); };
    for (std::vector<std::string>* lines : {&aLines, &bLines}) {
        if (std::optional<std::string> shorter = WithoutImpliedColumnList(JoinLines(*lines), sameName, lexicon_)) {
            *lines = {std::move(*shorter)};
        }
    }
    if (SameCode(aLines, bLines)) {
        return true;
    }
    // A database that keeps a view's query as it rebuilds it from its parse; the others keep the
    // text as it was sent.
    const SqlNames::Style style = rules_->GetStyle();
    if (style != SqlNames::Style::PostgreSQL && style != SqlNames::Style::MySQL) {
        return false;
    }
    const ViewQueryDialect dialect =
        style == SqlNames::Style::PostgreSQL ? ViewQueryDialect::PostgreSQL : ViewQueryDialect::MySQL;
    const auto nameKey = [this](std::string_view name) { return Key(name); };
    const auto sameText = [this](std::string_view x, std::string_view y) { return SameText(x, y); };
    // A query over all of a table's columns ("*"), which the server lists, by the columns of its
    // own model's table.
    const auto columnsOf = [this](const TProjekt& model) {
        return [this, &model](std::string_view tableKey) {
            std::vector<std::string> columns;
            for (const TEntita* table : model.Entities.Items()) {
                if (Key(table->TABLENAME) == tableKey) {
                    for (const TAtribut* column : table->OwnAttributes) {
                        columns.push_back(Key(column->GetPhysicalName()));
                    }
                    break;
                }
            }
            return columns;
        };
    };
    return SameViewStatements(JoinLines(aLines), JoinLines(bLines), nameKey, dialect, sameText, lexicon_,
                              columnsOf(aModel), columnsOf(bModel));
}

bool StoredNames::SameExpression(std::string_view a, std::string_view b) const {
    const SqlNames::Style style = rules_ != nullptr ? rules_->GetStyle() : SqlNames::Style::None;
    if (style != SqlNames::Style::PostgreSQL && style != SqlNames::Style::MySQL) {
        return false;
    }
    const ViewQueryDialect dialect =
        style == SqlNames::Style::PostgreSQL ? ViewQueryDialect::PostgreSQL : ViewQueryDialect::MySQL;
    const auto nameKey = [this](std::string_view name) { return Key(name); };
    const std::optional<std::string> aKey = ExpressionKey(a, nameKey, dialect, lexicon_);
    return aKey.has_value() && aKey == ExpressionKey(b, nameKey, dialect, lexicon_);
}

bool StoredNames::SameTableOthers(const TEntita& a, const TEntita& b) const {
    if (a.USERTRIGGER == b.USERTRIGGER) {
        return true;
    }
    if (rules_ == nullptr) {
        return false;
    }
    const auto written = [this](const TEntita& table) {
        return ReplaceTextPairs(
            JoinLines(table.USERTRIGGER),
            {"%tablename%", CodeNameInText(*rules_, table.TABLENAME, true), "%entname%", table.NAME});
    };
    const std::string aText = written(a);
    const std::string bText = written(b);
    const std::vector<std::string_view> aStatements = SqlStatements(aText, lexicon_);
    std::vector<std::string_view> bStatements = SqlStatements(bText, lexicon_);
    if (aStatements.size() != bStatements.size()) {
        return false;
    }
    const auto sameParts = [this](std::string_view x, std::string_view y) {
        return x == y || SameText(x, y) || SameButLetterCase(x, y);
    };
    // A check the server gives back rebuilt from its parse: the statement up to CHECK as written,
    // the condition by SameExpression.
    const auto sameCheck = [&](std::string_view x, std::string_view y) {
        const size_t xCheck = CheckWordAt(x, lexicon_);
        const size_t yCheck = CheckWordAt(y, lexicon_);
        return xCheck != std::string_view::npos && yCheck != std::string_view::npos &&
               sameParts(x.substr(0, xCheck), y.substr(0, yCheck)) &&
               SameExpression(x.substr(xCheck + 5), y.substr(yCheck + 5));
    };
    // A serial column's sequence settings: the same options however written, each option left out
    // standing as serial gives it.
    const auto serialSequence = [&](std::string_view statement, const TEntita& table) {
        std::optional<SequenceText> sequence = ReadAlterSequence(statement, lexicon_);
        if (sequence.has_value() && !sequence->options.contains("AS")) {
            const std::string type = SerialSequenceType(table, sequence->name);
            if (!type.empty()) {
                sequence->options["AS"] = type;
            }
        }
        return sequence;
    };
    const auto sameSequence = [&](std::string_view x, std::string_view y) {
        if (!sequenceDefaults_.has_value()) {
            return false;
        }
        const std::optional<SequenceText> xSequence = serialSequence(x, a);
        const std::optional<SequenceText> ySequence = serialSequence(y, b);
        return xSequence.has_value() && ySequence.has_value() && Same(xSequence->name, ySequence->name) &&
               sequenceDefaults_->SameOptions(*xSequence, *ySequence);
    };
    for (const std::string_view statement : aStatements) {
        const auto same = std::find_if(bStatements.begin(), bStatements.end(), [&](std::string_view other) {
            return sameParts(statement, other) || sameCheck(statement, other) || sameSequence(statement, other);
        });
        if (same == bStatements.end()) {
            return false;
        }
        bStatements.erase(same);
    }
    return true;
}

bool StoredNames::HoldsRoutine(const TTrigger& bundled, const TProjekt& bundledModel, const TTrigger& own,
                               const TProjekt& ownModel, const TTrigger& routine, const TProjekt& routineModel) const {
    if (rules_ == nullptr) {
        return false;
    }
    const std::string bundledText = JoinLines(WrittenLines(bundled, bundledModel, *rules_));
    const std::string ownText = JoinLines(WrittenLines(own, ownModel, *rules_));
    const std::string routineText = JoinLines(WrittenLines(routine, routineModel, *rules_));
    std::vector<std::string_view> rest = SqlStatements(bundledText, lexicon_);
    const std::vector<std::string_view> routineStatements = SqlStatements(routineText, lexicon_);
    // The routine's first statement makes it; the rest (a comment) follows it in either text.
    bool makes = false;
    for (size_t i = 0; i < routineStatements.size(); ++i) {
        const auto held = std::find_if(rest.begin(), rest.end(), [&](std::string_view statement) {
            bool isRoutine = false;
            return SameStatement(routineStatements[i], statement, isRoutine) && (i > 0 || isRoutine);
        });
        if (held == rest.end()) {
            return false;
        }
        makes = makes || i == 0;
        rest.erase(held);
    }
    bool routines = false;
    return makes && SameStatementLists(rest, SqlStatements(ownText, lexicon_), routines);
}

std::vector<std::string> StoredNames::RoutinesMade(const TTrigger& code, const TProjekt& model) const {
    std::vector<std::string> made;
    if (rules_ == nullptr) {
        return made;
    }
    const std::string text = JoinLines(WrittenLines(code, model, *rules_));
    const auto nameKey = [this](std::string_view name) { return Key(name); };
    for (std::string_view statement : SqlStatements(text, lexicon_)) {
        if (std::optional<std::string> key = RoutineKey(statement, nameKey, lexicon_)) {
            made.push_back(std::move(*key));
        }
    }
    return made;
}

const std::string& StoredNames::CodeKey(const TTrigger& code) const {
    return Key(CreatedNameOf(code, lexicon_));
}

bool StoredNames::SameNamedPhysically(const TBase& a, const TBase& b) const {
    // Of one class, one name is one key.
    return (typeid(a) == typeid(b) && a.GetPhysicalName() == b.GetPhysicalName()) || PhysicalKey(a) == PhysicalKey(b);
}

bool StoredNames::SameText(std::string_view a, std::string_view b) const {
    if (rules_ == nullptr) {
        return a == b;
    }
    if (SameSqlText(*rules_, a, b)) {
        return true;
    }
    if (rules_->GetStyle() != SqlNames::Style::MySQL ||
        (a.find('\\') == std::string_view::npos && b.find('\\') == std::string_view::npos)) {
        return false;
    }
    return SameSqlText(*rules_, WithQuotesAlike(a, lexicon_), WithQuotesAlike(b, lexicon_));
}

bool StoredNames::SameButLetterCase(std::string_view a, std::string_view b) const {
    return SameSqlButLetterCase(a, b, lexicon_, rules_ != nullptr);
}

bool StoredNames::SameDefault(std::string_view a, std::string_view b, ColumnHolds holds) const {
    if (SameText(a, b)) {
        return true;
    }
    const SqlNames::Style style = rules_ != nullptr ? rules_->GetStyle() : SqlNames::Style::None;
    if (holds == ColumnHolds::Text && (style == SqlNames::Style::MySQL || style == SqlNames::Style::PostgreSQL)) {
        const bool postgres = style == SqlNames::Style::PostgreSQL;
        const std::string_view aBare = WithoutEnclosingBrackets(a, lexicon_);
        const std::string_view bBare = WithoutEnclosingBrackets(b, lexicon_);
        if (SameTextOfNumber(aBare, bBare, postgres) || SameTextOfNumber(bBare, aBare, postgres)) {
            return true;
        }
    }
    if (holds == ColumnHolds::Numbers && (style == SqlNames::Style::MySQL || style == SqlNames::Style::PostgreSQL)) {
        const bool postgres = style == SqlNames::Style::PostgreSQL;
        const std::optional<std::string> aNumber = NumberHeld(a, postgres, lexicon_);
        if (aNumber.has_value() && aNumber == NumberHeld(b, postgres, lexicon_)) {
            return true;
        }
    }
    // MariaDB's reader gives an expression default in brackets; SQLite takes one only in brackets and
    // gives it back without them.
    if (style == SqlNames::Style::MySQL || style == SqlNames::Style::SQLite) {
        const std::string_view aBare = WithoutEnclosingBrackets(a, lexicon_);
        const std::string_view bBare = WithoutEnclosingBrackets(b, lexicon_);
        if ((aBare.size() != a.size() || bBare.size() != b.size()) && SameText(aBare, bBare)) {
            return true;
        }
    }
    // The server rebuilds an expression from its parse (lower('a') as lcase('a') on MariaDB,
    // lower('a'::text) on PostgreSQL), as it rebuilds a view's query.
    if (SameExpression(a, b)) {
        return true;
    }
    if (style == SqlNames::Style::MySQL) {
        const std::optional<std::string> aNumber = holds == ColumnHolds::Numbers ? DecimalKey(a) : std::nullopt;
        return aNumber.has_value() && aNumber == DecimalKey(b);
    }
    if (style != SqlNames::Style::PostgreSQL) {
        return false;
    }
    const auto key = [this](std::string_view name) { return Key(name); };
    const std::string aBare = WithSequenceKeys(a, lexicon_, key);
    const std::string bBare = WithSequenceKeys(b, lexicon_, key);
    return (aBare != a || bBare != b) && SameText(aBare, bBare);
}

std::string StoredNames::MadePkName(const TEntita& table) const {
    const std::string pattern = table.ApplyNameRule(table.PKCONSTRAINT);
    if (definition_ == nullptr) {
        return pattern;
    }
    std::string made;
    definition_->MakeConstraintName(pattern, made, *rules_);
    return made;
}

std::string StoredNames::DefaultKey(const std::string& pattern, const TBase& table, const TBase* column) const {
    if (pattern.empty() || rules_ == nullptr) {
        return {};
    }
    const std::string columnName = column != nullptr ? rules_->StoredName(column->GetPhysicalName()) : std::string();
    const std::string tableName = rules_->StoredName(table.GetPhysicalName());
    // "%tablename%_%colname%_label" or "%tablename%_label", which the database shortens part by part.
    constexpr std::string_view kTable = "%tablename%_";
    constexpr std::string_view kColumn = "%colname%_";
    std::string_view label(pattern);
    if (defaultNameBytes_ > 0 && label.substr(0, kTable.size()) == kTable) {
        label.remove_prefix(kTable.size());
        const bool byColumn = label.substr(0, kColumn.size()) == kColumn;
        if (byColumn) {
            label.remove_prefix(kColumn.size());
        }
        if (!label.empty() && label.find('%') == std::string_view::npos && byColumn == !columnName.empty()) {
            return Key(rules_->Name(ShortenedName(tableName, columnName, label, defaultNameBytes_)));
        }
    }
    const std::string stored = ReplaceTextPairs(pattern, {"%tablename%", tableName, "%colname%", columnName});
    return Key(rules_->Name(stored));
}

std::string StoredNames::SerialSequenceType(const TEntita& table, std::string_view sequence) const {
    if (serialTypes_.empty() || serialSequenceName_.empty() || definition_ == nullptr || rules_ == nullptr) {
        return {};
    }
    const std::vector<std::string> parts = SqlNameParts(*rules_, sequence);
    if (parts.empty()) {
        return {};
    }
    const std::string& key = Key(parts.back());
    for (const TAtribut* column : table.OwnAttributes) {
        const TTyp* type = definition_->DataTypes.FindById(column->DATATYPEID);
        if (type == nullptr || column->DICTTYPEID != 0) {
            continue;
        }
        const auto serial = serialTypes_.find(cp1250::UpperCase(TrimBlanks(type->PHNAME)));
        if (serial != serialTypes_.end() && DefaultKey(serialSequenceName_, table, column) == key) {
            return serial->second;
        }
    }
    return {};
}

bool StoredNames::SamePkName(TProjekt& aModel, const TEntita& a, TProjekt& bModel, const TEntita& b) const {
    // One rule filled in with the same names makes one name.
    const bool sameMade = a.PKCONSTRAINT == b.PKCONSTRAINT && (a.PKCONSTRAINT.find('%') == std::string::npos ||
                                                               (a.TABLENAME == b.TABLENAME && a.NAME == b.NAME));
    if (!pkNamesKept_ || sameMade) {
        return true;
    }
    // The names the database may hold for the key of each model.
    const auto held = [this](TProjekt& model, const TEntita& table) {
        const std::string byDatabase = DefaultKey(defaultPkName_, table, nullptr);
        if (IsBlank(table.PKCONSTRAINT)) {
            return std::array<std::string, 2>{byDatabase, byDatabase};
        }
        const std::string made = Key(MadePkName(table));
        return std::array<std::string, 2>{made, PkNameWritten(model, table) ? made : byDatabase};
    };
    const std::array<std::string, 2> first = held(aModel, a);
    const std::array<std::string, 2> second = held(bModel, b);
    return first[0] == second[0] || first[0] == second[1] || first[1] == second[0] || first[1] == second[1];
}

bool StoredNames::SameColumnConstraint(ColumnConstraint kind, std::string_view a, const TBase& aTable,
                                       const TBase& aColumn, std::string_view b, const TBase& bTable,
                                       const TBase& bColumn) const {
    // A key is made of the name, the table's and the column's physical names alone: the same three
    // make the same key (most pairs).
    if (a == b && aTable.GetPhysicalName() == bTable.GetPhysicalName() &&
        aColumn.GetPhysicalName() == bColumn.GetPhysicalName()) {
        return true;
    }
    const std::string& pattern = kind == ColumnConstraint::Check ? defaultCheckName_ : defaultUniqueName_;
    const auto key = [&](std::string_view name, const TBase& table, const TBase& column) {
        if (IsBlank(name)) {
            return DefaultKey(pattern, table, &column);
        }
        // A name made by the model's naming pattern is the name the script fills in.
        if (name.find('%') == std::string_view::npos || rules_ == nullptr) {
            return Key(name);
        }
        return Key(
            WrittenColumnConstraintName(definition_, *rules_, name, table.GetPhysicalName(), column.GetPhysicalName()));
    };
    const std::string aKey = key(a, aTable, aColumn);
    const std::string bKey = key(b, bTable, bColumn);
    if (aKey == bKey) {
        return true;
    }
    // Where the name it would give is taken, the database numbers it ("t_c_check1"), shortening the
    // names for the longer label; a pattern ending in a name ("%colname%") is not numbered.
    const auto numbered = [&](std::string_view given, const TBase& table, const TBase& column,
                              const std::string& held) {
        if (!IsBlank(given) || pattern.empty() || pattern.back() == '%') {
            return false;
        }
        size_t digits = held.size();
        while (digits > 0 && held[digits - 1] >= '0' && held[digits - 1] <= '9') {
            --digits;
        }
        if (digits == held.size() || held[digits] == '0') {
            return false;
        }
        return DefaultKey(pattern + held.substr(digits), table, &column) == held;
    };
    return numbered(a, aTable, aColumn, bKey) || numbered(b, bTable, bColumn, aKey);
}

}  // namespace zentaro
