#include <gtest/gtest.h>

#include <string>

#include "generator/databases/support/CreateScript.h"
#include "project/editing/ModelEditing.h"
#include "support/project/OrderModel.h"

namespace zentaro::testing {
namespace {

// Firebird makes a named foreign key's index under the constraint's name, and refuses an index of
// that name made before it (as a model read from MariaDB has one for each foreign key). The script
// leaves out only an index the constraint makes itself: same name, same columns, plain.
TEST(ForeignKeyIndexScript, FirebirdLeavesOutTheIndexTheForeignKeyMakes) {
    struct Case {
        const char* what;
        const char* name;
        bool onOther;
        bool unique;
        bool written;
    };
    const Case cases[] = {
        {"named as the constraint, over its column", "fk_player_team", false, false, false},
        {"named as the constraint in other case", "FK_PLAYER_TEAM", false, false, false},
        {"named apart", "ix_player_team", false, false, true},
        {"named as the constraint, over another column", "fk_player_team", true, false, true},
        {"named as the constraint, unique", "fk_player_team", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(520);
        TEntita& team = p.build.Entity("team");
        KeyColumnOfType(p, team, "team_id", "INTEGER");
        TEntita& player = p.build.Entity("player");
        const TAtribut& id = KeyColumnOfType(p, player, "player_id", "INTEGER");
        TRelace& r = *AddRelation(p.model, team.ID, player.ID, TRelace::kNonIdentifying);
        r.FKCONSTRAINT = "fk_player_team";
        const TAtribut* teamId = nullptr;
        for (const TAtribut* a : p.model.Attributes.Items()) {
            teamId = a->ENTITYID == player.ID && a->ReferencesRelation(r.ID) ? a : teamId;
        }
        ASSERT_NE(teamId, nullptr);
        p.build.Index(player, c.name, {c.onOther ? &id : teamId}).UNIQUE = c.unique;

        const std::string script = GenerateCreateScript(p.model).text;
        EXPECT_NE(script.find("ADD CONSTRAINT fk_player_team FOREIGN KEY (team_id)"), std::string::npos) << script;
        const std::string index = std::string("INDEX ") + c.name + " ON player (";
        EXPECT_EQ(script.find(index) != std::string::npos, c.written) << script;
        EXPECT_EQ(script.find("'DROP INDEX " + std::string(c.name) + "'") != std::string::npos, c.written) << script;
    }
}

}  // namespace
}  // namespace zentaro::testing
