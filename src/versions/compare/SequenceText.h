#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/SqlTextParts.h"

namespace zentaro {

// A sequence's text as its options: "CREATE SEQUENCE [IF NOT EXISTS] name AS type START WITH 5
// INCREMENT BY 1 MINVALUE 1 MAXVALUE 9 CACHE 1 NO CYCLE;" and the statements after it. A database
// read back names every option, a designed text only its own; the value the sequence stands at
// (SELECT setval(...), MariaDB's SELECT or DO SETVAL(...), SET GENERATOR) is data and no part of them:
// only a value that a newer text sets beyond an older one's counts (RaisesValue).
struct SequenceText {
    std::string name;                            // as written, schema included
    std::map<std::string, std::string> options;  // AS, START, INCREMENT, MINVALUE, MAXVALUE, CACHE, CYCLE
    std::vector<std::string> rest;               // the other statements, as written
    // The last value set, as the last value given (a number: one set as not yet given stands an
    // increment before it), or the statement as written where not read here; a statement setting
    // another sequence's value is one of rest.
    std::string value;
};

// Whether the newer text sets its sequence's value beyond the older's (below it where the newer
// text's increment is negative); a value not read as a number counts where it differs. A value short
// of it is where a used sequence has already been (the alter scripts never set it back), and a
// designed text setting none says nothing of it. An older text naming every option as a database read
// back does (START, INCREMENT, both bounds, CACHE) and setting none stands at its start: the reader
// writes no value there.
bool RaisesValue(const SequenceText& newer, const SequenceText& older);

// nullopt where the text's first statement is no CREATE SEQUENCE or names an option not read here.
std::optional<SequenceText> ReadSequenceText(std::string_view text, const SqlLexicon& lexicon = {});

// A statement "ALTER SEQUENCE [IF EXISTS] name options" (a serial column's sequence set apart in its
// table's Others) as the options it names, RESTART left out; nullopt for another statement or an
// option not read here.
std::optional<SequenceText> ReadAlterSequence(std::string_view statement, const SqlLexicon& lexicon = {});

// What a database gives a sequence of what its text does not name: the definition's variables
// SequenceDefaults (options as a CREATE SEQUENCE names them, "INCREMENT BY 1 MINVALUE 1 CACHE 1
// NO CYCLE") and SequenceMaxima (pairs of a type and its greatest value, "smallint 32767 integer
// 2147483647", the MAXVALUE of an ascending sequence of that type). Without a START the sequence
// starts at its MINVALUE (ascending) or MAXVALUE (descending).
class SequenceDefaults {
public:
    // nullopt where the defaults are not read (then texts compare as written).
    static std::optional<SequenceDefaults> Read(std::string_view defaults, std::string_view maxima);

    // Whether the two sequences have the same options, each filled in as the database fills it; the
    // names and the other statements compare by the callers' rules.
    bool SameOptions(const SequenceText& a, const SequenceText& b) const;

private:
    std::map<std::string, std::string> Filled(const SequenceText& text) const;
    std::string TypeKey(const std::string& type) const;

    std::map<std::string, std::string> options_;
    std::map<std::string, std::string> maxima_;  // by upper-cased type
};

}  // namespace zentaro
