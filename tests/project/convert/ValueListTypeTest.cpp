#include <gtest/gtest.h>

#include <optional>

#include "project/convert/ValueListType.h"

namespace zentaro {
namespace {

TEST(ValueListType, ReadsQuotedLiteralsAndRefusesAnythingElse) {
    const std::vector<std::pair<std::string, std::optional<StringList>>> cases = {
        {"'a'", StringList{"a"}},
        {" 'a' ,\t'b c'\n", StringList{"a", "b c"}},
        {"'it''s',''", StringList{"it's", ""}},
        {"'a,b'", StringList{"a,b"}},
        {"", std::nullopt},
        {"a,b", std::nullopt},
        {"('a','b')", std::nullopt},
        {"'a',", std::nullopt},
        {"'a',,'b'", std::nullopt},
        {"'a' 'b'", std::nullopt},
        {"'open", std::nullopt},
        {"'a''", std::nullopt},
    };
    for (const auto& [text, values] : cases) {
        EXPECT_EQ(ParseValueList(text), values) << text;
    }
}

TEST(ValueListType, WritesTheListBackAndMeasuresIt) {
    const StringList values{"it's", "", "large"};
    EXPECT_EQ(FormatValueList(values), "'it''s','','large'");
    EXPECT_EQ(ParseValueList(FormatValueList(values)), values);
    EXPECT_EQ(ValueListLength(ValueListKind::kOneOf, values), 5);
    EXPECT_EQ(ValueListLength(ValueListKind::kSetOf, values), 11);
    EXPECT_EQ(ValueListLength(ValueListKind::kSetOf, {}), 0);
}

}  // namespace
}  // namespace zentaro
