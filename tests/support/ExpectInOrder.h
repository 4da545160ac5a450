#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentaro::testing {

// Fails when one of the parts is missing from the text or out of order.
inline void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
    size_t from = 0;
    for (const std::string& part : parts) {
        const size_t at = text.find(part, from);
        ASSERT_NE(at, std::string::npos) << part << " missing after offset " << from << " in\n" << text;
        from = at + part.size();
    }
}

}  // namespace zentaro::testing
