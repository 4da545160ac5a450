#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/engine/TextBuilder.h"

namespace zentaro::testing {
namespace {

// Pieces of every size, small ones between chunk boundaries and large ones kept whole, come out
// in order and complete, and the builder starts afresh after Take.
TEST(TextBuilder, GivesThePiecesInOrder) {
    const size_t chunk = TextBuilder::kChunkSize;
    const std::vector<std::vector<size_t>> cases = {
        {},
        {3},
        {chunk},
        {5, chunk, 7},
        {chunk - 1, 2, chunk / 2, chunk / 2 - 1, 1},
        {chunk / 3, chunk / 3, chunk / 3, chunk / 3, 2 * chunk, 9},
    };
    for (const std::vector<size_t>& sizes : cases) {
        TextBuilder builder;
        std::string expected;
        for (size_t i = 0; i < sizes.size(); ++i) {
            std::string piece(sizes[i], static_cast<char>('a' + i));
            expected += piece;
            if (i % 2 == 0) {
                builder.Append(std::move(piece));
            } else {
                builder.Append(std::string_view(piece));
            }
        }
        EXPECT_EQ(builder.size(), expected.size());
        EXPECT_EQ(builder.Take(), expected) << sizes.size() << " pieces";
        EXPECT_TRUE(builder.empty());
        builder.Append(std::string_view("x"));
        EXPECT_EQ(builder.Take(), "x");
    }
}

}  // namespace
}  // namespace zentaro::testing
