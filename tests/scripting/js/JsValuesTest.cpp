/*
 * Checks how values cross between C++ Variants and the JavaScript engine, in both directions.
 * Value runs a function body and gives its result as a Variant; Run loads code that defines t and
 * calls it with Variant arguments. The date tests change the TZ variable of the whole process for
 * their duration, and the identity tests compare objects on both sides of the border. Each test
 * makes its own JsFixture, so no script state passes from one to the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "JsFixture.h"
#include "TestWriter.h"
#include "model/common/OleDate.h"

namespace zentaro::testing {
namespace {

// The number cases mark the border between the two numeric types: 2147483647 still fits 32 bits
// and comes as I4, while 2147483648 comes as R8. The lowest value, -2147483648, is I4 too, and -0
// loses its sign and becomes the integer 0.
struct ToProgramCase {
    // Pasted between "return " and ";", so it has to be a single expression.
    const char* expression;
    Variant expected;
    bool lost = false;
};

class ScriptValueToProgram : public ::testing::TestWithParam<ToProgramCase> {};

TEST_P(ScriptValueToProgram, CrossesAsItsVariant) {
    JsFixture f;
    const Variant v = f.Value(std::string("return ") + GetParam().expression + ";");
    // Compared on its own, so that an integer arriving as a double fails here with the type in the
    // message.
    EXPECT_EQ(v.Type(), GetParam().expected.Type()) << GetParam().expression;
    EXPECT_EQ(v, GetParam().expected) << GetParam().expression;
    EXPECT_EQ(v.LostCharacters(), GetParam().lost) << GetParam().expression;
}

// The program's texts are Windows-1250: "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2" is "Žluťoučký kůň".
INSTANTIATE_TEST_SUITE_P(
    Values, ScriptValueToProgram,
    ::testing::Values(ToProgramCase{"5", Variant::FromI4(5)}, ToProgramCase{"-7", Variant::FromI4(-7)},
                      ToProgramCase{"5.5", Variant::FromR8(5.5)},
                      ToProgramCase{"2147483647", Variant::FromI4(2147483647)},
                      ToProgramCase{"2147483648", Variant::FromR8(2147483648.0)},
                      ToProgramCase{"-2147483648", Variant::FromI4(-2147483647 - 1)},
                      ToProgramCase{"-0", Variant::FromI4(0)}, ToProgramCase{"true", Variant::FromBool(true)},
                      ToProgramCase{"undefined", Variant()}, ToProgramCase{"null", Variant::MakeNull()},
                      ToProgramCase{"'\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88'",
                                    Variant::FromString("\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2")},
                      ToProgramCase{"'a\\u03A9b'", Variant::FromString("a?b"), true},
                      ToProgramCase{"'a\\uD83D\\uDE00b'", Variant::FromString("a?b"), true}));

TEST(ProgramValueToScript, TextAndNumbersArriveAsTheScriptsOwn) {
    JsFixture f;
    // Reports the type, the printed value and, for strings, the length. The length counts
    // characters after conversion: the Czech text gives 13. For other types the last part is
    // empty, which leaves the trailing colon.
    const std::string code =
        "function t(v) { return typeof v + ':' + v + ':' + (typeof v == 'string' ? v.length : ''); }";
    EXPECT_EQ(f.Run(code, {Variant::FromString("\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2")}).AsString(),
              "string:\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2:13");
    EXPECT_EQ(f.Run(code, {Variant::FromI2(-3)}).AsString(), "number:-3:");
    EXPECT_EQ(f.Run(code, {Variant::FromR4(2.5f)}).AsString(), "number:2.5:");
    EXPECT_EQ(f.Run(code, {Variant()}).AsString(), "undefined:undefined:");
    // In JavaScript typeof null is 'object', so this line and the one before it tell null from
    // undefined.
    EXPECT_EQ(f.Run(code, {Variant::MakeNull()}).AsString(), "object:null:");
    EXPECT_EQ(f.Run(code, {Variant::FromBool(false)}).AsString(), "boolean:false:");
}

// Local times around the changes of 2024 in Prague: 02:00 -> 03:00 on 31 March, 03:00 -> 02:00 on
// 27 October.
class DateAcrossDaylightSaving : public ::testing::TestWithParam<DateTimeParts> {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned.
        savedTz_ = tz != nullptr ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "Europe/Prague", 1);
        // Makes the C library read TZ again; without it local time conversions may keep the former
        // zone.
        tzset();
    }
    void TearDown() override {
        // A variable that was not set has to be removed again, since an empty TZ is not the same
        // as none.
        if (hadTz_) {
            setenv("TZ", savedTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

// Three ways for one local time: OLE date to script fields, script Date to OLE date, and there and
// back unchanged. An offset taken from the wrong side of a clock change would show as a shift of
// one hour.
TEST_P(DateAcrossDaylightSaving, KeepsItsLocalTime) {
    const DateTimeParts& p = GetParam();
    const double ole = EncodeOleDate(p);
    JsFixture f;
    const std::string fields =
        "function t(d) { return [d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), "
        "d.getMinutes(), d.getSeconds()].join(' '); }";
    EXPECT_EQ(f.Run(fields, {Variant::FromDate(ole)}).AsString(),
              Format("%d %d %d %d %d %d", p.year, p.month, p.day, p.hour, p.minute, p.second));

    // The Date constructor counts months from 0, so March is passed as 2; the function above adds
    // 1 for the same reason.
    const Variant back = f.Run(Format("function t() { return new Date(%d, %d, %d, %d, %d, %d); }", p.year, p.month - 1,
                                      p.day, p.hour, p.minute, p.second));
    ASSERT_EQ(back.Type(), VariantType::Date);
    EXPECT_DOUBLE_EQ(back.AsDouble(), ole);
    EXPECT_DOUBLE_EQ(f.Run("function t(d) { return d; }", {Variant::FromDate(ole)}).AsDouble(), ole);
}

// The times lie on both sides of the skipped hour in March and of the repeated hour in October. No
// case falls between 02:00 and 03:00, where a local time is missing or ambiguous. 30 December 1899
// is day 0 of OLE dates.
INSTANTIATE_TEST_SUITE_P(Prague2024, DateAcrossDaylightSaving,
                         ::testing::Values(DateTimeParts{2024, 3, 31, 1, 30, 15}, DateTimeParts{2024, 3, 31, 3, 30, 0},
                                           DateTimeParts{2024, 10, 27, 1, 45, 0}, DateTimeParts{2024, 10, 27, 3, 15, 0},
                                           DateTimeParts{1899, 12, 30, 0, 0, 0}));

TEST(ObjectIdentity, AProgramObjectIsOneScriptValue) {
    JsFixture f;
    TTestWriter writer;
    f.Name("o", writer);
    f.Name("same", writer);
    // The writer was named twice and must still be one value under ===. Obj hands out the same
    // child for the same number, so the engine has to recognise an object it has met before.
    EXPECT_EQ(f.Value("return o === same && o.Obj(1) === o.Obj(1) && o.Obj(1) !== o.Obj(2);"), Variant::FromBool(true));
    // Returning null on a mismatch makes the type check below fail if the argument arrived as a
    // different object than the global o.
    const Variant v =
        f.Run("function t(x) { return x === o ? x : null; }", {Variant::FromDispatch(writer.GetDispatch())});
    ASSERT_EQ(v.Type(), VariantType::Dispatch);
    EXPECT_EQ(v.AsDispatch(), writer.GetDispatch());
}

TEST(ObjectIdentity, AScriptObjectHandedBackIsItself) {
    JsFixture f;
    // The object stays in a script variable, so both calls of make return the same one and same
    // can compare against it.
    ASSERT_TRUE(
        f.engine->Load("var kept = { a: 1 }; function make() { return kept; }"
                       " function same(x) { return x === kept; }",
                       "script"));
    Variant made;
    ASSERT_TRUE(f.engine->CallFunction("make", {}, &made));
    ASSERT_EQ(made.Type(), VariantType::Dispatch);
    Variant again;
    ASSERT_TRUE(f.engine->CallFunction("make", {}, &again));
    EXPECT_EQ(again, made);
    Variant same;
    // The Variant has to turn back into the original script object; a new wrapper around it would
    // not be === kept.
    ASSERT_TRUE(f.engine->CallFunction("same", std::vector<Variant>{made}, &same));
    EXPECT_EQ(same, Variant::FromBool(true));
}

}  // namespace
}  // namespace zentaro::testing
