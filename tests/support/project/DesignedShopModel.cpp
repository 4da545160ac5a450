#include "support/project/DesignedShopModel.h"

#include "model/common/Guid.h"
#include "model/objects/TTextObject.h"
#include "project/editing/ModelEditing.h"

namespace zentaro::testing {

namespace {

struct DesignedShopTexts {
    const char* integer;
    const char* varchar;
    const char* numeric;
    bool domains;
    // Constraints named by the model.
    bool namedKeysAndChecks;
    const char* view;  // with the view's name
    // An enum type of the database's own (a text object) and the dictionary types' checks; none where empty.
    const char* enumType = "";
    // A function that reads the orders and a procedure that writes them, with their names; none where empty.
    const char* function = "";
    const char* procedure = "";
};

const DesignedShopTexts& ShopTextsFor(int32_t databaseId) {
    static const PerDatabase<DesignedShopTexts> texts{
        .postgres =
            {"integer", "varchar", "numeric", true, true,
             "CREATE OR REPLACE VIEW %s AS\n SELECT o.\"\xC8\xEDslo\",\n    z.email,\n    o.cena * 1.21 AS s_dph\n"
             "   FROM \"objedn\xE1vka\" o\n     JOIN \"z\xE1kazn\xEDk\" z ON z.id = o.id;",
             "CREATE TYPE platba_t AS ENUM ('karta', 'hotov\xEC');",
             "CREATE OR REPLACE FUNCTION %s(p_id integer)\n RETURNS bigint\n LANGUAGE sql\n STABLE\n"
             "AS $function$ SELECT count(*) FROM \"objedn\xE1vka\" WHERE id = p_id $function$;",
             "CREATE OR REPLACE PROCEDURE %s(IN p_id integer)\n LANGUAGE sql\n"
             "AS $procedure$ UPDATE \"objedn\xE1vka\" SET cena = cena * 0.9 WHERE id = p_id $procedure$;"},
        .mariadb = {"INT", "VARCHAR", "DECIMAL", false, true,
                    "CREATE OR REPLACE VIEW %s AS\nselect `o`.`\xC8\xEDslo` AS `\xC8\xEDslo`,`z`.`Email` AS `Email`,"
                    "`o`.`Cena` * 1.21 AS `s_dph` from (`Objedn\xE1vka` `o` join `Z\xE1kazn\xEDk` `z` "
                    "on(`z`.`Id` = `o`.`Id`));",
                    "",
                    "CREATE FUNCTION %s(`p_id` int(11)) RETURNS BIGINT\nREADS SQL DATA\n"
                    "RETURN (SELECT count(*) FROM `Objedn\xE1vka` WHERE Id = p_id)",
                    "CREATE PROCEDURE %s(IN `p_id` int(11))\nMODIFIES SQL DATA\nBEGIN\n"
                    "  UPDATE `Objedn\xE1vka` SET Cena = Cena * 0.9 WHERE Id = p_id;\nEND"},
        .sqlite = {"INTEGER", "VARCHAR", "NUMERIC", false, true,
                   "CREATE VIEW %s AS\nSELECT o.\xC8\xEDslo, z.Email, o.Cena * 1.21 AS s_dph FROM Objedn\xE1vka o "
                   "JOIN Z\xE1kazn\xEDk z ON z.Id = o.Id;"},
        .firebird =
            {"INTEGER", "VARCHAR", "NUMERIC", true, true,
             "CREATE VIEW %s (\"\xC8\xEDslo\", EMAIL, S_DPH) AS\nSELECT o.\"\xC8\xEDslo\", z.Email, o.Cena * 1.21 "
             "FROM \"Objedn\xE1vka\" o JOIN \"Z\xE1kazn\xEDk\" z ON z.Id = o.Id;",
             "",
             "CREATE FUNCTION %s (P_ID INTEGER)\nRETURNS BIGINT\nAS\nBEGIN\n"
             "  RETURN (SELECT COUNT(*) FROM \"Objedn\xE1vka\" WHERE Id = :P_ID);\nEND",
             "CREATE PROCEDURE %s (P_ID INTEGER)\nAS\nBEGIN\n"
             "  UPDATE \"Objedn\xE1vka\" SET Cena = Cena * 0.9 WHERE Id = :P_ID;\nEND"},
        .sqlServer = {},
        .oracle = {},
    };
    return texts.For(databaseId);
}

}  // namespace

namespace {

// The names as the texts write them: delimited where the database would fold them or takes no accented
// letter bare.
DesignedShopNames NamesDelimited(const char* open, const char* close, const char* view) {
    const auto delimited = [&](const char* name) { return std::string(open) + name + close; };
    return {.customer = "Z\xE1kazn\xEDk",
            .order = "Objedn\xE1vka",
            .price = "Cena",
            .viewLabel =
                "P\xF8"
                "ehled objedn\xE1vek",
            .viewName = delimited(view),
            .functionLabel =
                "Po\xE8"
                "et objedn\xE1vek",
            .functionName = delimited("po\xE8"
                                      "et_objedn\xE1vek"),
            .procedureLabel = "Zlevni objedn\xE1vky",
            .procedureName = delimited("zlevni_objedn\xE1vky")};
}

}  // namespace

const DesignedShopNames& TheDesignedShopNames(int32_t databaseId) {
    static const DesignedShopNames postgres = NamesDelimited("\"", "\"",
                                                             "p\xF8"
                                                             "ehled_objedn\xE1vek");
    static const DesignedShopNames mariadb = NamesDelimited("`", "`",
                                                            "P\xF8"
                                                            "ehled_objedn\xE1vek");
    static const DesignedShopNames firebird = NamesDelimited("\"", "\"",
                                                             "P\xF8"
                                                             "ehled_objedn\xE1vek");
    static const DesignedShopNames others = NamesDelimited("", "",
                                                           "P\xF8"
                                                           "ehled_objedn\xE1vek");
    return databaseId == 500 ? postgres : databaseId == 410 ? mariadb : databaseId == 520 ? firebird : others;
}

void BuildDesignedShopModel(ShippedProject& p) {
    const DesignedShopTexts& texts = ShopTextsFor(p.model.DATABASEID);
    const DesignedShopNames& names = TheDesignedShopNames(p.model.DATABASEID);
    // A project of its own, as a database read back is another: the comparison pairs them by physical names.
    p.model.ModelGuid = *GuidFromString("{5D1E5A9B-2C4F-4E8A-9B3D-7A6C1E0F2D48}");

    TEntita& customer = p.build.Entity(names.customer);
    // The key named by the model's rule, as a new entity has it.
    customer.PKCONSTRAINT = p.model.RULEPKCONSTRAINTNAME;
    KeyColumnOfType(p, customer, "Id", texts.integer);
    TAtribut& email = ColumnOfType(p, customer, "Email", texts.varchar, 120, true);
    ColumnOfType(p, customer, "Jm\xE9no", texts.varchar, 60);
    p.build.AlterKey(customer, "AK Email", {&email});

    TEntita& order = p.build.Entity(names.order);
    if (texts.namedKeysAndChecks) {
        order.PKCONSTRAINT = "PK_Objedn\xE1vka";
    }
    KeyColumnOfType(p, order, "\xC8\xEDslo", texts.integer);
    TAtribut& state = ColumnOfType(p, order, "Stav", texts.varchar, 20, true);
    state.DEFAULT = "'nov\xE1'";
    TAtribut& price = ColumnOfType(p, order, names.price, texts.numeric, 10, true);
    price.DECIMAL = 2;
    if (texts.namedKeysAndChecks) {
        price.CHECK = "%colname% >= 0";
        price.CHECKCONSTRAINT = "CK_Cena";
    }
    TAtribut& quantity = ColumnOfType(p, order, "Mno\x9Estv\xED", texts.integer, 0, true);
    if (texts.domains) {
        TDict_item& positive = p.build.DictType("Kladn\xE9_mno\x9Estv\xED", TypeByPhysicalName(p.model, texts.integer));
        positive.DEFAULT = "1";
        positive.CHECK = "%value% > 0";
        quantity.DICTTYPEID = positive.ID;
        quantity.DATATYPEID = 0;  // as the attribute's editor leaves it for a dictionary type
    } else {
        quantity.DEFAULT = "1";
        if (texts.namedKeysAndChecks) {
            quantity.CHECK = "%colname% > 0";
            quantity.CHECKCONSTRAINT = "CK_Mno\x9Estv\xED";
        }
    }
    p.build.Index(order, "IX_Stav", {&state, &quantity}).DESCRIPTION = "Podle stavu";
    if (texts.domains) {
        // A dictionary type named in capitals, its check on the placeholder of the checked value.
        TDict_item& positivePrice =
            p.build.DictType("Kladn\xE1_cena", TypeByPhysicalName(p.model, texts.numeric), 10, 2);
        positivePrice.CHECK = "%value% >= 0";
        TAtribut& discount = ColumnOfType(p, order, "Sleva", texts.numeric, 10);
        discount.DECIMAL = 2;
        discount.DICTTYPEID = positivePrice.ID;
        discount.DATATYPEID = 0;
    }
    if (*texts.enumType != '\0') {
        // A column of the enum type: of the type the attribute's editor gave it, the enum as its user type.
        TTextObject& payments = *p.model.TextObjects.AddNew();
        payments.NAME = "platba_t";
        payments.TYPE = 5;
        payments.SOURCE = SplitLines(texts.enumType);
        ColumnOfType(p, order, "Platba", texts.integer).USERDATATYPE = "platba_t";
    }
    if (p.model.DATABASEID != 4000) {
        // A function switched off, which no script makes: its text is no SQL.
        TTextObject& off = *p.model.TextObjects.AddNew();
        off.NAME = "vypnut\xE1";
        off.TYPE = 3;
        off.ENABLED = false;
        off.SOURCE = {"switched off: no SQL"};
    }
    p.build.Relation(customer, order, TRelace::kNonIdentifying).FKCONSTRAINT = "FK_Objedn\xE1vka_Z\xE1kazn\xEDk";
    CheckAllAttributes(p.model);

    if (p.model.DATABASEID == 4000) {
        // A trigger and a virtual table ended by ";" as they are designed; the database keeps them without.
        p.build.Trigger(order, "Objedn\xE1vka_stav",
                        "CREATE TRIGGER Objedn\xE1vka_stav AFTER INSERT ON Objedn\xE1vka BEGIN\n"
                        "  UPDATE Objedn\xE1vka SET Stav = 'nov\xE1' WHERE Stav = '';\nEND;");
        TTextObject& search = *p.model.TextObjects.AddNew();
        search.NAME = "hled\xE1n\xED";
        search.TYPE = 14;
        search.SOURCE = {"CREATE VIRTUAL TABLE hled\xE1n\xED USING fts5(text);"};
        // A procedure the database cannot have, which no script makes.
        TTrigger& never = p.build.Trigger(order, "Nikdy", "CREATE PROCEDURE nikdy AS SELECT 1");
        never.TYPE = TTrigger::kProcedure;
        never.ENTITYID = 0;
    }
    // A procedure switched off, which no script makes.
    TTrigger& off = p.build.Trigger(order, "Vypnut\xE1 procedura", "switched off: no SQL");
    off.TYPE = TTrigger::kProcedure;
    off.ENTITYID = 0;
    off.ENABLED = false;
    const auto code = [&](const std::string& label, const char* text, const std::string& name, uint8_t kind) {
        if (*text != '\0') {
            TTrigger& made = p.build.Trigger(order, label, Format(text, name.c_str()));
            made.TYPE = kind;
            made.ENTITYID = 0;
        }
    };
    code(names.viewLabel, texts.view, names.viewName, TTrigger::kView);
    code(names.functionLabel, texts.function, names.functionName, TTrigger::kProcedure);
    code(names.procedureLabel, texts.procedure, names.procedureName, TTrigger::kProcedure);
}

}  // namespace zentaro::testing
