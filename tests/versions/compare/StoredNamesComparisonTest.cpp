#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ComparisonFixture.h"
#include "model/common/Cp1250.h"
#include "model/common/Guid.h"
#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "support/ServiceFakes.h"
#include "support/project/DesignedShopModel.h"
#include "support/project/OrderModel.h"
#include "versions/compare/TProjZmeny.h"

// The designed shop on PostgreSQL against the same database read back, built here as the
// PostgreSQL reader gives it: names folded, a default and a check as written, the alternate key as
// its column's unique constraint, the view by the name its text makes.
namespace zentaro::testing {
namespace {

TEntita& EntityNamed(TProjekt& model, const std::string& name) {
    return *static_cast<TEntita*>(model.Entities.FindByName(name));
}

TAtribut& ColumnNamed(TProjekt& model, const std::string& table, const std::string& column) {
    const int32_t entityId = EntityNamed(model, table).ID;
    for (TAtribut* attribute : model.Attributes.Items()) {
        if (attribute->ENTITYID == entityId && attribute->COLNAME == column) {
            return *attribute;
        }
    }
    throw std::runtime_error("no column " + column);
}

// The read-back form of the designed model, of another project.
std::unique_ptr<TProjekt> AsReadBack(TProjekt& designed) {
    std::unique_ptr<TProjekt> read = Reloaded(designed);
    read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
    for (TEntita* entity : read->Entities.Items()) {
        entity->NAME = entity->TABLENAME = cp1250::LowerCase(entity->TABLENAME);
        entity->PKCONSTRAINT = cp1250::LowerCase(entity->PKCONSTRAINT);
    }
    for (TAtribut* column : read->Attributes.Items()) {
        if (column->COLNAME != "\xC8\xEDslo") {  // PostgreSQL folds ASCII capitals alone
            column->NAME = column->COLNAME = cp1250::LowerCase(column->COLNAME);
        }
        column->CHECK = ReplaceTextAll(column->CHECK, "%colname%", column->COLNAME);
        column->CHECKCONSTRAINT = cp1250::LowerCase(column->CHECKCONSTRAINT);
    }
    // An index names its columns by their names, a label being no part of the database.
    for (TIndex_item* item : read->IndexItems.Items()) {
        item->NAME = read->Attributes.FindById(item->ATTRIBUTEID)->COLNAME;
    }
    for (TDict_item* type : read->DictTypes.Items()) {
        type->NAME = type->DICTNAME = cp1250::LowerCase(type->DICTNAME);
    }
    TAtribut& email = ColumnNamed(*read, "z\xE1kazn\xEDk", "email");
    email.UNIQUE = true;
    email.UNIQUECONSTRAINT = "ak_email";
    read->AlterKeyItems.DeleteKeyItems(read->AlterKeys.GetItem(0)->ID);
    read->AlterKeys.DeleteAndFree(0);
    read->Triggers.FindByName(TheDesignedShopNames(500).viewLabel)->NAME =
        "p\xF8"
        "ehled_objedn\xE1vek";
    return read;
}

std::vector<std::string> Changed(TProjekt& newModel, TProjekt& oldModel) {
    FakeUiPrompt prompt;
    TProjZmeny changes(prompt);
    changes.NewModel = &newModel;
    changes.OldModel = &oldModel;
    changes.CompareProjects();
    EXPECT_EQ(changes.CompareMode, TProjZmeny::kByPhysicalName);
    std::vector<std::string> changed;
    for (const std::string& row : Rows(changes)) {
        if (row.back() != '0') {
            changed.push_back(row);
        }
    }
    return changed;
}

TEST(StoredNamesComparison, TheDesignedModelMeetsItsDatabaseReadBackUnchanged) {
    ShippedProject p(500);
    BuildDesignedShopModel(p);
    const std::unique_ptr<TProjekt> read = AsReadBack(p.model);
    EXPECT_EQ(Changed(p.model, *read), std::vector<std::string>{});
    EXPECT_EQ(Changed(*read, p.model), std::vector<std::string>{});
}

// What the database does not store as one stays a change: a real rename, a check of another value.
TEST(StoredNamesComparison, ARealRenameAndAnotherCheckStayChanges) {
    ShippedProject p(500);
    BuildDesignedShopModel(p);
    const std::unique_ptr<TProjekt> read = AsReadBack(p.model);
    EntityNamed(p.model, "Z\xE1kazn\xEDk").TABLENAME = "\"Z\xE1kazn\xEDk\"";
    ColumnNamed(p.model, "Objedn\xE1vka", "Cena").CHECK = "%colname% > 0";
    EXPECT_EQ(
        Changed(p.model, *read),
        (std::vector<std::string>{"Entities [Z\xE1kazn\xEDk] 1", "  Attributes [Id] 1", "  Attributes [Email] 1",
                                  "  Attributes [Jm\xE9no] 1", "  AlterKeys [AK Email] 1", "Entities [Objedn\xE1vka] 3",
                                  "  Attributes [Cena] 3", "Entities [z\xE1kazn\xEDk] 2", "  Attributes [id] 2",
                                  "  Attributes [email] 2", "  Attributes [jm\xE9no] 2"}));
}

// An index is made on its columns' names: an index on a column labelled apart from its name is the
// index read back, while the label itself stays a change of the column.
TEST(StoredNamesComparison, AnIndexOnALabelledColumnMeetsTheIndexReadBack) {
    ShippedProject p(500);
    BuildDesignedShopModel(p);
    TEntita& order = EntityNamed(p.model, "Objedn\xE1vka");
    TAtribut& made = ColumnOfType(p, order, "Den vzniku", "integer");
    made.COLNAME = "vznik";
    p.build.Index(order, "ix_vznik", {&made});
    const std::unique_ptr<TProjekt> read = AsReadBack(p.model);
    EXPECT_EQ(Changed(p.model, *read),
              (std::vector<std::string>{"Entities [Objedn\xE1vka] 3", "  Attributes [Den vzniku] 3"}));
}

// The keys a comparison has made go by the names: an edit made after it (in the comparison's
// window) is seen by the next question whether a pair changed.
TEST(StoredNamesComparison, AnEditAfterTheComparisonIsSeenByTheNextQuestion) {
    ShippedProject p(500);
    BuildDesignedShopModel(p);
    const std::unique_ptr<TProjekt> read = AsReadBack(p.model);
    FakeUiPrompt prompt;
    TProjZmeny changes(prompt);
    changes.NewModel = &p.model;
    changes.OldModel = read.get();
    changes.CompareProjects();
    const auto changedRows = [&changes] {
        std::vector<std::string> changed;
        for (const std::string& row : Rows(changes)) {
            if (row.back() != '0') {
                changed.push_back(row);
            }
        }
        return changed;
    };
    EXPECT_EQ(changedRows(), std::vector<std::string>{});
    EntityNamed(p.model, "Z\xE1kazn\xEDk").TABLENAME = "\"Z\xE1kazn\xEDk\"";
    EXPECT_EQ(changedRows(), std::vector<std::string>{"Entities [Z\xE1kazn\xEDk] 3"});
    EntityNamed(p.model, "Z\xE1kazn\xEDk").TABLENAME = "Z\xE1kazn\xEDk";
    EXPECT_EQ(changedRows(), std::vector<std::string>{});
}

// A primary key's constraint name is a change only where the database keeps one: MariaDB names every
// key PRIMARY, and its reader gives none.
TEST(StoredNamesComparison, APrimaryKeysNameCountsWhereTheDatabaseKeepsIt) {
    const struct {
        int32_t database;
        std::vector<std::string> changed;
    } cases[] = {
        {500, {"Entities [Z\xE1kazn\xEDk] 3"}},
        {410, {}},
    };
    for (const auto& c : cases) {
        ShippedProject p(c.database);
        BuildDesignedShopModel(p);
        p.model.Generation.LPKASCONSTRAINTGENER = true;  // its scripts write the key's name
        const std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        EntityNamed(*read, "Z\xE1kazn\xEDk").PKCONSTRAINT.clear();
        EXPECT_EQ(Changed(p.model, *read), c.changed) << c.database;
    }
}

// A constraint the script writes without a name holds the name the database gives it: a primary key
// where the model's scripts write no key names (it may also hold the name they make when chosen)
// or where the key has no name, a column's check or unique constraint without a name.
TEST(StoredNamesComparison, AConstraintWrittenWithoutANameHoldsTheDatabasesName) {
    const struct {
        const char* what;
        bool keyNamesWritten;
        const char* designedKey;  // of Zákazník
        const char* readKey;
        bool changed;
    } keys[] = {
        {"names not written", false, "pk_%tablename%", "z\xE1kazn\xEDk_pkey", false},
        {"names not written, one chosen", false, "pk_%tablename%", "pk_z\xE1kazn\xEDk", false},
        {"names written", true, "pk_%tablename%", "z\xE1kazn\xEDk_pkey", true},
        {"no name", true, "", "z\xE1kazn\xEDk_pkey", false},
        {"another name", false, "pk_%tablename%", "other_pkey", true},
    };
    for (const auto& c : keys) {
        SCOPED_TRACE(c.what);
        ShippedProject p(500);
        BuildDesignedShopModel(p);
        p.model.Generation.LPKASCONSTRAINTGENER = c.keyNamesWritten;
        EntityNamed(p.model, "Z\xE1kazn\xEDk").PKCONSTRAINT = c.designedKey;
        const std::unique_ptr<TProjekt> read = AsReadBack(p.model);
        read->Generation.LPKASCONSTRAINTGENER = true;
        EntityNamed(*read, "z\xE1kazn\xEDk").PKCONSTRAINT = c.readKey;
        const std::vector<std::string> changed =
            c.changed ? std::vector<std::string>{"Entities [Z\xE1kazn\xEDk] 3"} : std::vector<std::string>{};
        EXPECT_EQ(Changed(p.model, *read), changed);
    }

    // PostgreSQL names a column's check <table>_<column>_check and its unique constraint
    // <table>_<column>_key, MariaDB both by the column.
    const struct {
        int32_t database;
        const char* table;  // as read back
        const char* check;
        const char* unique;
    } columns[] = {
        {500, "objedn\xE1vka", "objedn\xE1vka_stav_check", "objedn\xE1vka_stav_key"},
        {410, "Objedn\xE1vka", "Stav", "Stav"},
    };
    for (const auto& c : columns) {
        SCOPED_TRACE(c.database);
        ShippedProject p(c.database);
        BuildDesignedShopModel(p);
        TAtribut& designed = ColumnNamed(p.model, "Objedn\xE1vka", "Stav");
        designed.CHECK = "Stav <> ''";
        designed.UNIQUE = true;
        std::unique_ptr<TProjekt> read = c.database == 500 ? AsReadBack(p.model) : Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        TAtribut& state = ColumnNamed(*read, c.table, c.database == 500 ? "stav" : "Stav");
        state.CHECKCONSTRAINT = c.check;
        state.UNIQUECONSTRAINT = c.unique;
        EXPECT_EQ(Changed(p.model, *read), std::vector<std::string>{});
        // A name of the model's own is no default.
        designed.CHECKCONSTRAINT = "ck_stav";
        EXPECT_EQ(Changed(p.model, *read),
                  (std::vector<std::string>{"Entities [Objedn\xE1vka] 3", "  Attributes [Stav] 3"}));
    }
}

// PostgreSQL keeps the names it gives to 63 bytes of UTF-8: it shortens the longer of the table's and
// the column's name until the name fits, each cut at a whole character (names as a server gave them).
TEST(StoredNamesComparison, ANameTheDatabaseShortenedIsTheNameItGave) {
    const std::string table = "objedn\xE1vka_z\xE1kazn\xEDka_v\xECrnostn\xEDho_programu_\xE8tvrtletn\xED";
    const std::string column = "stav_objedn\xE1vky_z\xE1kazn\xEDka";
    const struct {
        const char* what;
        const char* key;
        const char* check;
        const char* unique;
        bool changed;
    } cases[] = {
        {"as the server shortened them", "objedn\xE1vka_z\xE1kazn\xEDka_v\xECrnostn\xEDho_programu_\xE8tvrtletn_pkey",
         "objedn\xE1vka_z\xE1kazn\xEDka_v\xECr_stav_objedn\xE1vky_z\xE1kazn\xEDka_check",
         "objedn\xE1vka_z\xE1kazn\xEDka_v\xECrno_stav_objedn\xE1vky_z\xE1kazn\xEDka_key", false},
        {"the whole name cut at its end", "objedn\xE1vka_z\xE1kazn\xEDka_v\xECrnostn\xEDho_programu_\xE8tvrtletn_pkey",
         "objedn\xE1vka_z\xE1kazn\xEDka_v\xECrnostn\xEDho_programu_\xE8tvrtletn\xED_sta",
         "objedn\xE1vka_z\xE1kazn\xEDka_v\xECrnostn\xEDho_programu_\xE8tvrtletn\xED_sta", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(500);
        TEntita& designed = p.build.Entity(table);
        designed.PKCONSTRAINT = "";
        KeyColumnOfType(p, designed, "id", "integer");
        TAtribut& state = ColumnOfType(p, designed, column, "varchar", 9);
        state.CHECK = "%colname% <> ''";
        state.UNIQUE = true;
        state.CHECKCONSTRAINT = state.UNIQUECONSTRAINT = "";
        const std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        EntityNamed(*read, table).PKCONSTRAINT = c.key;
        TAtribut& readState = ColumnNamed(*read, table, column);
        readState.CHECK = ReplaceTextAll(readState.CHECK, "%colname%", column);
        readState.CHECKCONSTRAINT = c.check;
        readState.UNIQUECONSTRAINT = c.unique;
        const std::vector<std::string> changed =
            c.changed ? std::vector<std::string>{"Entities [" + table + "] 3", "  Attributes [" + column + "] 3"}
                      : std::vector<std::string>{};
        EXPECT_EQ(Changed(p.model, *read), changed);
    }
}

// Where the name PostgreSQL would give a column's check or unique constraint is taken, it numbers it,
// shortening the names for the longer label (names as a server gave them). A name of the model's
// own, another number's form or another column's name stays a change.
TEST(StoredNamesComparison, ANameTheDatabaseNumberedIsTheNameItGave) {
    const std::string longTable = "objedn\xE1vka_z\xE1kazn\xEDka_v\xECrnostn\xEDho_programu_\xE8tvrtletn\xED";
    const std::string longColumn = "stav_objedn\xE1vky_z\xE1kazn\xEDka";
    const struct {
        const char* what;
        std::string table;
        std::string column;
        const char* designedCheck;
        std::string check;
        std::string unique;
        bool changed;
    } cases[] = {
        {"numbered", "objedn\xE1vka", "stav", "", "objedn\xE1vka_stav_check1", "objedn\xE1vka_stav_key2", false},
        {"numbered and shortened", longTable, longColumn, "",
         "objedn\xE1vka_z\xE1kazn\xEDka_v\xECr_stav_objedn\xE1vky_z\xE1kazn\xEDk_check1", "", false},
        {"numbered, short column", longTable, "s", "",
         "objedn\xE1vka_z\xE1kazn\xEDka_v\xECrnostn\xEDho_programu_\xE8tvrtl_s_check1", "", false},
        {"numbered without shortening", longTable, longColumn, "",
         "objedn\xE1vka_z\xE1kazn\xEDka_v\xECr_stav_objedn\xE1vky_z\xE1kazn\xEDka_check1", "", true},
        {"numbered from 0", "objedn\xE1vka", "stav", "", "objedn\xE1vka_stav_check0", "", true},
        {"number apart", "objedn\xE1vka", "stav", "", "objedn\xE1vka_stav_check_1", "", true},
        {"another column's", "objedn\xE1vka", "stav", "", "objedn\xE1vka_stavy_check1", "", true},
        {"named by the model", "objedn\xE1vka", "stav", "objedn\xE1vka_stav_check", "objedn\xE1vka_stav_check1", "",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(500);
        TEntita& designed = p.build.Entity(c.table);
        KeyColumnOfType(p, designed, "id", "integer");
        TAtribut& state = ColumnOfType(p, designed, c.column, "varchar", 9);
        state.CHECK = "%colname% <> ''";
        state.UNIQUE = !c.unique.empty();
        state.CHECKCONSTRAINT = c.designedCheck;
        state.UNIQUECONSTRAINT = "";
        const std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        TAtribut& readState = ColumnNamed(*read, c.table, c.column);
        readState.CHECK = ReplaceTextAll(readState.CHECK, "%colname%", c.column);
        readState.CHECKCONSTRAINT = c.check;
        readState.UNIQUECONSTRAINT = c.unique;
        const std::vector<std::string> changed =
            c.changed ? std::vector<std::string>{"Entities [" + c.table + "] 3", "  Attributes [" + c.column + "] 3"}
                      : std::vector<std::string>{};
        EXPECT_EQ(Changed(p.model, *read), changed);
        EXPECT_EQ(Changed(*read, p.model), changed);
    }
}

// What the database keeps as one is no change: on MariaDB a one-column unique index and its column's
// unique constraint of the index's name (its reader gives the index so); on SQLite, which keeps no
// comments, a table's or a column's comment. PostgreSQL keeps both apart.
TEST(StoredNamesComparison, WhatTheDatabaseKeepsAsOneIsNoChange) {
    const struct {
        int32_t database;
        std::vector<std::string> uniqueChanged;
        std::vector<std::string> commentChanged;
    } cases[] = {
        {410, {}, {"Entities [Z\xE1kazn\xEDk] 3", "  Attributes [Jm\xE9no] 3"}},
        {4000, {"Entities [Z\xE1kazn\xEDk] 3", "  Attributes [Jm\xE9no] 3", "  Indexes [ix_jmeno] 1"}, {}},
        {500,
         {"Entities [Z\xE1kazn\xEDk] 3", "  Attributes [Jm\xE9no] 3", "  Indexes [ix_jmeno] 1"},
         {"Entities [Z\xE1kazn\xEDk] 3", "  Attributes [Jm\xE9no] 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        ShippedProject p(c.database);
        BuildDesignedShopModel(p);
        const std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        TAtribut& name = ColumnNamed(p.model, "Z\xE1kazn\xEDk", "Jm\xE9no");
        TAtribut& readName = ColumnNamed(*read, "Z\xE1kazn\xEDk", "Jm\xE9no");
        p.build.Index(EntityNamed(p.model, "Z\xE1kazn\xEDk"), "ix_jmeno", {&name}).UNIQUE = true;
        readName.UNIQUE = true;
        readName.UNIQUECONSTRAINT = "ix_jmeno";
        EXPECT_EQ(Changed(p.model, *read), c.uniqueChanged);

        const std::unique_ptr<TProjekt> commented = Reloaded(*read);
        commented->ModelGuid = *GuidFromString("{7A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9}");
        EntityNamed(*commented, "Z\xE1kazn\xEDk").DESCRIPTION = {"Kdo nakupuje."};
        ColumnNamed(*commented, "Z\xE1kazn\xEDk", "Jm\xE9no").DESCRIPTION = "Cel\xE9 jm\xE9no";
        EXPECT_EQ(Changed(*commented, *read), c.commentChanged);
    }
}

// A check's string as MariaDB gives it back: a quote inside it written \' (a double quote \") reads
// as the doubled one (the bare one); another escape stays what it is. Elsewhere a backslash is a
// character of the string.
TEST(StoredNamesComparison, AQuoteMariaDbEscapesInACheckIsNoChange) {
    const struct {
        int32_t database;
        const char* designed;
        const char* read;
        bool changed;
    } cases[] = {
        {410, "Jm\xE9no <> 'it''s \"q\" \\n;'", "`Jm\xE9no` <> 'it\\'s \\\"q\\\" \\n;'", false},
        {410, "Jm\xE9no <> 'it''s'", "`Jm\xE9no` <> 'it\\'z'", true},
        {410, "Jm\xE9no <> 'a\\nb'", "`Jm\xE9no` <> 'a\\rb'", true},
        {500, "\"Jm\xE9no\" <> 'it''s'", "\"Jm\xE9no\" <> 'it\\'s'", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.designed) + " / " + c.read);
        ShippedProject p(c.database);
        BuildDesignedShopModel(p);
        const std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        ColumnNamed(p.model, "Z\xE1kazn\xEDk", "Jm\xE9no").CHECK = c.designed;
        ColumnNamed(*read, "Z\xE1kazn\xEDk", "Jm\xE9no").CHECK = c.read;
        const std::vector<std::string> changed =
            c.changed ? std::vector<std::string>{"Entities [Z\xE1kazn\xEDk] 3", "  Attributes [Jm\xE9no] 3"}
                      : std::vector<std::string>{};
        EXPECT_EQ(Changed(p.model, *read), changed);
        EXPECT_EQ(Changed(*read, p.model), changed);
    }
}

// A model read from SQLite before its reader ended the texts by ";" meets a fresh read, and the
// designed model, unchanged: a closing ";" and the comments after it are no part of a view, a trigger
// or a virtual table. A change before it stays one.
TEST(StoredNamesComparison, AClosingSemicolonOfACodeTextIsNoChange) {
    const struct {
        const char* what;
        const char* designedEnd;  // after the view's last statement
        const char* readEnd;
        bool changed;
    } cases[] = {
        {"read without it", ";", "", false},
        {"after a line comment", " -- s DPH\n;", " -- s DPH", false},
        {"comments after it", "; -- s DPH\n/* konec */\n", "", false},
        {"another condition", ";", " WHERE o.Cena > 0", true},
        {"in the comment", " -- s DPH;", " -- s DPH", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(4000);
        BuildDesignedShopModel(p);
        std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        // The trigger and the virtual table as the reader gave them before.
        const auto unterminated = [](StringList& source) {
            ASSERT_EQ(source.back().back(), ';');
            source.back().pop_back();
        };
        unterminated(read->Triggers.FindByName("Objedn\xE1vka_stav")->SOURCE);
        unterminated(read->TextObjects.FindByName("hled\xE1n\xED")->SOURCE);
        TTrigger& view = *p.model.Triggers.FindByName(TheDesignedShopNames(4000).viewLabel);
        TTrigger& readView = *read->Triggers.FindByName(TheDesignedShopNames(4000).viewLabel);
        std::string text = JoinLines(view.SOURCE);
        text.erase(text.find_last_not_of("\r\n;") + 1);
        view.SOURCE = SplitLines(text + c.designedEnd);
        readView.SOURCE = SplitLines(text + c.readEnd);
        const std::vector<std::string> changed =
            c.changed ? std::vector<std::string>{"Views [" + TheDesignedShopNames(4000).viewLabel + "] 3"}
                      : std::vector<std::string>{};
        EXPECT_EQ(Changed(p.model, *read), changed);
        EXPECT_EQ(Changed(*read, p.model), changed);
    }
}

// The order model on PostgreSQL as the database holds it once its script ran: code texts naming
// their object, and a trigger its table, by placeholders hold the names the script wrote in their
// place, as does a check constraint named by the model's pattern.
std::unique_ptr<TProjekt> OrderModelAsWritten(TProjekt& designed) {
    std::unique_ptr<TProjekt> read = Reloaded(designed);
    read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
    const auto filled = [&read](const char* code, const StringList& pairs) {
        TTrigger& object = *read->Triggers.FindByName(code);
        object.SOURCE = SplitLines(ReplaceTextPairs(JoinLines(object.SOURCE), pairs));
    };
    filled("trg_customer_order_created_by",
           {"%TRIGGERNAME%", "trg_customer_order_created_by", "%tablename%", "customer_order"});
    filled("v_customer_orders", {"%VIEWNAME%", "v_customer_orders"});
    filled("customer_order_count", {"%PROCEDURENAME%", "customer_order_count"});
    ColumnNamed(*read, "order_line", "quantity").CHECKCONSTRAINT = "ck_order_line_quantity";
    return read;
}

// The names and texts the script wrote are no change; another text, a trigger on another table, a
// check of another name stay changes.
TEST(StoredNamesComparison, PlaceholdersMeetWhatTheScriptWroteInTheirPlace) {
    const struct {
        const char* what;
        std::function<void(TProjekt& read)> change;
        std::vector<std::string> changed;
    } cases[] = {
        {"as written", [](TProjekt&) {}, {}},
        {"another table",
         [](TProjekt& read) {
             StringList& source = read.Triggers.FindByName("trg_customer_order_created_by")->SOURCE;
             source = SplitLines(ReplaceTextAll(JoinLines(source), "ON customer_order", "ON customer"));
         },
         {"Triggers [trg_customer_order_created_by] 3"}},
        {"another condition",
         [](TProjekt& read) {
             StringList& source = read.Triggers.FindByName("v_customer_orders")->SOURCE;
             source.back().insert(source.back().find_last_of(';'), " WHERE o.order_id > 0");
         },
         {"Views [v_customer_orders] 3"}},
        {"another check name",
         [](TProjekt& read) { ColumnNamed(read, "order_line", "quantity").CHECKCONSTRAINT = "ck_quantity"; },
         {"Entities [order_line] 3", "  Attributes [quantity] 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(500);
        BuildOrderModel(p);
        std::unique_ptr<TProjekt> read = OrderModelAsWritten(p.model);
        c.change(*read);
        EXPECT_EQ(Changed(p.model, *read), c.changed);
        EXPECT_EQ(Changed(*read, p.model), c.changed);
    }
}

// A designed default against the one a database gave back, on the shop model's column Cena.
struct DefaultCase {
    int32_t database;
    const char* designed;
    const char* read;
    bool differs;
    const char* column = "Cena";
};

// Each case both ways; the pair of models is made once per database, only the defaults change.
void ExpectDefaultsCompare(const std::vector<DefaultCase>& cases) {
    std::unique_ptr<ShippedProject> p;
    std::unique_ptr<TProjekt> read;
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.database) + " " + c.column + ": " + c.designed + " / " + c.read);
        if (p == nullptr || p->model.DATABASEID != c.database) {
            read.reset();  // it belongs to the program-wide object of p
            p = std::make_unique<ShippedProject>(c.database);
            BuildDesignedShopModel(*p);
            read = Reloaded(p->model);
            read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        }
        ColumnNamed(p->model, "Objedn\xE1vka", c.column).DEFAULT = c.designed;
        ColumnNamed(*read, "Objedn\xE1vka", c.column).DEFAULT = c.read;
        const std::vector<std::string> changed{"Entities [Objedn\xE1vka] 3",
                                               std::string("  Attributes [") + c.column + "] 3"};
        const std::vector<std::string> expected = c.differs ? changed : std::vector<std::string>{};
        EXPECT_EQ(Changed(p->model, *read), expected);
        EXPECT_EQ(Changed(*read, p->model), expected);
        ColumnNamed(*read, "Objedn\xE1vka", c.column).DEFAULT = c.designed;  // the next case changes one column
    }
}

// PostgreSQL gives the sequence of a nextval default back cast to regclass, which a design leaves to
// it; another sequence stays a change, and so does the cast where the database does not add it.
TEST(StoredNamesComparison, ASequenceDefaultTheDatabaseCastsToRegclassIsNoChange) {
    ExpectDefaultsCompare({
        {500, "nextval('seq_no')", "nextval('seq_no'::regclass)", false},
        {500, "NEXTVAL( 'seq_no' )", "nextval('seq_no'::regclass)", false},
        {500, "nextval('seq_no'::regclass)", "nextval('seq_no'::regclass)", false},
        {500, "nextval('seq_no')", "nextval('seq_other'::regclass)", true},
        {500, "nextval('seq_no') + 1", "nextval('seq_no'::regclass)", true},
        {500, "'seq_no'", "'seq_no'::regclass", true},
        {410, "nextval('seq_no')", "nextval('seq_no'::regclass)", true},
        // The name in the literal is read as a name: folded where written bare, kept where delimited.
        {500, "nextval('SEQ_NO')", "nextval('seq_no'::regclass)", false},
        {500, "nextval('Seq_No')", "nextval('seq_no')", false},
        {500, "nextval('\"S\"')", "nextval('\"S\"'::regclass)", false},
        {500, "nextval('\"S\"')", "nextval('s'::regclass)", true},
        {500, "nextval('shop.SEQ_NO')", "nextval('shop.seq_no'::regclass)", false},
        {500, "nextval('shop.seq_no')", "nextval('seq_no'::regclass)", true},
        // A cast of another literal, and a literal that holds one, stay as written (a column of
        // numbers holds 5 either way).
        {500, "'5'", "'5'::integer", true, "Stav"},
        {500, "'s'", "'s::regclass'", true},
    });
}

// A literal cast to its column's own type ('2024-02-29'::date in a date column) is the literal, as
// PostgreSQL gives it back; a cast to another type, or another literal, stays a change.
TEST(StoredNamesComparison, ALiteralCastToItsColumnsTypeIsNoChange) {
    struct Case {
        const char* designed;
        const char* read;
        bool differs;
    };
    const Case cases[] = {
        {"'2024-02-29'::date", "'2024-02-29'", false},    {" '2024-02-29' :: DATE ", "'2024-02-29'", false},
        {"'2024-02-29'::date", "'2024-03-01'", true},     {"'2024-02-29'::timestamp", "'2024-02-29'", true},
        {"'2024-02-29'::date + 1", "'2024-02-29'", true}, {"'2024'||'-02-29'::date", "'2024'||'-02-29'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.designed) + " / " + c.read);
        ShippedProject p(500);
        BuildDesignedShopModel(p);
        ColumnNamed(p.model, "Objedn\xE1vka", "Stav").DATATYPEID = TypeByPhysicalName(p.model, "date");
        std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        ColumnNamed(p.model, "Objedn\xE1vka", "Stav").DEFAULT = c.designed;
        ColumnNamed(*read, "Objedn\xE1vka", "Stav").DEFAULT = c.read;
        const std::vector<std::string> expected =
            c.differs ? std::vector<std::string>{"Entities [Objedn\xE1vka] 3", "  Attributes [Stav] 3"}
                      : std::vector<std::string>{};
        EXPECT_EQ(Changed(p.model, *read), expected);
        EXPECT_EQ(Changed(*read, p.model), expected);
    }
}

// A domain's default as a column's: PostgreSQL gives its sequence back cast to regclass too.
TEST(StoredNamesComparison, ADomainsSequenceDefaultTheDatabaseCastsToRegclassIsNoChange) {
    struct Case {
        const char* designed;
        const char* read;
        bool differs;
    };
    ShippedProject p(500);
    BuildDesignedShopModel(p);
    const std::unique_ptr<TProjekt> read = Reloaded(p.model);
    read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
    const std::string domain = "Kladn\xE9_mno\x9Estv\xED";
    for (const Case& c : std::vector<Case>{{"nextval('seq_no')", "nextval('seq_no'::regclass)", false},
                                           {"nextval('SEQ_NO')", "nextval('seq_no'::regclass)", false},
                                           {"nextval('seq_no')", "nextval('seq_other'::regclass)", true}}) {
        SCOPED_TRACE(std::string(c.designed) + " / " + c.read);
        static_cast<TDict_item*>(p.model.DictTypes.FindByName(domain))->DEFAULT = c.designed;
        static_cast<TDict_item*>(read->DictTypes.FindByName(domain))->DEFAULT = c.read;
        for (const std::vector<std::string>& changed : {Changed(p.model, *read), Changed(*read, p.model)}) {
            EXPECT_EQ(std::find(changed.begin(), changed.end(), "DictTypes [" + domain + "] 3") != changed.end(),
                      c.differs);
        }
    }
}

// MariaDB gives an expression default back in brackets and a decimal default at its column's scale.
TEST(StoredNamesComparison, ADefaultMariaDbGivesBackInBracketsOrAtItsScaleIsNoChange) {
    ExpectDefaultsCompare({
        {410, "0", "0.00", false},
        {410, "1.5", "1.50", false},
        {410, "-2", "-2.00", false},
        {410, "nextval(seq_no)", "(nextval(`seq_no`))", false},
        {410, "(nextval(seq_no))", "(nextval(`seq_no`))", false},
        {410, "0", "0.01", true},
        {410, "10", "1.00", true},
        {410, "'0'", "'0.00'", false},  // both the number 0.00 in a DECIMAL column
        {410, "nextval(seq_no)", "(nextval(`seq_other`))", true},
        {410, "(1) + (2)", "((1) + (2))", false},
        // Numbers by value in a column of numbers, in any form the server writes them.
        {410, "-0", "0.00", false},
        {410, "007", "7.00", false},
        {410, "1e3", "1000.00", false},
        {410, "2.5E-2", "0.03", true},
        {410, ".5", "0.50", false},
        {410, "-1", "1.00", true},
        {410, "(1)+(2)", "(1)+(2))", true},
        // A character column holds the text: '0' and '0.00' are other values, written bare or quoted.
        {410, "0", "0.00", true, "Stav"},
        {410, "'007'", "'7'", true, "Stav"},
        {410, "'0'", "'0.00'", true, "Stav"},
        {410, "(concat('a', 'b'))", "concat('a','b')", false, "Stav"},
    });
}

// An expression the server rebuilds from its parse: PostgreSQL's text casts of literals and brackets
// round arithmetic beside a comparison, MariaDB's own names of functions and the character set it
// names in a cast to CHAR, SQLite's brackets, which it
// takes an expression in and leaves out when it gives it back. Another value stays a change.
TEST(StoredNamesComparison, AnExpressionTheServerRebuildsIsNoChange) {
    ExpectDefaultsCompare({
        {500, "lower('ABC')", "lower('ABC'::text)", false, "Stav"},
        {500, "lower('ABC')", "lower('abc'::text)", true, "Stav"},
        {500, "(2 + 3) * -4", "((2 + 3) * '-4'::integer)", false},
        {500, "(2 + 3) * -4", "((2 + 3) * '-5'::integer)", true},
        {410, "lower('ABC')", "(lcase('ABC'))", false, "Stav"},
        {410, "upper('ABC')", "(lcase('ABC'))", true, "Stav"},
        {410, "now()", "current_timestamp()", false, "Stav"},
        {410, "cast('it''s' as char(10))", "(cast('it\\'s' as char(10) charset utf8mb3))", false, "Stav"},
        {410, "cast(1 as char)", "(cast(1 as char charset utf8mb4))", false, "Stav"},
        {410, "cast('it''s' as char(10))", "(cast('it\\'s' as char(12) charset utf8mb3))", true, "Stav"},
        {4000, "((2 + 3) * -4)", "(2 + 3) * -4", false},
        {4000, "((2 + 3) * -4)", "(2 + 3) * -5", true},
        {4000, "(1) + (2)", "1) + (2", true},
    });
}

// A table's checks designed in its Others meet those its database gives back: the table's placeholder
// filled, names delimited or folded, key words in another case, brackets PostgreSQL adds round
// arithmetic, the checks in another order. Another condition, another name or a check more stays a
// change. So do a serial column's sequence settings: the same options in any order and spelling, a
// default named or left out, RESTART none of them.
TEST(StoredNamesComparison, TableChecksTheReaderWritesAreTheDesignedOnes) {
    struct Case {
        int32_t database;
        StringList designed;
        StringList read;
        bool differs;
    };
    const StringList designed = {
        "ALTER TABLE objedn\xE1vka ADD CONSTRAINT ck_pair CHECK (cena < mno\x9Estv\xED + 100);",
        "ALTER TABLE objedn\xE1vka ADD CONSTRAINT ck_low CHECK (cena > -1);"};
    const StringList serialRead = {"ALTER SEQUENCE order_no_seq INCREMENT BY 10 START WITH 1000 RESTART;"};
    const Case cases[] = {
        {500,
         designed,
         {"ALTER TABLE %tablename% ADD CONSTRAINT \"ck_low\" CHECK (cena > '-1'::integer);",
          "ALTER TABLE %tablename% ADD CONSTRAINT \"ck_pair\" CHECK (cena < (mno\x9Estv\xED + 100));"},
         false},
        {500,
         designed,
         {"ALTER TABLE %tablename% ADD CONSTRAINT \"ck_low\" CHECK (cena > '-1'::integer);",
          "ALTER TABLE %tablename% ADD CONSTRAINT \"ck_pair\" CHECK (cena < (mno\x9Estv\xED + 101));"},
         true},
        {500,
         designed,
         {"ALTER TABLE %tablename% ADD CONSTRAINT \"ck_low\" CHECK (cena > '-1'::integer);",
          "ALTER TABLE %tablename% ADD CONSTRAINT \"ck_other\" CHECK (cena < (mno\x9Estv\xED + 100));"},
         true},
        {500, designed, {"ALTER TABLE %tablename% ADD CONSTRAINT \"ck_low\" CHECK (cena > '-1'::integer);"}, true},
        {410,
         designed,
         {"ALTER TABLE %tablename% ADD CONSTRAINT `ck_pair` CHECK (`cena` < `mno\x9Estv\xED` + 100);",
          "ALTER TABLE %tablename% ADD CONSTRAINT `ck_low` CHECK (`cena` > -1);"},
         false},
        {520,
         designed,
         {"alter table \"Objedn\xE1vka\" add constraint CK_PAIR check (cena < mno\x9Estv\xED + 100);",
          "alter table \"Objedn\xE1vka\" add constraint CK_LOW check (cena > -1);"},
         false},
        {520,
         designed,
         {"alter table \"Objedn\xE1vka\" add constraint CK_PAIR check (cena < mno\x9Estv\xED + 100);",
          "alter table \"Objedn\xE1vka\" add constraint CK_LOW check (cena > -2);"},
         true},
        {500, {"ALTER SEQUENCE order_no_seq START WITH 1000 RESTART INCREMENT BY 10;"}, serialRead, false},
        {500,
         {"alter sequence ORDER_NO_SEQ increment 10 minvalue 1 start 1000 no cycle cache 1 restart with 1000;"},
         serialRead,
         false},
        {500, {"ALTER SEQUENCE order_no_seq START WITH 1000 RESTART INCREMENT BY 5;"}, serialRead, true},
        {500, {"ALTER SEQUENCE order_no_seq INCREMENT BY 10;"}, serialRead, true},
        {500, {"ALTER SEQUENCE order_no_seq INCREMENT BY 10 START WITH 1000 CYCLE;"}, serialRead, true},
        {500, {"ALTER SEQUENCE other_no_seq INCREMENT BY 10 START WITH 1000 RESTART;"}, serialRead, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.database) + ": " + c.read.front());
        ShippedProject p(c.database);
        BuildDesignedShopModel(p);
        std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        // Firebird takes a name of accented letters only delimited: the design names the table by its
        // placeholder there.
        const std::string table = c.database == 520 ? "%tablename%" : EntityNamed(p.model, "Objedn\xE1vka").TABLENAME;
        StringList written = c.designed;
        for (std::string& line : written) {
            line = ReplaceTextAll(line, "objedn\xE1vka", table);
        }
        EntityNamed(p.model, "Objedn\xE1vka").USERTRIGGER = written;
        EntityNamed(*read, "Objedn\xE1vka").USERTRIGGER = c.read;
        const std::vector<std::string> expected =
            c.differs ? std::vector<std::string>{"Entities [Objedn\xE1vka] 3"} : std::vector<std::string>{};
        EXPECT_EQ(Changed(p.model, *read), expected);
        EXPECT_EQ(Changed(*read, p.model), expected);
    }
}

// A serial column's sequence is of the column's own integer type: a designed MAXVALUE at that type's
// greatest value is serial's own, which the reader leaves out, whether the sequence is named as
// stored or delimited; the greatest value of another type stays a change.
TEST(StoredNamesComparison, SerialSequencesGreatestValueIsItsColumnTypes) {
    struct Case {
        const char* type;
        std::string designed;
        bool differs;
    };
    const std::string sequence = "ALTER SEQUENCE \"objedn\xE1vka_\xC8\xEDslo_seq\" INCREMENT BY 10";
    const Case cases[] = {
        {"serial", sequence + " MAXVALUE 2147483647;", false},
        {"smallserial", sequence + " MAXVALUE 32767 START WITH 1;", false},
        {"bigserial", sequence + " MAXVALUE 9223372036854775807;", false},
        {"serial", "alter sequence \"objedn\xE1vka_\xC8\xEDslo_seq\" maxvalue 2147483647 increment 10;", false},
        {"bigserial", sequence + " MAXVALUE 2147483647;", true},
        {"serial", sequence + " MAXVALUE 32767;", true},
        {"serial", sequence + " MAXVALUE 9223372036854775807;", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + ": " + c.designed);
        ShippedProject p(500);
        BuildDesignedShopModel(p);
        ColumnNamed(p.model, "Objedn\xE1vka", "\xC8\xEDslo").DATATYPEID = TypeByPhysicalName(p.model, c.type);
        std::unique_ptr<TProjekt> read = AsReadBack(p.model);
        EntityNamed(p.model, "Objedn\xE1vka").USERTRIGGER = {c.designed};
        EntityNamed(*read, "objedn\xE1vka").USERTRIGGER = {sequence + ";"};
        const auto expected = [&](const char* table) {
            return c.differs ? std::vector<std::string>{std::string("Entities [") + table + "] 3"}
                             : std::vector<std::string>{};
        };
        EXPECT_EQ(Changed(p.model, *read), expected("Objedn\xE1vka"));
        EXPECT_EQ(Changed(*read, p.model), expected("objedn\xE1vka"));
    }
}

// Letter case counts inside a literal, which the server stores as written, and nowhere else: a key
// word, a function's name, a name the database folds.
TEST(StoredNamesComparison, ALiteralsLetterCaseIsAChangeOfTheDefault) {
    ExpectDefaultsCompare({
        {500, "'ABC'", "'abc'", true, "Stav"},
        {410, "'ABC'", "'abc'", true, "Stav"},
        {520, "'ABC'", "'abc'", true, "Stav"},
        {4000, "'ABC'", "'abc'", true, "Stav"},
        {500, "'nov\xE1'", "'NOV\xC1'", true, "Stav"},
        {500, "E'a\\n'", "E'A\\n'", true, "Stav"},
        {500, "upper('abc')", "UPPER('abc')", false, "Stav"},
        {500, "e'a\\n'", "E'a\\n'", false, "Stav"},
        {410, "concat('a', 'B')", "CONCAT('a', 'B')", false, "Stav"},
        {520, " 'ABC' ", "'ABC'", false, "Stav"},
        {4000, "current_timestamp", "CURRENT_TIMESTAMP", false, "Stav"},
        {500, "$$ABC$$", "$$abc$$", true, "Stav"},
    });
}

// The same of a check: 'NEW' and 'new' are two values of the column.
TEST(StoredNamesComparison, ALiteralsLetterCaseIsAChangeOfTheCheck) {
    struct Case {
        int32_t database;
        const char* designed;
        const char* read;
        bool differs;
    };
    for (const Case& c : std::vector<Case>{{500, "Stav IN ('NEW', 'OLD')", "Stav IN ('new', 'old')", true},
                                           {410, "Stav IN ('NEW', 'OLD')", "Stav IN ('new', 'old')", true},
                                           {520, "Stav <> 'X'", "Stav <> 'x'", true},
                                           {500, "Stav IN ('new', 'old')", "stav in ('new', 'old')", false},
                                           {410, "UPPER(Stav) <> 'X'", "upper(Stav) <> 'X'", false}}) {
        SCOPED_TRACE(std::to_string(c.database) + ": " + c.designed + " / " + c.read);
        ShippedProject p(c.database);
        BuildDesignedShopModel(p);
        const std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        ColumnNamed(p.model, "Objedn\xE1vka", "Stav").CHECK = c.designed;
        ColumnNamed(*read, "Objedn\xE1vka", "Stav").CHECK = c.read;
        const std::vector<std::string> expected =
            c.differs ? std::vector<std::string>{"Entities [Objedn\xE1vka] 3", "  Attributes [Stav] 3"}
                      : std::vector<std::string>{};
        EXPECT_EQ(Changed(p.model, *read), expected);
        EXPECT_EQ(Changed(*read, p.model), expected);
    }
}

// A number written bare as a text column's default is the text the server makes of it, which
// MariaDB's reader gives back quoted and PostgreSQL's bare, or quoted and cast where it is negative.
TEST(StoredNamesComparison, ABareNumberOfATextColumnIsTheTextTheServerMakesOfIt) {
    ExpectDefaultsCompare({
        {410, "0", "'0'", false, "Stav"},
        {410, "007", "'7'", false, "Stav"},
        {410, "007", "7", false, "Stav"},
        {410, "-007", "'-7'", false, "Stav"},
        {410, "+5", "'5'", false, "Stav"},
        {410, ".5", "'0.5'", false, "Stav"},
        {410, "00.50", "'0.50'", false, "Stav"},
        {410, "-0.0", "'0.0'", false, "Stav"},
        {410, "(0)", "'0'", false, "Stav"},
        {500, "0", "'0'", false, "Stav"},
        {500, "007", "7", false, "Stav"},
        {500, "-1", "'-1'::integer", false, "Stav"},
        {500, "-1.5", "'-1.5'::numeric", false, "Stav"},
        {500, "5.", "'5'::numeric", false, "Stav"},
        // Another text stays a change.
        {410, "1.50", "'1.5'", true, "Stav"},
        {410, "0", "'00'", true, "Stav"},
        {410, "-0", "'-0'", true, "Stav"},
        {410, "0", "'0 '", true, "Stav"},
        {410, "'0'", "'7'", true, "Stav"},
        {500, "1.50", "'1.5'::numeric", true, "Stav"},
        {500, "1", "'1'::integer + 1", true, "Stav"},
    });
}

// A column of numbers holds the number a default makes: PostgreSQL gives a negative number, a
// number with an exponent and one written with a sign back quoted and cast to a number type of its
// own choosing ('-1'::integer in a numeric column), and both servers make a quoted number a bare one.
TEST(StoredNamesComparison, ANumberAColumnOfNumbersHoldsIsNoChangeHoweverTheServerWritesIt) {
    ExpectDefaultsCompare({
        {500, "-1", "'-1'::integer", false},
        {500, "-1.5", "'-1.5'::numeric", false},
        {500, "1e3", "'1000'::numeric", false},
        {500, "-2.5e-3", "'-0.0025'::numeric", false},
        {500, "+5", "(+ 5)", false},
        {500, "'1.5'", "1.5", false},
        {500, "'-1'", "'-1'::integer", false},
        {410, "'1.5'", "1.50", false},
        {410, "'-0'", "0.00", false},
        // Another number, another cast, or more than a number stays a change.
        {500, "-1", "'-2'::integer", true},
        {500, "2", "'-2'::integer", true},
        {500, "-1", "'-1'::text", true},
        {500, "-1", "'-1'::integer + 1", true},
        {500, "'x'", "0", true},
        {410, "'1.5'", "1.60", true},
        {410, "'1.5x'", "1.50", true},
        // In a text column the quotes keep their text.
        {500, "'007'", "7", true, "Stav"},
        {410, "'1.50'", "1.5", true, "Stav"},
    });
}

}  // namespace
}  // namespace zentaro::testing
