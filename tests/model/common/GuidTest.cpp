#include "model/common/Guid.h"

#include <gtest/gtest.h>

#include <set>

using namespace zentaro;

namespace {

class SequenceGenerator : public GuidGenerator {
public:
    Guid NewGuid() override {
        Guid g;
        g.data1 = ++counter_;
        return g;
    }

private:
    uint32_t counter_ = 0;
};

const Guid kSample{0x01234567, 0x89AB, 0xCDEF, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};

}  // namespace

TEST(Guid, TextIsBracedUpperCase) {
    EXPECT_EQ(GuidToString(kSample), "{01234567-89AB-CDEF-FEDC-BA9876543210}");
    EXPECT_EQ(GuidToString(Guid{}), "{00000000-0000-0000-0000-000000000000}");
}

TEST(Guid, ParsesEitherCaseAndRejectsOtherForms) {
    EXPECT_EQ(GuidFromString("{01234567-89ab-cdef-fedc-ba9876543210}"), kSample);
    EXPECT_EQ(GuidFromString(GuidToString(kSample)), kSample);
    const char* bad[] = {"",
                         "01234567-89AB-CDEF-FEDC-BA9876543210",
                         "{01234567-89AB-CDEF-FEDC-BA987654321}",
                         "{01234567-89AB-CDEF-FEDCBA-98765432}",
                         "{0123456G-89AB-CDEF-FEDC-BA9876543210}",
                         "{01234567-89AB-CDEF-FEDC-BA9876543210"};
    for (const char* text : bad) {
        EXPECT_FALSE(GuidFromString(text).has_value()) << text;
    }
    // Every byte next to a digit's range, and bytes past ASCII, in each digit's place.
    const std::string good = "{01234567-89ab-cdef-FEDC-BA9876543210}";
    ASSERT_EQ(GuidFromString(good), kSample);
    for (size_t at = 1; at + 1 < good.size(); ++at) {
        if (good[at] == '-') {
            continue;
        }
        for (const char c : {'/', ':', '@', 'G', '`', 'g', ' ', '\0', '\x80', '\xC1', '\xFF'}) {
            std::string text = good;
            text[at] = c;
            EXPECT_FALSE(GuidFromString(text).has_value()) << at << " " << int{c};
        }
    }
}

TEST(Guid, RandomGuidsAreVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const Guid g = NewGuid();
        EXPECT_EQ(g.data3 >> 12, 4);
        EXPECT_EQ(g.data4[0] & 0xC0, 0x80);
        seen.insert(GuidToString(g));
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Guid, InstalledGeneratorIsUsedUntilReset) {
    SequenceGenerator sequence;
    SetDefaultGuidGenerator(&sequence);
    EXPECT_EQ(NewGuid().data1, 1u);
    EXPECT_EQ(NewGuid().data1, 2u);
    SetDefaultGuidGenerator(nullptr);
    EXPECT_NE(&DefaultGuidGenerator(), &sequence);
    EXPECT_TRUE(SameGuid(kSample, *GuidFromString(GuidToString(kSample))));
}
