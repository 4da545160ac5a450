#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/editing/MigrationModel.h"
#include "project/editing/ModelEditing.h"

// How a migrated column follows later changes of its parent key, by the model's synchronisation
// setting, and which changes of the user it keeps.
namespace zentaro::testing {
namespace {

// A (a1 with a default and definitions) -> B, migrated and recorded as after a load.
struct Migrated {
    explicit Migrated(uint8_t synchronization, uint8_t type = TRelace::kIdentifying) {
        p.model.SYNCHRONIZATION = synchronization;
        a = &p.build.Entity("A");
        a1 = &p.build.Key(*a, "a1", kStringType);
        a1->COLNAME = "A_ONE";
        a1->DEFAULT = "1";
        a1->IDDEFAULT = 5;
        a1->DEF = "d";
        a1->NOTNULL = true;
        b = &p.build.Entity("B");
        AddRelation(p.model, a->ID, b->ID, type);
        RemoveOrphanAttributes(p.model);
        ba1 = Named(p.model, *b, "a1");
    }

    void ChangeParentAndMigrate() {
        a1->COLNAME = "A_FIRST";
        a1->DEFAULT = "2";
        a1->IDDEFAULT = 6;
        a1->DEF = "e";
        a1->LENGTH = 50;
        a1->NOTNULL = false;
        CheckAttributes(p.model, a->ID, true, true);
    }

    TestProject p;
    TEntita* a;
    TEntita* b;
    TAtribut* a1;
    TAtribut* ba1;
};

TEST(ForeignKeySync, SynchronizationDecidesWhichValuesFollowTheParent) {
    struct Case {
        uint8_t synchronization;
        bool userChanged;
        std::string defaultValue;
        int32_t idDefault;
        std::string def;
    };
    const std::vector<Case> cases = {
        // Complete: always overwritten (the dictionary references are not among its values).
        {0, false, "2", 0, "e"},
        {0, true, "2", 0, "e"},
        // Partial: follows only what the user left as it came.
        {1, false, "2", 6, "e"},
        {1, true, "7", 6, "e"},
        // None: not even copied when the column was made.
        {2, false, "", 0, ""},
        {2, true, "7", 0, ""},
    };
    for (const Case& c : cases) {
        Migrated m(c.synchronization);
        ASSERT_TRUE(m.ba1);
        if (c.userChanged) {
            m.ba1->DEFAULT = "7";
        }
        m.ChangeParentAndMigrate();
        const std::string context =
            "synchronization " + std::to_string(c.synchronization) + (c.userChanged ? ", changed" : ", untouched");
        EXPECT_EQ(m.ba1->DEFAULT, c.defaultValue) << context;
        EXPECT_EQ(m.ba1->IDDEFAULT, c.idDefault) << context;
        EXPECT_EQ(m.ba1->DEF, c.def) << context;
        // Name, column name and type follow whatever the setting.
        EXPECT_EQ(m.ba1->COLNAME, "A_FIRST") << context;
        EXPECT_EQ(m.ba1->LENGTH, 50) << context;
    }
}

// A model read from a database holds a key column of another type than its counter key exports (an
// INTEGER column referring to a row id): an edit of the parent that leaves its key's type keeps the
// column's type, and a new type of the parent key reaches it.
TEST(ForeignKeySync, AKeyColumnKeepsItsTypeUntilTheParentKeysTypeChanges) {
    struct Case {
        const char* edit;
        void (*change)(Migrated&);
        int32_t type;
        int32_t length;
    };
    const std::vector<Case> cases = {
        {"column added", [](Migrated& m) { m.p.build.Attribute(*m.a, "note", kStringType); }, kNumberType, 12},
        {"key renamed", [](Migrated& m) { m.a1->NAME = m.a1->COLNAME = "id"; }, kNumberType, 12},
        {"default changed", [](Migrated& m) { m.a1->DEFAULT = "2"; }, kNumberType, 12},
        {"key retyped", [](Migrated& m) { m.a1->DATATYPEID = kIntegerType; }, kIntegerType, 20},
        {"key's length changed", [](Migrated& m) { m.a1->LENGTH = 30; }, kStringType, 30},
    };
    for (const uint8_t synchronization : {0, 1, 2}) {
        for (const Case& c : cases) {
            const std::string context = std::to_string(synchronization) + ", " + c.edit;
            Migrated m(synchronization);
            m.ba1->DATATYPEID = kNumberType;
            m.ba1->LENGTH = 12;
            RemoveOrphanAttributes(m.p.model);  // as a load records them
            c.change(m);
            CheckAttributes(m.p.model, m.a->ID, true, true);
            EXPECT_EQ(m.ba1->DATATYPEID, c.type) << context;
            EXPECT_EQ(m.ba1->LENGTH, c.length) << context;
        }
    }

    // A counter key's column read as another integer than the counter exports stays so.
    Migrated counter(1);
    counter.a1->DATATYPEID = kCounterType;
    CheckAttributes(counter.p.model, counter.a->ID, true, true);
    ASSERT_EQ(counter.ba1->DATATYPEID, kIntegerType);
    counter.ba1->DATATYPEID = kNumberType;
    RemoveOrphanAttributes(counter.p.model);
    counter.p.build.Attribute(*counter.a, "note", kStringType);
    CheckAttributes(counter.p.model, counter.a->ID, true, true);
    EXPECT_EQ(counter.ba1->DATATYPEID, kNumberType);
}

TEST(ForeignKeySync, ColumnNameTheUserChangedStays) {
    Migrated m(0);
    m.ba1->COLNAME = "BUYER_ID";
    m.ChangeParentAndMigrate();
    EXPECT_EQ(m.ba1->COLNAME, "BUYER_ID");
}

TEST(ForeignKeySync, NameFollowsTheParentsRoleName) {
    Migrated m(1);
    m.a1->ROLENAME = "Owner";
    CheckAttributes(m.p.model, m.a->ID, true, true);
    EXPECT_EQ(m.ba1->NAME, "Owner");
    m.a1->ROLENAME = "  ";
    CheckAttributes(m.p.model, m.a->ID, true, true);
    EXPECT_EQ(m.ba1->NAME, "a1");
}

TEST(ForeignKeySync, NotNullFollowsOnlyInKeyColumns) {
    Migrated identifying(1, TRelace::kIdentifying);
    identifying.ChangeParentAndMigrate();
    EXPECT_FALSE(identifying.ba1->NOTNULL);

    Migrated plain(1, TRelace::kNonIdentifying);
    EXPECT_TRUE(plain.ba1->NOTNULL);  // a new column starts as its parent
    plain.ChangeParentAndMigrate();
    EXPECT_TRUE(plain.ba1->NOTNULL);
}

TEST(ForeignKeySync, ForcedSynchronisationOverwritesWhatTheUserChanged) {
    Migrated m(1);
    m.ba1->DEFAULT = "7";
    m.ba1->DEF3 = "mine";
    m.a1->DEF3 = "parent's";
    SyncForeignKeyAttribute(m.p.model, *m.a1, *m.ba1, true, false);
    EXPECT_EQ(m.ba1->DEFAULT, "1");
    EXPECT_EQ(m.ba1->DEF3, "parent's");
}

// A foreign key holds its parent's values: the parent's counter clause stays behind, whatever the
// setting copies, and a column migrated with it before loses it on its next migration.
TEST(ForeignKeySync, TheParentsCounterClauseStaysWithTheParent) {
    struct Case {
        std::string parentDef2;
        std::string migrated;
    };
    const std::vector<Case> cases = {
        {"AUTO_INCREMENT", ""},
        {" auto_increment  INVISIBLE", "INVISIBLE"},
        {"ON UPDATE current_timestamp() AUTO_INCREMENT", "ON UPDATE current_timestamp()"},
        {"AUTO_INCREMENT AUTO_INCREMENT", ""},
        {"NO_AUTO_INCREMENT AUTO_INCREMENTS", "NO_AUTO_INCREMENT AUTO_INCREMENTS"},
        {" INVISIBLE ", " INVISIBLE "},
        {"COMMENT 'AUTO_INCREMENT id' AUTO_INCREMENT", "COMMENT 'AUTO_INCREMENT id'"},
        {"COLLATE \"AUTO_INCREMENT\"", "COLLATE \"AUTO_INCREMENT\""},
        {"COMMENT 'it''s `AUTO_INCREMENT`' AUTO_INCREMENT", "COMMENT 'it''s `AUTO_INCREMENT`'"},
    };
    for (const uint8_t synchronization : {0, 1}) {
        for (const Case& c : cases) {
            const std::string context = "synchronization " + std::to_string(synchronization) + ", " + c.parentDef2;
            Migrated m(synchronization);
            m.a1->DEF2 = c.parentDef2;
            m.ChangeParentAndMigrate();
            EXPECT_EQ(m.ba1->DEF2, c.migrated) << context;
            // A second child made by a new relationship takes the same.
            TEntita& other = m.p.build.Entity("C");
            AddRelation(m.p.model, m.a->ID, other.ID, TRelace::kNonIdentifying);
            ASSERT_NE(Named(m.p.model, other, "a1"), nullptr) << context;
            EXPECT_EQ(Named(m.p.model, other, "a1")->DEF2, c.migrated) << context;
        }
    }

    // Migrated with the counter before: partial synchronisation takes it out too, and keeps a value
    // the user gave.
    for (const std::string& held : {std::string("AUTO_INCREMENT"), std::string("INVISIBLE")}) {
        Migrated m(1);
        m.a1->DEF2 = m.ba1->DEF2 = "AUTO_INCREMENT";
        RemoveOrphanAttributes(m.p.model);  // records the values as after a load
        m.ba1->DEF2 = held;
        m.ChangeParentAndMigrate();
        EXPECT_EQ(m.ba1->DEF2, held == "INVISIBLE" ? held : "") << held;
    }
}

// The counter clause is a word of Def 2 as the model's database reads it: not inside a comment or a
// literal (with the database's escapes), nor part of a longer word.
TEST(ForeignKeySync, TheCounterClauseIsReadAsTheDatabaseReadsDef2) {
    struct Case {
        const char* dialect;
        std::string parentDef2;
        std::string migrated;
    };
    const std::vector<Case> cases = {
        {"", "/* it's the key's */ AUTO_INCREMENT", "/* it's the key's */"},
        {"", "AUTO_INCREMENT$2 AUTO_INCREMENT", "AUTO_INCREMENT$2"},
        {"MySQL", "COMMENT 'it\\'s AUTO_INCREMENT' AUTO_INCREMENT", "COMMENT 'it\\'s AUTO_INCREMENT'"},
        {"MySQL", "# AUTO_INCREMENT\nAUTO_INCREMENT", "# AUTO_INCREMENT"},
        {"PostgreSQL", "DEFAULT $$it's$$ AUTO_INCREMENT", "DEFAULT $$it's$$"},
    };
    for (const Case& c : cases) {
        Migrated m(0);
        m.p.definition.UserVariables().SetString("SqlDialect", c.dialect);
        m.a1->DEF2 = c.parentDef2;
        m.ChangeParentAndMigrate();
        EXPECT_EQ(m.ba1->DEF2, c.migrated) << c.dialect << ": " << c.parentDef2;
    }
}

}  // namespace
}  // namespace zentaro::testing
