/*
 * Checks which name is taken from a script's CREATE statement for the kind of object wanted, and
 * when the given label is returned instead. The first test lists texts that hold such a name, the
 * second texts that do not.
 */
#include "model/common/SqlCreatedName.h"

#include <gtest/gtest.h>

using namespace zentaro;

TEST(SqlCreatedName, IsTheNameAfterTheKindOfObjectAsTheTextWritesIt) {
    struct Case {
        const char* text;
        CreatedKind kind;
        const char* expected;
    };
    // Names come back exactly as written, with their quotes, brackets and schema prefix. The \xF8
    // and \xE1 bytes are single-byte letters, not valid UTF-8 here, and must pass through
    // unchanged. CreatedKind::Procedure also matches CREATE FUNCTION, while a search for a trigger
    // passes over the function before it.
    const Case cases[] = {
        {"CREATE VIEW P\xF8hled_objedn\xE1vek AS SELECT 1", CreatedKind::View, "P\xF8hled_objedn\xE1vek"},
        {"-- the orders\ncreate or replace view \"p\xF8hled objedn\xE1vek\"\nAS SELECT 1;", CreatedKind::View,
         "\"p\xF8hled objedn\xE1vek\""},
        {"CREATE MATERIALIZED VIEW IF NOT EXISTS sales.\"Order View\" AS SELECT 1", CreatedKind::View,
         "sales.\"Order View\""},
        {"CREATE ALGORITHM=UNDEFINED DEFINER=`root`@`%` SQL SECURITY DEFINER VIEW `v orders` AS select 1",
         CreatedKind::View, "`v orders`"},
        {"CREATE OR REPLACE FUNCTION audit() RETURNS trigger AS $$ BEGIN RETURN NEW; END $$ LANGUAGE plpgsql;\n"
         "CREATE TRIGGER trg_audit BEFORE INSERT ON t FOR EACH ROW EXECUTE FUNCTION audit();",
         CreatedKind::Trigger, "trg_audit"},
        {"CREATE OR REPLACE FUNCTION audit() RETURNS trigger AS $$ BEGIN RETURN NEW; END $$ LANGUAGE plpgsql;",
         CreatedKind::Procedure, "audit"},
        {"CREATE PROCEDURE [dbo].[count orders] @p int AS SELECT 1", CreatedKind::Procedure, "[dbo].[count orders]"},
        // A CREATE of something else, a name written in a comment or a literal, is passed over.
        {"CREATE TABLE log (v int); /* CREATE VIEW fake */ SELECT 'CREATE VIEW x';\nCREATE VIEW real_one AS SELECT 1",
         CreatedKind::View, "real_one"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SqlCreatedName(c.text, "label", c.kind), c.expected) << c.text;
    }
}

TEST(SqlCreatedName, IsTheLabelForAPlaceholderOrATextThatMakesNoSuchObject) {
    // The label is the answer when the name is a %...% placeholder, when the text stops before a
    // name, when it is empty, or when it creates another kind of object than the one asked for.
    for (const auto& [text, kind] :
         {std::pair{"CREATE VIEW %VIEWNAME% AS SELECT 1", CreatedKind::View},
          std::pair{"CREATE TRIGGER %TriggerName% AFTER INSERT ON %tablename% BEGIN END", CreatedKind::Trigger},
          std::pair{"SELECT 1", CreatedKind::View}, std::pair{"CREATE VIEW", CreatedKind::View},
          std::pair{"CREATE TABLE v (a int)", CreatedKind::View},
          std::pair{"CREATE VIEW AS SELECT 1", CreatedKind::Procedure}, std::pair{"", CreatedKind::Trigger}}) {
        EXPECT_EQ(SqlCreatedName(text, "Přehled objednávek", kind), "Přehled objednávek") << text;
    }
}
