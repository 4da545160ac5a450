/*
 * Checks that a pool hands out one shared text for equal short inputs, passes longer ones through
 * unshared, and still finds its entries as it grows. SharesWith does the checking, since equal
 * contents alone would not prove sharing.
 */
#include "model/common/TextPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zentaro;

TEST(TextPool, EqualShortTextsShareOneTextAndLongOnesComeAsTheyAre) {
    TextPool pool;
    const CompactText first = pool.Share("Column 1");
    const CompactText again = pool.Share(std::string("Column 1"));
    const CompactText other = pool.Share("Column 2");
    EXPECT_TRUE(again.SharesWith(first));
    EXPECT_FALSE(other.SharesWith(first));
    EXPECT_EQ(again, "Column 1");
    EXPECT_EQ(other, "Column 2");

    // One character over the limit, so two equal texts come back as separate ones.
    const std::string longText(TextPool::kLongestShared + 1, 'x');
    const CompactText longOne = pool.Share(std::string(longText));
    EXPECT_EQ(longOne, longText);
    EXPECT_FALSE(pool.Share(std::string(longText)).SharesWith(longOne));
    EXPECT_TRUE(pool.Share("").empty());
}

TEST(TextPool, ATextChangedAfterwardsLeavesThePoolAndTheOthersAlone) {
    TextPool pool;
    CompactText changed = pool.Share("0");
    // The append has to detach this text first; changed in place, the pooled "0" would come back
    // as "01" below.
    changed += "1";
    const CompactText later = pool.Share("0");
    EXPECT_EQ(changed, "01");
    EXPECT_EQ(later, "0");
}

TEST(TextPool, TextsStayFoundAsThePoolGrows) {
    TextPool pool;
    std::vector<CompactText> first;
    // The handles kept in first let the second pass compare identity for every entry, however
    // often the pool has had to make room since.
    for (int i = 0; i < 3000; ++i) {
        first.push_back(pool.Share("text " + std::to_string(i)));
    }
    for (int i = 0; i < 3000; ++i) {
        const CompactText again = pool.Share("text " + std::to_string(i));
        ASSERT_TRUE(again.SharesWith(first[static_cast<size_t>(i)])) << i;
    }
}
