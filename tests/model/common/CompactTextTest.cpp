#include "model/common/CompactText.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/common/Text.h"

using namespace zentaro;

TEST(CompactText, CostsOnePointerAndHoldsNothingWhileEmpty) {
    static_assert(sizeof(CompactText) == sizeof(void*));
    CompactText text;
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.str(), "");
    EXPECT_EQ(text.c_str()[0], '\0');
    EXPECT_EQ(text[0], '\0');
    text = "abc";
    EXPECT_FALSE(text.empty());
    text = std::string();  // an emptied text frees its block
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.size(), 0u);
}

TEST(CompactText, CopiesAreDeepAndSelfAssignmentKeepsTheText) {
    CompactText a("first");
    CompactText b = a;
    b += " changed";
    EXPECT_EQ(a, "first");
    EXPECT_EQ(b, "first changed");
    b = a;
    EXPECT_EQ(b, a);
    const CompactText& same = b;
    b = same;
    EXPECT_EQ(b.str(), "first");
    CompactText moved = std::move(b);
    EXPECT_EQ(moved, "first");
}

TEST(CompactText, ReadsAsAnyTextAndJoinsWithThem) {
    CompactText text("Col");
    const std::string& whole = text;
    EXPECT_EQ(whole, "Col");
    EXPECT_TRUE(SameTextTrim(text, " col "));  // string_view parameters
    EXPECT_EQ(text + "_1", "Col_1");
    EXPECT_EQ("t." + text, "t.Col");
    EXPECT_EQ(std::string("a ") + text + ' ' + CompactText(), "a Col ");
    EXPECT_EQ(text, std::string("Col"));
    EXPECT_FALSE(text == CompactText());
    std::ostringstream out;
    out << text << '|' << CompactText();
    EXPECT_EQ(out.str(), "Col|");
    text.edit().insert(0, ">");
    EXPECT_EQ(text.substr(0, 2), ">C");
    EXPECT_EQ(text.find('l'), 3u);
}

// Equal by their texts, whether they share a block, hold their own or hold none at all.
TEST(CompactText, EqualWhenTheirTextsAre) {
    CompactText none;
    CompactText emptied;
    emptied.edit();  // an own, empty block
    CompactText a("a");
    CompactText shared = a;
    CompactText own("a");
    CompactText b("b");
    CompactText ab("ab");
    struct Case {
        const CompactText& left;
        const CompactText& right;
        bool equal;
    };
    const Case cases[] = {
        {none, CompactText(), true},
        {none, emptied, true},
        {a, shared, true},
        {a, own, true},
        {a, b, false},
        {a, none, false},
        {ab, a, false},
        {emptied, b, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.left << " / " << c.right;
        EXPECT_EQ(c.right == c.left, c.equal) << c.right << " / " << c.left;
    }
}

// Copies share one text: whichever way one of them changes, the others keep theirs, also where the
// new text is read from the shared one itself.
TEST(CompactText, ASharedTextChangesOnlyInTheCopyChanged) {
    struct Case {
        const char* name;
        void (*change)(CompactText& text);
        const char* changed;
    };
    const Case cases[] = {
        {"assigned", [](CompactText& t) { t = "other"; }, "other"},
        {"assigned a part of itself", [](CompactText& t) { t = std::string_view(t.str()).substr(1); }, "hared"},
        {"appended to", [](CompactText& t) { t += "!"; }, "shared!"},
        {"appended to itself", [](CompactText& t) { t += std::string_view(t.str()); }, "sharedshared"},
        {"edited", [](CompactText& t) { t.edit()[0] = 'S'; }, "Shared"},
        {"cleared", [](CompactText& t) { t.clear(); }, ""},
        {"moved from", [](CompactText& t) { CompactText taken = std::move(t); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompactText original("shared");
        CompactText copy = original;
        CompactText other;
        other = copy;
        ASSERT_TRUE(copy.SharesWith(original));
        c.change(copy);
        EXPECT_EQ(copy.str(), c.changed);
        EXPECT_EQ(original.str(), "shared");
        EXPECT_EQ(other.str(), "shared");
        EXPECT_FALSE(copy.SharesWith(original));
    }
}
