/*
 * Checks the translator that turns a key into a text and adjusts its capitals. It is driven partly
 * through its dispatch interface, as a script would do, and partly by direct C++ calls, so both
 * ways in must agree. Texts are added first, the languages are set, and Translate then looks up
 * the key and applies a mode. The language matters here because it can switch the change of
 * capitals off.
 */
#include <gtest/gtest.h>

#include "scripting/objects/TZNAO_Translator.h"
#include "support/DispatchCalls.h"

namespace zentaro::testing {
namespace {

struct TranslateCase {
    const char* key;  // what Translate asks for, after Add("Key", text)
    const char* text;
    int32_t mode;
    const char* currentLng;  // nullptr: never set
    const char* defaultLng;
    const char* expected;
};

// Mode 0 returns the text as stored, 1 raises its first letter and 2 raises all letters, including
// Windows-1250 ones such as 0x9A to 0x8A. A CurrentLng of exactly "JPN" leaves the text as it is.
// Neither "jpn" nor a DefaultLng of "JPN" does that. An unknown key gives "Undef_Voc:" and the key
// as asked for, untouched by the mode.
class Translate : public ::testing::TestWithParam<TranslateCase> {};

TEST_P(Translate, FindsTheKeyWithoutCaseAndAppliesTheMode) {
    const TranslateCase& c = GetParam();
    TZNAO_Translator t;
    t.DefaultLng = c.defaultLng;
    // Leaving CurrentLng unset is a case of its own, different from putting a value, so nullptr
    // skips the call.
    if (c.currentLng != nullptr) {
        ASSERT_TRUE(PutProp(t, "CurrentLng", Variant::FromString(c.currentLng)).Succeeded());
    }
    ASSERT_TRUE(CallByName(t, "Add", kDispatchMethod, {Variant::FromString("Key"), Variant::FromString(c.text)}, false)
                    .Succeeded());
    EXPECT_EQ(CallMethod(t, "Translate", {Variant::FromString(c.key), Variant::FromI4(c.mode)}).value,
              Variant::FromString(c.expected));
}

// "\x9Alo" is "šlo" in Windows-1250.
INSTANTIATE_TEST_SUITE_P(Cases, Translate,
                         ::testing::Values(TranslateCase{"KEY", "small start", 1, nullptr, "enu", "Small start"},
                                           TranslateCase{"key", "small start", 0, nullptr, "enu", "small start"},
                                           TranslateCase{"kEy", "small start", 2, nullptr, "enu", "SMALL START"},
                                           TranslateCase{"KEY", "\x9Alo", 1, nullptr, "enu", "\x8Alo"},
                                           TranslateCase{"KEY", "\x9Alo", 2, nullptr, "enu", "\x8ALO"},
                                           TranslateCase{"KEY", "small start", 1, "JPN", "enu", "small start"},
                                           TranslateCase{"KEY", "small start", 1, "jpn", "enu", "Small start"},
                                           TranslateCase{"KEY", "small start", 1, nullptr, "JPN", "Small start"},
                                           TranslateCase{"KEY", "", 1, nullptr, "enu", ""},
                                           TranslateCase{"Other", "x", 1, nullptr, "enu", "Undef_Voc:'Other'"},
                                           TranslateCase{"Other", "x", 2, nullptr, "enu", "Undef_Voc:'Other'"}));

TEST(Translator, TheFirstTextOfAKeyStaysAndTheLanguageFallsBack) {
    TZNAO_Translator t;
    t.Add("Key", "first");
    t.Add("KEY", "second");
    EXPECT_EQ(t.Translate("key", 0), "first");
    EXPECT_EQ(GetProp(t, "CurrentLng").value, Variant::FromString("enu"));
    ASSERT_TRUE(PutProp(t, "CurrentLng", Variant::FromString("csy")).Succeeded());
    EXPECT_EQ(t.GetCurrentLng(), "csy");
    // An empty text removes the chosen language, and reading CurrentLng gives the default again.
    ASSERT_TRUE(PutProp(t, "CurrentLng", Variant::FromString("")).Succeeded());
    EXPECT_EQ(GetProp(t, "CurrentLng").value, Variant::FromString("enu"));
    t.Clear();
    EXPECT_EQ(t.Translate("key", 0), "Undef_Voc:'key'");
    EXPECT_EQ(GetProp(t, "InterfaceName").status, DispStatus::MemberNotFound) << "no base members";
}

}  // namespace
}  // namespace zentaro::testing
