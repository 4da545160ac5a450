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

// A text taken from a builder and put into another one with a few pieces around it, as a walk's
// text in its template line, comes out in order; with room left in it, the whole is made in the
// inner text's own buffer rather than in a copy.
TEST(TextBuilder, TakesAnInnerTextWithThePiecesAroundIt) {
    const size_t chunk = TextBuilder::kChunkSize;
    struct Case {
        std::vector<size_t> before;
        std::vector<size_t> inner;
        std::vector<size_t> after;
        bool inPlace;
    };
    const std::vector<Case> cases = {
        {{}, {chunk, chunk / 3}, {1}, true},
        {{2, 40}, {chunk, chunk, 7}, {1, 3}, true},
        {{chunk / 4 - 1}, {chunk, chunk}, {}, true},
        {{chunk / 8, 9}, {chunk, 3 * chunk}, {chunk / 4, 2}, true},
        // More around it than its room: joined anew.
        {{chunk}, {chunk / 2, chunk / 2}, {2 * chunk}, false},
        {{2 * chunk}, {chunk, chunk}, {5}, false},
    };
    for (const Case& c : cases) {
        std::string expected;
        char letter = 'a';
        const auto piece = [&](size_t size) {
            std::string text(size, letter++);
            expected += text;
            return text;
        };
        std::vector<std::string> before;
        for (size_t size : c.before) {
            before.push_back(piece(size));
        }
        TextBuilder inner;
        for (size_t size : c.inner) {
            inner.Append(piece(size));
        }
        std::string innerText = inner.Take();
        const char* const innerData = innerText.data();
        TextBuilder outer;
        for (std::string& text : before) {
            outer.Append(std::move(text));
        }
        outer.Append(std::move(innerText));
        for (size_t size : c.after) {
            outer.Append(piece(size));
        }
        const std::string whole = outer.Take();
        EXPECT_EQ(whole, expected) << c.before.size() << "/" << c.inner.size() << "/" << c.after.size();
        EXPECT_EQ(whole.data() == innerData, c.inPlace) << c.before.size() << "/" << c.inner.size();
    }
}

}  // namespace
}  // namespace zentaro::testing
