#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/editing/ModelEditing.h"
#include "support/project/ModelBuilder.h"

// A new relationship takes the model's foreign key name rule, made apart where the name it makes is
// one another relationship makes already: the database refuses a second constraint of that name.
namespace zentaro::testing {
namespace {

TEST(ForeignKeyName, ANewRelationshipMakesANameNoOtherMakes) {
    struct Case {
        const char* what;
        std::string rule;
        std::vector<std::pair<int, int>> added;  // parent, child by index into the tables a, b, c
        std::vector<std::string> made;           // the names the relationships make, in turn
    };
    const std::string rule = "fk_%childtablename%_%parenttablename%";
    const Case cases[] = {
        {"one between each pair", rule, {{0, 1}, {0, 2}, {1, 2}}, {"fk_b_a", "fk_c_a", "fk_c_b"}},
        {"three between the same pair", rule, {{0, 1}, {0, 1}, {0, 1}}, {"fk_b_a", "fk_b_a_2", "fk_b_a_3"}},
        {"a self reference twice", rule, {{0, 0}, {0, 0}}, {"fk_a_a", "fk_a_a_2"}},
        {"no rule", "", {{0, 1}, {0, 1}}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestProject p;
        p.model.DEFAULTPHRELNAME = c.rule;
        TEntita* tables[] = {&p.build.Entity("a"), &p.build.Entity("b"), &p.build.Entity("c")};
        p.build.Key(*tables[0], "id");
        p.build.Key(*tables[1], "id");
        std::vector<std::string> made;
        for (const auto& [parent, child] : c.added) {
            const TRelace& r = *AddRelation(p.model, tables[parent]->ID, tables[child]->ID, TRelace::kNonIdentifying);
            made.push_back(r.ExpandRelationMacros(r.FKCONSTRAINT));
        }
        EXPECT_EQ(made, c.made);
    }
}

// A relationship the model holds keeps its name, even one the rule makes twice.
TEST(ForeignKeyName, NamesTheModelHoldsStay) {
    TestProject p;
    p.model.DEFAULTPHRELNAME = "fk_%childtablename%_%parenttablename%";
    TEntita& a = p.build.Entity("a");
    TEntita& b = p.build.Entity("b");
    p.build.Key(a, "id");
    TRelace& first = p.build.Relation(a, b, TRelace::kNonIdentifying);
    TRelace& second = p.build.Relation(a, b, TRelace::kNonIdentifying);
    const TRelace& third = *AddRelation(p.model, a.ID, b.ID, TRelace::kNonIdentifying);
    EXPECT_EQ(first.FKCONSTRAINT, "fk_%childtablename%_%parenttablename%");
    EXPECT_EQ(second.FKCONSTRAINT, "fk_%childtablename%_%parenttablename%");
    EXPECT_EQ(third.ExpandRelationMacros(third.FKCONSTRAINT), "fk_b_a_2");
}

}  // namespace
}  // namespace zentaro::testing
