#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/engine/ViewOrder.h"
#include "project/definitions/SqlNames.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

using Names = std::vector<std::string>;

// Views given as texts in model order (a placeholder text takes its NAME, "v" plus its place);
// answers their made names in making order.
Names MakingOrder(const std::vector<std::string>& texts, const SqlLexicon& lexicon = {}) {
    TestProject p;
    TEntita& table = p.build.Entity("t");
    std::vector<TTrigger*> views;
    for (size_t i = 0; i < texts.size(); ++i) {
        TTrigger& view = p.build.Trigger(table, "v" + std::to_string(i), texts[i]);
        view.TYPE = TTrigger::kView;
        view.ENTITYID = 0;
        views.push_back(&view);
    }
    Names names;
    for (const TTrigger* view : ViewsInMakingOrder(views, lexicon)) {
        names.push_back(view->NAME);
    }
    return names;
}

TEST(ViewOrder, AViewComesAfterTheViewsItReadsElseInModelOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        Names order;
        SqlLexicon lexicon = {};
    };
    const Case cases[] = {
        {"none reads another",
         {"CREATE VIEW a AS SELECT 1 FROM t", "CREATE VIEW b AS SELECT 1 FROM t", "CREATE VIEW c AS SELECT 1 FROM t"},
         {"v0", "v1", "v2"}},
        {"each reads the next",
         {"CREATE VIEW a AS SELECT x FROM b", "CREATE VIEW b AS SELECT x FROM c", "CREATE VIEW c AS SELECT x FROM t"},
         {"v2", "v1", "v0"}},
        {"one reads a later one, delimited and in other case, through a placeholder",
         {"CREATE VIEW %VIEWNAME% AS SELECT x FROM \"V2\"", "CREATE VIEW b AS SELECT x FROM t",
          "CREATE VIEW v2 AS SELECT x FROM t"},
         {"v2", "v0", "v1"}},
        {"a name in a literal or a comment is read by nothing",
         {"CREATE VIEW a AS SELECT 'b' AS x FROM t -- b", "CREATE VIEW b AS SELECT x FROM t"},
         {"v0", "v1"}},
        {"of two that read each other, the one the first reads comes first",
         {"CREATE VIEW a AS SELECT x FROM b", "CREATE VIEW b AS SELECT x FROM a", "CREATE VIEW c AS SELECT x FROM t"},
         {"v1", "v0", "v2"}},
        {"a qualified name",
         {"CREATE VIEW a AS SELECT x FROM s.b", "CREATE VIEW s.b AS SELECT x FROM t"},
         {"v1", "v0"}},
        {"a name qualified by a delimited schema",
         {"CREATE VIEW a AS SELECT x FROM \"s\".\"b\"", "CREATE VIEW \"s\".\"b\" AS SELECT x FROM t"},
         {"v1", "v0"}},
        {"a delimited schema before a bare name",
         {"CREATE VIEW a AS SELECT x FROM s.b", "CREATE VIEW \"s\".b AS SELECT x FROM t"},
         {"v1", "v0"}},
        {"views of one name in two schemas, the second reading the first",
         {"CREATE VIEW s1.v AS SELECT x FROM t", "CREATE VIEW s2.v AS SELECT x FROM s1.v"},
         {"v0", "v1"}},
        {"views of one name in two schemas, the first reading the second",
         {"CREATE VIEW \"s1\".v AS SELECT x FROM s2.v", "CREATE VIEW s2.\"V\" AS SELECT x FROM t"},
         {"v1", "v0"}},
        {"a MariaDB quote escaped in a literal before the name read",
         {"CREATE VIEW a AS SELECT 'it\\'s' AS x FROM b", "CREATE VIEW b AS SELECT x FROM t"},
         {"v1", "v0"},
         SqlNames::LexiconOf(SqlNames::Style::MySQL)},
        {"a name MariaDB reads in a comment after a hash",
         {"CREATE VIEW a AS SELECT x FROM t # b", "CREATE VIEW b AS SELECT x FROM a"},
         {"v0", "v1"},
         SqlNames::LexiconOf(SqlNames::Style::MySQL)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MakingOrder(c.texts, c.lexicon), c.order);
    }
}

}  // namespace
}  // namespace zentaro::testing
