/*
 * Evaluates a table of string expressions in one engine and compares the JSON of each value with
 * the expected text. Besides results of searching, splitting and replacing, the table checks how
 * the functions look from outside: their lengths and a name, that none shows up when
 * String.prototype is enumerated, and that a null receiver raises a TypeError.
 */
#include <gtest/gtest.h>

#include "JsFixture.h"

namespace zentaro::testing {
namespace {

// One row: an expression, not a statement, because it is placed inside a call.
struct StringSearchCase {
    const char* expression;
    const char* json;  // JSON.stringify of its value
};

// The searches of a text for another answer as the language defines them: positions in
// characters (a letter outside ASCII, each half of a pair of surrogates), positions clamped or
// defaulted, the empty text found everywhere, split's limit and empty parts, replace's patterns
// and function; with a RegExp the engine's own work as before.
TEST(StringSearches, AnswerAsTheLanguageDefinesThem) {
    const StringSearchCase cases[] = {
        {"'abcabc'.indexOf('c')", "2"},
        {"'abcabc'.indexOf('c', 3)", "5"},
        {"'abc'.indexOf('c', -5)", "2"},
        {"'abc'.indexOf('a', NaN)", "0"},
        {"'abc'.indexOf('d')", "-1"},
        {"'abc'.indexOf('')", "0"},
        {"'abc'.indexOf('', 10)", "3"},
        {"'xundefined'.indexOf()", "1"},
        {"'\u017elu\u0165ou\u010dk\u00fd k\u016f\u0148'.indexOf('k\u016f\u0148')", "10"},
        {"'\u011b\u0161\u011b\u0161'.indexOf('\u0161', 2)", "3"},
        {"'\\ud83d\\ude00a\\ud83d\\ude00'.indexOf('a')", "2"},
        {"'abcabc'.lastIndexOf('c')", "5"},
        {"'abcabc'.lastIndexOf('c', 4)", "2"},
        {"'abcabc'.lastIndexOf('a', NaN)", "3"},
        {"'abc'.lastIndexOf('a', -1)", "0"},
        {"'abc'.lastIndexOf('')", "3"},
        {"'abc'.lastIndexOf('', 1)", "1"},
        {"'abc'.lastIndexOf('abcd')", "-1"},
        {"'aaa'.lastIndexOf('aa')", "1"},
        {"'\u011b\u0161\u011b\u0161'.lastIndexOf('\u011b')", "2"},
        {"'\u011b\u0161\u011b\u0161'.lastIndexOf('\u011b', 1)", "0"},
        {"'abc'.includes('bc')", "true"},
        {"'abc'.includes('a', 1)", "false"},
        {"'abc'.includes('', 9)", "true"},
        {"'a,b,,c'.split(',')", "[\"a\",\"b\",\"\",\"c\"]"},
        {"'a,b,c'.split(',', 2)", "[\"a\",\"b\"]"},
        {"'a,b'.split(',', 0)", "[]"},
        {"'axbxc'.split('x', -1)", "[\"a\",\"b\",\"c\"]"},
        {"'a,'.split(',')", "[\"a\",\"\"]"},
        {"'ab'.split('ab')", "[\"\",\"\"]"},
        {"'abc'.split('')", "[\"a\",\"b\",\"c\"]"},
        {"'abc'.split('', 2)", "[\"a\",\"b\"]"},
        {"''.split('')", "[]"},
        {"''.split(',')", "[\"\"]"},
        {"'\u011b\u0161\u010d'.split('').length", "3"},
        {"'abc'.split()", "[\"abc\"]"},
        {"'a1b2c'.split(/\\d/)", "[\"a\",\"b\",\"c\"]"},
        {"'abcabc'.replace('b', 'X')", "\"aXcabc\""},
        {"'abc'.replace('b', '[$&|$`|$\\'|$$|$1|$]')", "\"a[b|a|c|$|$1|$]c\""},
        {"'abc'.replace('x', 'y')", "\"abc\""},
        {"'abc'.replace('', '-')", "\"-abc\""},
        {"'abc'.replace('c', function (m, at, s) { return m + at + s; })", "\"abc2abc\""},
        {"'\u011b\u0161\u010d'.replace('\u0161', function (m, at) { return at; }).length", "3"},
        {"'aXbX'.replace(/X/g, '-')", "\"a-b-\""},
        {"[String.prototype.indexOf.length, String.prototype.lastIndexOf.length, String.prototype.split.length, "
         "String.prototype.replace.name, Object.keys(String.prototype).length]",
         "[1,1,2,\"replace\",0]"},
        {"(function () { try { String.prototype.indexOf.call(null, 'a'); } catch (e) { return e instanceof TypeError; "
         "} })()",
         "true"},
        {"typeof Duktape.Thread", "\"undefined\""},
    };
    // All rows share this engine, so an expression must not change anything that a later one
    // relies on.
    JsFixture f;
    for (const StringSearchCase& c : cases) {
        // JSON keeps the type visible: a number comes out bare, a text in quotes, and an array
        // shows its empty parts. The expression is streamed on failure because the rows share one
        // line of code.
        EXPECT_EQ(f.Text(std::string("return JSON.stringify(") + c.expression + ");"), c.json) << c.expression;
    }
}

}  // namespace
}  // namespace zentaro::testing
