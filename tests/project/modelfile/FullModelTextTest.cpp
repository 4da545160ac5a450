#include <gtest/gtest.h>

#include "model/objects/TIndex_item.h"
#include "project/projekt/TProjekt.h"
#include "support/project/FullModelText.h"
#include "support/project/OrderModel.h"
#include "support/project/SampleModel.h"

namespace zentaro::testing {
namespace {

// The text the database round-trip tests compare models by: two makings of one model read alike,
// and a field deep inside the model (an index column's order) shows.
TEST(FullModelText, TwoMakingsOfAModelReadAlikeAndEveryFieldShows) {
    ShippedProject first(kSampleDatabaseId);
    ShippedProject second(kSampleDatabaseId);
    ASSERT_TRUE(first.loaded && second.loaded);
    BuildOrderModel(first);
    BuildOrderModel(second);
    const std::string text = FullModelText(first.model);
    EXPECT_EQ(FullModelText(second.model), text);
    EXPECT_EQ(text.find("<GUID>"), std::string::npos);

    ASSERT_GT(second.model.IndexItems.Count(), 0);
    TIndex_item& item = *second.model.IndexItems.GetItem(0);
    item.DESCENDING = !item.DESCENDING;
    EXPECT_NE(FullModelText(second.model), text);
}

}  // namespace
}  // namespace zentaro::testing
