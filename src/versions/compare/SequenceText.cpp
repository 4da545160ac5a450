#include "versions/compare/SequenceText.h"

#include <cctype>
#include <charconv>

#include "model/common/Cp1250.h"
#include "model/common/SqlTokens.h"
#include "model/common/Text.h"

namespace zentaro {

namespace {

// Reads the tokens of one statement from its start.
class Reader {
public:
    explicit Reader(std::vector<SqlToken> tokens) : tokens_(std::move(tokens)) {}

    bool AtEnd() const { return at_ >= tokens_.size(); }

    // Takes the next token where it is this word (ASCII letter case not counting).
    bool Word(std::string_view word) {
        if (AtEnd() || !IsSqlWord(tokens_[at_], word)) {
            return false;
        }
        ++at_;
        return true;
    }

    // Takes any one token.
    bool Skip() {
        if (AtEnd()) {
            return false;
        }
        ++at_;
        return true;
    }

    bool Other(char c) {
        if (AtEnd() || tokens_[at_].kind != SqlPart::Other || tokens_[at_].text[0] != c) {
            return false;
        }
        ++at_;
        return true;
    }

    // A name, its parts joined by ".".
    std::optional<std::string> Name() {
        std::string name;
        do {
            if (AtEnd() || (tokens_[at_].kind != SqlPart::Word && tokens_[at_].kind != SqlPart::DelimitedName)) {
                return std::nullopt;
            }
            name += (name.empty() ? "" : ".") + tokens_[at_++].text;
        } while (Other('.'));
        return name;
    }

    // An integer with its sign, written without "+" and leading zeros.
    std::optional<std::string> Number() {
        Other('=');
        const bool negative = Other('-');
        if (!negative) {
            Other('+');
        }
        if (AtEnd() || tokens_[at_].kind != SqlPart::Word) {
            return std::nullopt;
        }
        const std::string& digits = tokens_[at_].text;
        for (const char c : digits) {
            if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
                return std::nullopt;
            }
        }
        ++at_;
        const size_t first = digits.find_first_not_of('0');
        if (first == std::string::npos) {
            return "0";
        }
        return (negative ? "-" : "") + digits.substr(first);
    }

    std::optional<std::string> TypeName() {
        if (AtEnd() || tokens_[at_].kind != SqlPart::Word) {
            return std::nullopt;
        }
        return tokens_[at_++].text;
    }

private:
    std::vector<SqlToken> tokens_;
    size_t at_ = 0;
};

// Reads the options after the name into `options`; false at a word not read here or an option
// named twice. A "NO ..." option stands as not named. With `restarts` (ALTER SEQUENCE) a RESTART
// [[WITH] n] is read and left out: it sets where the sequence stands, which is data.
bool ReadOptions(Reader& r, std::map<std::string, std::string>& options, bool restarts = false) {
    std::map<std::string, int> named;
    while (!r.AtEnd()) {
        std::string option;
        std::optional<std::string> value;
        if (restarts && r.Word("RESTART")) {
            r.Word("WITH");
            r.Number();
            continue;
        }
        if (r.Word("AS")) {
            option = "AS";
            value = r.TypeName();
        } else if (r.Word("START")) {
            option = "START";
            r.Word("WITH");
            value = r.Number();
        } else if (r.Word("INCREMENT")) {
            option = "INCREMENT";
            r.Word("BY");
            value = r.Number();
        } else if (r.Word("MINVALUE")) {
            option = "MINVALUE";
            value = r.Number();
        } else if (r.Word("MAXVALUE")) {
            option = "MAXVALUE";
            value = r.Number();
        } else if (r.Word("CACHE")) {
            option = "CACHE";
            value = r.Number();
        } else if (r.Word("NOMINVALUE")) {
            option = "MINVALUE";
        } else if (r.Word("NOMAXVALUE")) {
            option = "MAXVALUE";
        } else if (r.Word("NOCACHE")) {
            option = "CACHE";
            value = "0";
        } else if (r.Word("NOCYCLE")) {
            option = "CYCLE";
            value = "0";
        } else if (r.Word("CYCLE")) {
            option = "CYCLE";
            value = "1";
        } else if (r.Word("NO")) {
            if (r.Word("MINVALUE")) {
                option = "MINVALUE";
            } else if (r.Word("MAXVALUE")) {
                option = "MAXVALUE";
            } else if (r.Word("CYCLE")) {
                option = "CYCLE";
                value = "0";
            } else {
                return false;
            }
        } else {
            return false;
        }
        if (++named[option] > 1) {
            return false;
        }
        if (value.has_value()) {
            options[option] = *value;
        } else if (option != "MINVALUE" && option != "MAXVALUE") {
            return false;  // no value where one must follow
        }
    }
    return true;
}

// SELECT setval(...), DO SETVAL(...) or SET GENERATOR ... TO ...: where the sequence stands.
bool SetsValue(std::string_view statement, const SqlLexicon& lexicon) {
    Reader select(SqlTokens(statement, lexicon));
    if (select.Word("SELECT") || select.Word("DO")) {
        return select.Word("SETVAL");
    }
    Reader set(SqlTokens(statement, lexicon));
    return set.Word("SET") && set.Word("GENERATOR");
}

// The parts of a name (SqlNameKey), last first; none where the text names none.
std::vector<std::string> PartKeys(std::string_view name, const SqlLexicon& lexicon) {
    std::vector<std::string> keys;
    const std::vector<SqlToken> tokens = SqlTokens(name, lexicon);
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        if (IsSqlName(*it)) {
            keys.push_back(SqlNameKey(it->text));
        } else if (!IsSqlOther(*it, '.')) {
            break;
        }
    }
    return keys;
}

// Whether two names name one sequence: their last parts alike, and their schemas where both name one.
bool SameSequence(std::string_view a, std::string_view b, const SqlLexicon& lexicon) {
    const std::vector<std::string> aKeys = PartKeys(a, lexicon);
    const std::vector<std::string> bKeys = PartKeys(b, lexicon);
    if (aKeys.empty() || bKeys.empty() || aKeys[0] != bKeys[0]) {
        return false;
    }
    return aKeys.size() < 2 || bKeys.size() < 2 || aKeys[1] == bKeys[1];
}

// The name of the sequence such a statement sets, as written (setval's text undoubled; SETVAL's name,
// as MariaDB gives it); nullopt where it is not read here.
std::optional<std::string> ValueTarget(std::string_view statement, const SqlLexicon& lexicon) {
    const std::vector<SqlToken> tokens = SqlTokens(statement, lexicon);
    if (tokens.empty()) {
        return std::nullopt;
    }
    if (IsSqlWord(tokens[0], "SELECT") || IsSqlWord(tokens[0], "DO")) {
        if (tokens.size() < 4 || !IsSqlOther(tokens[2], '(')) {
            return std::nullopt;
        }
        if (tokens[3].kind != SqlPart::Literal) {
            Reader r(std::vector<SqlToken>(tokens.begin() + 3, tokens.end()));
            return r.Name();
        }
        if (!tokens[3].closed || tokens[3].text.front() != '\'') {
            return std::nullopt;
        }
        return ReplaceTextAll(std::string_view(tokens[3].text).substr(1, tokens[3].text.size() - 2), "''", "'");
    }
    Reader r(tokens);
    return r.Word("SET") && r.Word("GENERATOR") ? r.Name() : std::nullopt;
}

// Whether the statement sets the value of the sequence of that name, in its schema where both name
// one: one setting another sequence's is a statement of the text like any other.
bool SetsValueOf(std::string_view statement, const std::string& name, const SqlLexicon& lexicon) {
    if (!SetsValue(statement, lexicon)) {
        return false;
    }
    const std::optional<std::string> target = ValueTarget(statement, lexicon);
    return !target.has_value() || SameSequence(*target, name, lexicon);
}

std::optional<long long> AsNumber(const std::string& text) {
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

// setval's third argument: whether the value set counts as given (true when left out).
std::optional<bool> Called(Reader& r) {
    if (r.Word("TRUE")) {
        return true;
    }
    if (r.Word("FALSE")) {
        return false;
    }
    const std::optional<std::string> flag = r.Number();
    return flag.has_value() ? std::optional<bool>(*flag != "0") : std::nullopt;
}

// The value such a statement sets, as the last value given: setval('name', n[, called]) and MariaDB's
// SETVAL(name, n[, used[, round]]), SET GENERATOR name TO n. A value set as not yet given (called
// false: the next one is n) stands as the one an increment before it; a round other than the first
// is not read here.
std::optional<std::string> ValueSet(std::string_view statement, const std::string& increment,
                                    const SqlLexicon& lexicon) {
    Reader r(SqlTokens(statement, lexicon));
    if (r.Word("SELECT") || r.Word("DO")) {
        if (!(r.Word("SETVAL") && r.Other('('))) {
            return std::nullopt;
        }
        if (!r.Name().has_value() && !r.Skip()) {
            return std::nullopt;
        }
        std::optional<std::string> value = r.Other(',') ? r.Number() : std::nullopt;
        bool called = true;
        if (value.has_value() && r.Other(',')) {
            const std::optional<bool> flag = Called(r);
            if (!flag.has_value()) {
                return std::nullopt;
            }
            called = *flag;
            if (r.Other(',') && r.Number() != "0") {
                return std::nullopt;
            }
        }
        if (!value.has_value() || !r.Other(')')) {
            return std::nullopt;
        }
        if (called) {
            return value;
        }
        const std::optional<long long> next = AsNumber(*value);
        const std::optional<long long> step = AsNumber(increment.empty() ? "1" : increment);
        long long last = 0;
        if (!next.has_value() || !step.has_value() || __builtin_sub_overflow(*next, *step, &last)) {
            return std::nullopt;
        }
        return std::to_string(last);
    }
    if (!(r.Word("SET") && r.Word("GENERATOR") && r.Name().has_value() && r.Word("TO"))) {
        return std::nullopt;
    }
    return r.Number();
}

// The value, as the last one given, of a sequence read back at its start (nothing given: an increment
// before its start); empty for a text not naming every option as a read one does.
std::string ValueAtStart(const SequenceText& text) {
    for (const char* option : {"START", "INCREMENT", "MINVALUE", "MAXVALUE", "CACHE"}) {
        if (!text.options.contains(option)) {
            return {};
        }
    }
    const std::optional<long long> start = AsNumber(text.options.at("START"));
    const std::optional<long long> step = AsNumber(text.options.at("INCREMENT"));
    long long last = 0;
    if (!start.has_value() || !step.has_value() || __builtin_sub_overflow(*start, *step, &last)) {
        return {};
    }
    return std::to_string(last);
}

}  // namespace

std::optional<SequenceText> ReadSequenceText(std::string_view text, const SqlLexicon& lexicon) {
    const std::vector<std::string_view> statements = SqlStatements(text, lexicon);
    if (statements.empty()) {
        return std::nullopt;
    }
    Reader r(SqlTokens(statements.front(), lexicon));
    if (!r.Word("CREATE")) {
        return std::nullopt;
    }
    if (r.Word("OR") && !r.Word("REPLACE")) {
        return std::nullopt;
    }
    if (!r.Word("SEQUENCE")) {
        return std::nullopt;
    }
    if (r.Word("IF") && !(r.Word("NOT") && r.Word("EXISTS"))) {
        return std::nullopt;
    }
    SequenceText sequence;
    std::optional<std::string> name = r.Name();
    if (!name.has_value()) {
        return std::nullopt;
    }
    sequence.name = std::move(*name);
    if (!ReadOptions(r, sequence.options)) {
        return std::nullopt;
    }
    for (size_t i = 1; i < statements.size(); ++i) {
        if (!SetsValueOf(statements[i], sequence.name, lexicon)) {
            sequence.rest.emplace_back(statements[i]);
        } else {
            const auto increment = sequence.options.find("INCREMENT");
            sequence.value =
                ValueSet(statements[i], increment != sequence.options.end() ? increment->second : "", lexicon)
                    .value_or(std::string(statements[i]));
        }
    }
    return sequence;
}

std::optional<SequenceText> ReadAlterSequence(std::string_view statement, const SqlLexicon& lexicon) {
    const std::vector<std::string_view> statements = SqlStatements(statement, lexicon);
    if (statements.size() != 1) {
        return std::nullopt;
    }
    Reader r(SqlTokens(statements.front(), lexicon));
    if (!r.Word("ALTER") || !r.Word("SEQUENCE")) {
        return std::nullopt;
    }
    if (r.Word("IF") && !r.Word("EXISTS")) {
        return std::nullopt;
    }
    SequenceText sequence;
    std::optional<std::string> name = r.Name();
    if (!name.has_value() || !ReadOptions(r, sequence.options, true)) {
        return std::nullopt;
    }
    sequence.name = std::move(*name);
    return sequence;
}

bool RaisesValue(const SequenceText& newer, const SequenceText& older) {
    const std::string olderValue = older.value.empty() ? ValueAtStart(older) : older.value;
    if (newer.value.empty() || olderValue.empty() || newer.value == olderValue) {
        return false;
    }
    const std::optional<long long> was = AsNumber(olderValue);
    const std::optional<long long> is = AsNumber(newer.value);
    if (!was.has_value() || !is.has_value()) {
        return true;
    }
    // A descending sequence goes on downwards.
    const auto increment = newer.options.find("INCREMENT");
    const bool descending = increment != newer.options.end() && increment->second.starts_with('-');
    return descending ? *is < *was : *is > *was;
}

std::optional<SequenceDefaults> SequenceDefaults::Read(std::string_view defaults, std::string_view maxima) {
    const std::optional<SequenceText> read = ReadSequenceText("CREATE SEQUENCE s " + std::string(defaults));
    if (!read.has_value() || !read->rest.empty()) {
        return std::nullopt;
    }
    SequenceDefaults made;
    made.options_ = read->options;
    Reader r(SqlTokens(maxima, {}));
    while (!r.AtEnd()) {
        const std::optional<std::string> type = r.TypeName();
        const std::optional<std::string> maximum = r.Number();
        if (!type.has_value() || !maximum.has_value()) {
            return std::nullopt;
        }
        made.maxima_[cp1250::UpperCase(*type)] = *maximum;
    }
    return made;
}

std::string SequenceDefaults::TypeKey(const std::string& type) const {
    const std::string upper = cp1250::UpperCase(type);
    const auto found = maxima_.find(upper);
    // Spellings of one type (integer, int4) share their greatest value.
    return found != maxima_.end() ? "#" + found->second : upper;
}

std::map<std::string, std::string> SequenceDefaults::Filled(const SequenceText& text) const {
    std::map<std::string, std::string> filled = text.options;
    const auto fill = [&filled](const std::string& option, const std::string& value) {
        if (!filled.contains(option) && !value.empty()) {
            filled[option] = value;
        }
    };
    const auto given = [this](const std::string& option) {
        const auto found = options_.find(option);
        return found != options_.end() ? found->second : std::string();
    };
    for (const char* option : {"AS", "INCREMENT", "CACHE", "CYCLE"}) {
        fill(option, given(option));
    }
    // The bounds a database gives a descending sequence are not among the defaults: named on one side
    // only, they stay a difference.
    const bool ascending = filled.contains("INCREMENT") && filled["INCREMENT"][0] != '-';
    if (ascending) {
        fill("MINVALUE", given("MINVALUE"));
        fill("MAXVALUE", given("MAXVALUE"));
        if (filled.contains("AS")) {
            const auto maximum = maxima_.find(cp1250::UpperCase(filled["AS"]));
            fill("MAXVALUE", maximum != maxima_.end() ? maximum->second : std::string());
        }
    }
    fill("START", given("START"));
    fill("START", filled[ascending ? "MINVALUE" : "MAXVALUE"]);
    for (auto it = filled.begin(); it != filled.end();) {
        it = it->second.empty() ? filled.erase(it) : std::next(it);
    }
    if (filled.contains("AS")) {
        filled["AS"] = TypeKey(filled["AS"]);
    }
    return filled;
}

bool SequenceDefaults::SameOptions(const SequenceText& a, const SequenceText& b) const {
    return Filled(a) == Filled(b);
}

}  // namespace zentaro
