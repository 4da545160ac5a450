/*
 * Checks the conversion of "description|patterns" pairs into the filter text Qt file dialogs take.
 */
#include <gtest/gtest.h>

#include "scripting/host/FileChooserFilter.h"

namespace zentaro::testing {
namespace {

TEST(FileChooserFilter, PairsBecomeQtFilters) {
    // A description without patterns stays bare. Patterns are not added twice when the description
    // already ends with exactly these; "Any (*.js)" with *.js;*.pl does get its list.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"SQL scripts|*.sql", "SQL scripts (*.sql)"},
        {"Scripts|*.sql; *.ddl|All files|*.*", "Scripts (*.sql *.ddl);;All files (*.*)"},
        {"Lonely", "Lonely"},
        {"Text|*.txt|Odd", "Text (*.txt);;Odd"},
        {"JScript files (*.js)|*.js|Any (*.js)|*.js;*.pl", "JScript files (*.js);;Any (*.js) (*.js *.pl)"},
    };
    for (const auto& [filter, qt] : cases) {
        EXPECT_EQ(ToQtFileFilter(filter), qt) << filter;
    }
}

}  // namespace
}  // namespace zentaro::testing
