/*
 * Builds a designed model with ShippedProject, makes a second model of it with Reloaded, puts the
 * text a database reader would give into that second model and checks which rows ChangedRows
 * reports. Sequences sit in TextObjects, while views, triggers and procedures share the Triggers
 * list. A row ends in 3 for an object found on both sides with a different text, in 1 for one
 * found only in the first model passed, and in 2 for one found only in the second. Every loop pass
 * builds its own pair of models, so no case sees what another has set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComparisonFixture.h"
#include "model/common/Guid.h"
#include "model/common/Text.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "support/ServiceFakes.h"
#include "support/project/OrderModel.h"
#include "versions/compare/TProjZmeny.h"

// Designed code texts against the same database read back, in the form the database gives them.
// What the database fills in or lists alike is no change; anything else in the text is.
namespace zentaro::testing {
namespace {

// These ids go to the ShippedProject constructor and so choose the database definition a case runs
// under. The same pair of texts can count differently under another id: the START WITH 100 design
// equals kPostgresRead under kPostgresId but is a change under kSqlServerId.
constexpr int32_t kPostgresId = 500;
constexpr int32_t kMariaDbId = 410;
constexpr int32_t kFirebirdId = 520;
constexpr int32_t kSqlServerId = 480;

// The expectations of several cases hang on the numbers in here: start 100, cache 1, type bigint
// and a present value of 102. A newer setval of 150 lies beyond 102 and counts, one of 101 does
// not. Changing the 102 means going through those cases again.
constexpr const char* kPostgresRead =
    "CREATE SEQUENCE IF NOT EXISTS order_no_seq AS bigint INCREMENT BY 1 MINVALUE 1 MAXVALUE 9223372036854775807 "
    "START WITH 100 CACHE 1;\nSELECT setval('order_no_seq', 102);";
// Equal to kPostgresRead but for the setval statement, so the value to compare against has to come
// from START WITH 100.
constexpr const char* kPostgresAtStart =
    "CREATE SEQUENCE IF NOT EXISTS order_no_seq AS bigint INCREMENT BY 1 MINVALUE 1 MAXVALUE 9223372036854775807 "
    "START WITH 100 CACHE 1;";
// The descending counterpart: with INCREMENT BY -1 the sequence starts at its upper bound of -1
// and runs towards the lowest bigint. Here "beyond" means lower, so a setval of -50 is beyond the
// start.
constexpr const char* kPostgresDownAtStart =
    "CREATE SEQUENCE IF NOT EXISTS order_no_seq AS bigint INCREMENT BY -1 MINVALUE -9223372036854775808 MAXVALUE -1 "
    "START WITH -1 CACHE 1;";
// MariaDB's upper bound is one below the bigint maximum, and its cache of 1000 is what makes a
// designed NOCACHE a change. The used form below stands at 1100, which is the start of 100 plus
// one full cache of 1000 numbers.
constexpr const char* kMariaDbRead =
    "CREATE SEQUENCE order_no_seq START WITH 100 INCREMENT BY 1 MINVALUE 1 MAXVALUE 9223372036854775806 CACHE 1000 "
    "NOCYCLE;";
// Used: its next value beyond the numbers the server had cached.
constexpr const char* kMariaDbUsed =
    "CREATE SEQUENCE `order_no_seq` START WITH 100 INCREMENT BY 1 MINVALUE 1 MAXVALUE 9223372036854775806 CACHE 1000 "
    "NOCYCLE;\nSELECT SETVAL(`order_no_seq`, 1100, 0);";

// The reader names every option the database gave a sequence, and the value it stands at.
TEST(CodeTextComparison, SequenceOptionsTheDatabaseFillsInAreNoChangeAndEveryOtherOptionIs) {
    // In the unchanged cases the read text only spells out what the design leaves to the database.
    // AS int4 with INCREMENT BY 5, for example, equals a read text with integer, MINVALUE 1,
    // MAXVALUE 2147483647, START WITH 1 and CACHE 1, because those are an ascending integer
    // sequence's defaults. Keyword case, a missing WITH after START, a missing final semicolon and
    // the trailing setval do not count either. A further statement such as COMMENT ON does.
    const struct {
        int32_t database;
        const char* designed;
        const char* read;
        bool changed;
    } cases[] = {
        {kPostgresId, "CREATE SEQUENCE order_no_seq START WITH 100;", kPostgresRead, false},
        {kPostgresId, "create sequence ORDER_NO_SEQ start 100 no minvalue no cycle", kPostgresRead, false},
        {kPostgresId, "CREATE SEQUENCE order_no_seq AS int4 INCREMENT BY 5;",
         "CREATE SEQUENCE IF NOT EXISTS order_no_seq AS integer INCREMENT BY 5 MINVALUE 1 MAXVALUE 2147483647 "
         "START WITH 1 CACHE 1;",
         false},
        {kPostgresId, "CREATE SEQUENCE order_no_seq START WITH 100 CACHE 20;", kPostgresRead, true},
        {kPostgresId, "CREATE SEQUENCE order_no_seq START WITH 1;", kPostgresRead, true},
        {kPostgresId, "CREATE SEQUENCE order_no_seq START WITH 100 CYCLE;", kPostgresRead, true},
        {kPostgresId, "CREATE SEQUENCE order_no_seq AS integer START WITH 100;", kPostgresRead, true},
        {kPostgresId, "CREATE SEQUENCE other_seq START WITH 100;", kPostgresRead, true},
        {kPostgresId, "CREATE SEQUENCE order_no_seq START WITH 100;\nCOMMENT ON SEQUENCE order_no_seq IS 'Orders';",
         kPostgresRead, true},
        // Bounds the database gives a descending sequence and an option not read here compare as written.
        {kPostgresId, "CREATE SEQUENCE order_no_seq INCREMENT BY -1;",
         "CREATE SEQUENCE IF NOT EXISTS order_no_seq AS bigint INCREMENT BY -1 MINVALUE -9223372036854775808 "
         "MAXVALUE -1 START WITH -1 CACHE 1;",
         true},
        {kPostgresId, "CREATE SEQUENCE order_no_seq START WITH 100 OWNED BY NONE;", kPostgresRead, true},
        {kMariaDbId, "CREATE SEQUENCE order_no_seq START WITH 100;", kMariaDbRead, false},
        {kMariaDbId, "CREATE SEQUENCE order_no_seq START WITH 100 NOCACHE;", kMariaDbRead, true},
        {kMariaDbId, "CREATE SEQUENCE order_no_seq START WITH 100;", kMariaDbUsed, false},
        {kFirebirdId, "CREATE SEQUENCE order_no_seq START WITH 100;",
         "CREATE SEQUENCE ORDER_NO_SEQ START WITH 100;\nSET GENERATOR ORDER_NO_SEQ TO 102;", false},
        {kFirebirdId, "CREATE SEQUENCE order_no_seq;", "CREATE SEQUENCE ORDER_NO_SEQ START WITH 100;", true},
        // A definition without the defaults compares the texts as written.
        {kSqlServerId, "CREATE SEQUENCE order_no_seq START WITH 100;", kPostgresRead, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.designed) + " / " + c.read);
        ShippedProject p(c.database);
        // The object's NAME stays order_no_seq whatever its text creates. That is why the case
        // whose text makes other_seq is expected as one changed row and not as one sequence
        // removed and another added.
        TTextObject& sequence = *p.model.TextObjects.AddNew();
        sequence.NAME = "order_no_seq";
        sequence.TYPE = 2;
        sequence.SOURCE = SplitLines(c.designed);
        // Reloading comes after the sequence has been added, so the second model holds it too and
        // the lookup by name below finds it. From there on only SOURCE is exchanged, which leaves
        // the text as the one difference in the sequence.
        std::unique_ptr<TProjekt> read = Reloaded(p.model);
        // The result of GuidFromString is dereferenced straight away, so the literal has to be a
        // well-formed GUID. The designed model keeps its own ModelGuid.
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        read->TextObjects.FindByName("order_no_seq")->SOURCE = SplitLines(c.read);
        // One expectation serves both directions: the sequence exists on both sides, so a
        // difference gives the row ending in 3 whichever model is passed first.
        const std::vector<std::string> changed =
            c.changed ? std::vector<std::string>{"TextObjects [order_no_seq] 3"} : std::vector<std::string>{};
        EXPECT_EQ(ChangedRows(p.model, *read), changed);
        EXPECT_EQ(ChangedRows(*read, p.model), changed);
    }
}

// The value a sequence stands at is the database's: a newer text setting it lower (where a used
// sequence has been) or not at all is no change, one setting it beyond the older's value is.
TEST(CodeTextComparison, ASequencesValueCountsWhereTheNewerTextSetsItBeyondTheOlders) {
    // Take the older value 78: a newer 100 is beyond it and counts, a newer 50 does not. With
    // INCREMENT BY -1 the test turns round, so -78 to -100 counts and -100 to -50 does not. An
    // older text without any value is treated by what it says: the bare Firebird sequence set to
    // 100 is no change, while the PostgreSQL and MariaDB texts read at their start are measured
    // from that start.
    const struct {
        int32_t database;
        // For MariaDB a third argument of 0 marks the value as not yet given, so SETVAL 1100 with
        // 0 stands at 1099 and equals a plain SETVAL of 1099. Against it, 5000 with 0 stands at
        // 4999 and counts, and 500 with 0 stands at 499 and does not. In PostgreSQL, setval of 100
        // with false leaves the sequence at its start of 100, so nothing has moved.
        std::string older;
        // Whether a value statement belongs to the sequence is decided by its name. An unqualified
        // order_no_seq and sales.order_no_seq mean the same sequence when the text creates it in
        // sales, and SALES matches sales. With billing.order_no_seq the statement is about another
        // sequence, so even a lower value, 150 to 100, is a difference in the text.
        std::string newer;
        bool changed;
    } cases[] = {
        {kFirebirdId, "CREATE SEQUENCE G;\nSET GENERATOR G TO 78;", "CREATE SEQUENCE G;\nSET GENERATOR G TO 100;",
         true},
        {kFirebirdId, "CREATE SEQUENCE G;\nSET GENERATOR G TO 78;", "CREATE SEQUENCE G;\nSET GENERATOR G TO 50;",
         false},
        {kFirebirdId, "CREATE SEQUENCE G;\nSET GENERATOR G TO 78;", "CREATE SEQUENCE G;", false},
        {kFirebirdId, "CREATE SEQUENCE G;", "CREATE SEQUENCE G;\nSET GENERATOR G TO 100;", false},
        {kPostgresId, kPostgresRead,
         "CREATE SEQUENCE order_no_seq START WITH 100;\nSELECT setval('order_no_seq', 150);", true},
        {kPostgresId, kPostgresRead,
         "CREATE SEQUENCE order_no_seq START WITH 100;\nSELECT setval('order_no_seq', 101);", false},
        // A descending sequence goes on downwards: a value set below the older's is beyond it.
        {kFirebirdId, "CREATE SEQUENCE G INCREMENT BY -1;\nSET GENERATOR G TO -78;",
         "CREATE SEQUENCE G INCREMENT BY -1;\nSET GENERATOR G TO -100;", true},
        {kFirebirdId, "CREATE SEQUENCE G INCREMENT BY -1;\nSET GENERATOR G TO -100;",
         "CREATE SEQUENCE G INCREMENT BY -1;\nSET GENERATOR G TO -50;", false},
        // Setting another sequence's value is a statement of the text like any other.
        {kPostgresId, "CREATE SEQUENCE order_no_seq START WITH 100;\nSELECT setval('order_no_seq', 150);",
         "CREATE SEQUENCE order_no_seq START WITH 100;\nSELECT setval('invoice_no_seq', 150);", true},
        {kFirebirdId, "CREATE SEQUENCE G;\nSET GENERATOR G TO 78;", "CREATE SEQUENCE G;\nSET GENERATOR H TO 50;", true},
        {kPostgresId, "CREATE SEQUENCE sales.order_no_seq;\nSELECT setval('order_no_seq', 150);",
         "CREATE SEQUENCE sales.order_no_seq;\nSELECT setval('sales.order_no_seq', 150);", false},
        // A sequence of its name in another schema is another one.
        {kPostgresId, "CREATE SEQUENCE sales.order_no_seq;\nSELECT setval('billing.order_no_seq', 150);",
         "CREATE SEQUENCE sales.order_no_seq;\nSELECT setval('billing.order_no_seq', 100);", true},
        {kPostgresId, "CREATE SEQUENCE sales.order_no_seq;\nSELECT setval('SALES.order_no_seq', 150);",
         "CREATE SEQUENCE sales.order_no_seq;\nSELECT setval('sales.order_no_seq', 100);", false},
        {kMariaDbId, "CREATE SEQUENCE shop.order_no_seq;\nDO SETVAL(archive.order_no_seq, 150);",
         "CREATE SEQUENCE shop.order_no_seq;\nDO SETVAL(archive.order_no_seq, 100);", true},
        // MariaDB's SETVAL names the sequence; a value set as not yet given is the one before it given.
        {kMariaDbId, kMariaDbUsed, "CREATE SEQUENCE order_no_seq START WITH 100;\nDO SETVAL(order_no_seq, 5000, 0);",
         true},
        {kMariaDbId, kMariaDbUsed, "CREATE SEQUENCE order_no_seq START WITH 100;\nDO SETVAL(order_no_seq, 500, 0);",
         false},
        {kMariaDbId, "CREATE SEQUENCE order_no_seq START WITH 100;\nSELECT SETVAL(order_no_seq, 1099);", kMariaDbUsed,
         false},
        {kMariaDbId, "CREATE SEQUENCE order_no_seq START WITH 100;\nSELECT SETVAL(order_no_seq, 150);",
         "CREATE SEQUENCE order_no_seq START WITH 100;\nSELECT SETVAL(invoice_no_seq, 150);", true},
        // A sequence that has come round again: a round of its own is beyond the first.
        {kMariaDbId, kMariaDbUsed,
         "CREATE SEQUENCE order_no_seq START WITH 100;\nSELECT SETVAL(order_no_seq, 1, 0, 1);", true},
        // Read back at its start, where the reader writes no value: the newer text's value counts from
        // there; its own start is none.
        {kPostgresId, kPostgresAtStart,
         "CREATE SEQUENCE order_no_seq START WITH 100;\nSELECT setval('order_no_seq', 150);", true},
        {kPostgresId, kPostgresAtStart,
         "CREATE SEQUENCE order_no_seq START WITH 100;\nSELECT setval('order_no_seq', 100, false);", false},
        {kPostgresId, kPostgresDownAtStart, std::string(kPostgresDownAtStart) + "\nSELECT setval('order_no_seq', -50);",
         true},
        {kMariaDbId, kMariaDbRead, "CREATE SEQUENCE order_no_seq START WITH 100;\nDO SETVAL(order_no_seq, 5000, 0);",
         true},
        {kMariaDbId, kMariaDbRead, "CREATE SEQUENCE order_no_seq START WITH 100;\nDO SETVAL(order_no_seq, 100, 0);",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.older + " -> " + c.newer);
        ShippedProject p(c.database);
        TTextObject& sequence = *p.model.TextObjects.AddNew();
        // The Firebird texts create G, yet the object is called order_no_seq in every case. The
        // lookup in the older model and the expected row both go by this NAME and not by the text.
        sequence.NAME = "order_no_seq";
        sequence.TYPE = 2;
        // The designed model takes the newer text here, and the reloaded copy gets the older one
        // below.
        sequence.SOURCE = SplitLines(c.newer);
        std::unique_ptr<TProjekt> older = Reloaded(p.model);
        older->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        older->TextObjects.FindByName("order_no_seq")->SOURCE = SplitLines(c.older);
        // Only this direction is checked, with the newer model first, because the rule is not
        // symmetric: going from 78 to 100 is a change, going from 100 back to 78 would not be.
        EXPECT_EQ(ChangedRows(p.model, *older),
                  c.changed ? std::vector<std::string>{"TextObjects [order_no_seq] 3"} : std::vector<std::string>{});
    }
}

// The reader lists a view's columns after its name.
TEST(CodeTextComparison, AViewsColumnsListedAsItsQueryNamesThemAreNoChange) {
    // The column names a reader would list follow from this query: o.order_id gives ORDER_ID,
    // o.order_no gives ORDER_NO and the alias customer_name gives CUSTOMER_NAME. The list in
    // kListed has to keep these names in this order, or the "as made" case stops being equal.
    constexpr const char* kQuery =
        "SELECT o.order_id, o.order_no, c.name AS customer_name\n"
        "FROM customer_order o JOIN customer c ON c.customer_id = o.customer_id";
    constexpr const char* kListed = "CREATE VIEW V_CUSTOMER_ORDERS (ORDER_ID, ORDER_NO, CUSTOMER_NAME) AS\n";
    // The query goes into both texts, so a case can differ only in the head before it or in
    // readEnd after it. "Another condition" uses readEnd to add a WHERE clause to the read side
    // alone. The last two cases differ in another way: their third column is an expression or a
    // number and has no name of its own, so the listed name cannot be derived from the query and
    // the list counts as a change.
    const struct {
        const char* what;
        std::string query;  // of both
        std::string read;   // before and after the query
        std::string readEnd;
        bool changed;
    } cases[] = {
        {"as made", kQuery, kListed, ";", false},
        {"another column name", kQuery, "CREATE VIEW V_CUSTOMER_ORDERS (ORDER_ID, ORDER_NUMBER, CUSTOMER_NAME) AS\n",
         ";", true},
        {"a column fewer", kQuery, "CREATE VIEW V_CUSTOMER_ORDERS (ORDER_ID, ORDER_NO) AS\n", ";", true},
        {"another condition", kQuery, kListed, " WHERE o.order_id > 0;", true},
        // Its name is the database's own where the view lists none.
        {"an expression without a name",
         "SELECT o.order_id, o.order_no, c.name || ''\nFROM customer_order o JOIN customer c ON c.customer_id = "
         "o.customer_id",
         kListed, ";", true},
        {"a number", "SELECT o.order_id, o.order_no, 3 FROM customer_order o",
         "CREATE VIEW V_CUSTOMER_ORDERS (ORDER_ID, ORDER_NO, \"3\") AS\n", ";", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(kFirebirdId);
        BuildOrderModel(p);
        // The design writes the placeholder %VIEWNAME%, has no column list and ends without a
        // semicolon, while the read text has the name in capitals, a list and a semicolon. The "as
        // made" case therefore also shows that the filled-in name, its letter case and the final
        // semicolon make no difference.
        p.model.Triggers.FindByName("v_customer_orders")->SOURCE = SplitLines("CREATE VIEW %VIEWNAME% AS\n" + c.query);
        std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        read->Triggers.FindByName("v_customer_orders")->SOURCE = SplitLines(c.read + c.query + c.readEnd);
        const std::vector<std::string> changed =
            c.changed ? std::vector<std::string>{"Views [v_customer_orders] 3"} : std::vector<std::string>{};
        EXPECT_EQ(ChangedRows(p.model, *read), changed);
        EXPECT_EQ(ChangedRows(*read, p.model), changed);
    }
}

// The reader gives a PostgreSQL function as the database rebuilds it: OR REPLACE, each clause on a
// line of its own, LANGUAGE before the body, the body quoted by its own tag.
TEST(CodeTextComparison, AFunctionRebuiltByTheDatabaseSaysWhatItsDesignSaid) {
    // The cases store these very pointers in their code field, and the loop tells a trigger from a
    // procedure by comparing with kTrigger. A new trigger case has to use the constant and not a
    // literal of the same letters.
    constexpr const char* kTrigger = "trg_customer_order_created_by";
    constexpr const char* kProcedure = "customer_order_count";
    const std::string triggerBody = "\nBEGIN\n  NEW.created_by := 'trigger';\n  RETURN NEW;\nEND;\n";
    // One text holds two statements, the function and then the trigger that calls it, and it
    // becomes the SOURCE of the single trigger object.
    const std::string triggerRead =
        "CREATE OR REPLACE FUNCTION fill_created_by()\n RETURNS trigger\n LANGUAGE plpgsql\nAS $function$" +
        triggerBody +
        "$function$;\nCREATE TRIGGER trg_customer_order_created_by BEFORE INSERT ON customer_order FOR EACH ROW "
        "EXECUTE FUNCTION fill_created_by();";
    // Head and body are kept apart so that a case can put other clauses between them. The STRICT
    // case does so and still uses the same dollar-quoted body.
    const std::string procedureHead = "CREATE OR REPLACE FUNCTION customer_order_count(p_customer integer)\n";
    const std::string procedureBody =
        "$function$\n  SELECT count(*) FROM customer_order WHERE customer_id = p_customer;\n$function$;";
    const std::string procedureRead = procedureHead + " RETURNS bigint\n LANGUAGE sql\nAS " + procedureBody;
    // In the reordered case IN, VOLATILE and COST 100 are what PostgreSQL assumes for this
    // function anyway, RETURNS NULL ON NULL INPUT is the long form of STRICT, and a body in single
    // quotes holds the same characters as the one between the $function$ tags. Inside the body
    // every character counts: one more blank after count(*) or an added comment is a change, while
    // line breaks between the clauses outside it are not.
    const struct {
        const char* what;
        const char* code;
        std::string designed;  // empty: the order model's
        // Most changed texts are made from the unchanged one by replacing a single phrase, so each
        // shows the effect of that phrase alone. The phrase has to occur in the source text
        // exactly as written, or the read text would stay as it was and the case would expect a
        // change that is not there.
        std::string read;
        bool changed;
    } cases[] = {
        {"trigger as made", kTrigger, "", triggerRead, false},
        {"procedure as made", kProcedure, "", procedureRead, false},
        {"clauses the database assumes, in another order", kProcedure,
         "CREATE FUNCTION %PROCEDURENAME%(IN p_customer INTEGER) RETURNS bigint LANGUAGE sql VOLATILE "
         "RETURNS NULL ON NULL INPUT COST 100 AS '\n  SELECT count(*) FROM customer_order WHERE customer_id = "
         "p_customer;\n';",
         procedureHead + " RETURNS bigint\n LANGUAGE sql\n STRICT\nAS " + procedureBody, false},
        {"another body", kTrigger, "", ReplaceTextAll(triggerRead, "'trigger'", "'trigger!'"), true},
        {"a blank more in the body", kProcedure, "", ReplaceTextAll(procedureRead, "count(*) FROM", "count(*)  FROM"),
         true},
        {"another trigger event", kTrigger, "", ReplaceTextAll(triggerRead, "BEFORE INSERT", "BEFORE UPDATE"), true},
        {"another return type", kProcedure, "", ReplaceTextAll(procedureRead, "RETURNS bigint", "RETURNS integer"),
         true},
        {"another argument", kProcedure, "", ReplaceTextAll(procedureRead, "p_customer integer", "p_customer bigint"),
         true},
        {"another language", kProcedure, "", ReplaceTextAll(procedureRead, "LANGUAGE sql", "LANGUAGE plpgsql"), true},
        {"a clause more", kProcedure, "", ReplaceTextAll(procedureRead, "LANGUAGE sql", "LANGUAGE sql\n STABLE"), true},
        {"another cost", kProcedure, "", ReplaceTextAll(procedureRead, "LANGUAGE sql", "LANGUAGE sql\n COST 10"), true},
        {"a comment more in the body", kProcedure, "",
         ReplaceTextAll(procedureRead, "SELECT count", "SELECT /* all */ count"), true},
        // A body whose quote the text leaves open is no body of a routine: the texts count as written.
        {"another body left open", kProcedure,
         "CREATE FUNCTION %PROCEDURENAME%(p_customer integer) RETURNS bigint LANGUAGE sql AS $$ SELECT 1",
         procedureHead + " RETURNS bigint\n LANGUAGE sql\nAS $$ SELECT 2", true},
        {"another literal body left open", kProcedure,
         "CREATE FUNCTION %PROCEDURENAME%(p_customer integer) RETURNS bigint LANGUAGE sql AS ' SELECT 1",
         procedureHead + " RETURNS bigint\n LANGUAGE sql\nAS ' SELECT 2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(kPostgresId);
        BuildOrderModel(p);
        // Without a text of its own a case keeps what BuildOrderModel gave the object, so the "as
        // made" cases depend on that model's trigger and procedure saying the same as triggerRead
        // and procedureRead.
        if (!c.designed.empty()) {
            p.model.Triggers.FindByName(c.code)->SOURCE = SplitLines(c.designed);
        }
        std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        read->Triggers.FindByName(c.code)->SOURCE = SplitLines(c.read);
        // This compares addresses and not letters, which works because the table holds kTrigger
        // itself.
        const std::string row = std::string(c.code == kTrigger ? "Triggers [" : "Procedures [") + c.code + "] 3";
        const std::vector<std::string> changed = c.changed ? std::vector<std::string>{row} : std::vector<std::string>{};
        EXPECT_EQ(ChangedRows(p.model, *read), changed);
        EXPECT_EQ(ChangedRows(*read, p.model), changed);
    }
}

// A designed model may keep a trigger's function as a procedure of its own, which the PostgreSQL
// reader gives inside the trigger's text, before the trigger. The two say the same; a function or a
// trigger that says another thing stays a change, and so does the procedure then.
TEST(CodeTextComparison, ATriggersFunctionReadWithItsTriggerIsTheDesignedProcedure) {
    constexpr const char* kTrigger = "trg_customer_order_created_by";
    // The text ends with a line break so that the trigger statement can follow directly, and
    // commentRead begins with one for the same reason.
    const std::string functionRead =
        "CREATE OR REPLACE FUNCTION fill_created_by()\n RETURNS trigger\n LANGUAGE plpgsql\nAS $function$\nBEGIN\n"
        "  NEW.created_by := 'trigger';\n  RETURN NEW;\nEND;\n$function$;\n";
    const std::string triggerRead =
        "CREATE TRIGGER trg_customer_order_created_by BEFORE INSERT ON customer_order FOR EACH ROW EXECUTE FUNCTION "
        "fill_created_by();";
    const std::string commentRead = "\nCOMMENT ON FUNCTION fill_created_by() IS 'Who made it';";
    const std::string designedFunction =
        "CREATE FUNCTION fill_created_by() RETURNS trigger AS $$\nBEGIN\n  NEW.created_by := 'trigger';\n"
        "  RETURN NEW;\nEND;\n$$ LANGUAGE plpgsql;";
    // The two flags are separate because the objects can differ separately. If the function is
    // missing from the read text, the trigger still matches and only the procedure is reported. If
    // the function is there but has another body, name or comment, the trigger's text differs and
    // the procedure has no equal either, so both are reported. Another trigger event also takes
    // the procedure with it, although the function itself is the same.
    const struct {
        const char* what;
        std::string read;
        std::string function;  // the designed procedure's
        bool triggerChanged;
        bool procedureChanged;
    } cases[] = {
        {"as made", functionRead + triggerRead, designedFunction, false, false},
        {"with the function's comment", functionRead + triggerRead + commentRead, designedFunction + commentRead, false,
         false},
        {"the comment read alone", functionRead + triggerRead + commentRead, designedFunction, true, true},
        {"another body", ReplaceTextAll(functionRead, "'trigger'", "'trigger!'") + triggerRead, designedFunction, true,
         true},
        {"another trigger event", functionRead + ReplaceTextAll(triggerRead, "BEFORE INSERT", "BEFORE UPDATE"),
         designedFunction, true, true},
        {"another function", ReplaceTextAll(functionRead, "fill_created_by()", "fill_other()") + triggerRead,
         designedFunction, true, true},
        // The function missing from the database: the trigger itself is the same.
        {"the trigger alone", triggerRead, designedFunction, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(kPostgresId);
        BuildOrderModel(p);
        // The copy is made before the procedure is added to the design below. The read model thus
        // has the function only inside the trigger's text, which is the situation under test;
        // reloading later would give it a procedure of its own.
        std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        read->Triggers.FindByName(kTrigger)->SOURCE = SplitLines(c.read);
        TTrigger& trigger = *p.model.Triggers.FindByName(kTrigger);
        // The placeholders stand for the trigger's own name and its table's name, so this has to
        // come out equal to the trigger statement in triggerRead, and the break between the two
        // lines must not count.
        trigger.SOURCE = {"CREATE TRIGGER %TRIGGERNAME% BEFORE INSERT ON %tablename%",
                          "FOR EACH ROW EXECUTE FUNCTION fill_created_by();"};
        TTrigger& procedure =
            p.build.Trigger(*p.model.Entities.FindById(trigger.ENTITYID), "fill_created_by", c.function);
        // The builder makes the object on the trigger's table, so its type is changed and its
        // table link cleared afterwards to turn it into a free-standing procedure.
        procedure.TYPE = TTrigger::kProcedure;
        procedure.ENTITYID = 0;
        // The caller passes the procedure's row because its ending depends on the direction: the
        // procedure exists only in the design, so it is 1 with the design first and 2 with the
        // read model first. The trigger is on both sides and ends in 3 either way. Trigger rows
        // come before procedure rows, and the vectors are compared in that order.
        const auto expected = [&c](const char* procedureRow) {
            std::vector<std::string> rows;
            if (c.triggerChanged) {
                rows.push_back(std::string("Triggers [") + kTrigger + "] 3");
            }
            if (c.procedureChanged) {
                rows.push_back(procedureRow);
            }
            return rows;
        };
        EXPECT_EQ(ChangedRows(p.model, *read), expected("Procedures [fill_created_by] 1"));
        EXPECT_EQ(ChangedRows(*read, p.model), expected("Procedures [fill_created_by] 2"));
    }
}

// One function serving two triggers, each read with it, and a function of the same name with other
// arguments beside it (a procedure in both models): the same objects.
TEST(CodeTextComparison, AFunctionTwoTriggersReadWithThemAndItsOverloadAreTheDesignedOnes) {
    constexpr const char* kTrigger = "trg_customer_order_created_by";
    const std::string functionRead =
        "CREATE OR REPLACE FUNCTION fill_created_by()\n RETURNS trigger\n LANGUAGE plpgsql\nAS $function$\nBEGIN\n"
        "  NEW.created_by := 'trigger';\n  RETURN NEW;\nEND;\n$function$;\n";
    const std::string designedFunction =
        "CREATE FUNCTION fill_created_by() RETURNS trigger AS $$\nBEGIN\n  NEW.created_by := 'trigger';\n"
        "  RETURN NEW;\nEND;\n$$ LANGUAGE plpgsql;";
    const std::string overloadRead =
        "CREATE OR REPLACE FUNCTION fill_created_by(p integer)\n RETURNS integer\n LANGUAGE sql\n"
        "AS $function$ SELECT p $function$;";
    const std::string overload =
        "CREATE FUNCTION fill_created_by(p integer) RETURNS integer AS $$ SELECT p $$ LANGUAGE sql;";
    // Both models take their trigger statements from here, so the triggers differ only by the
    // function text that the read side puts in front.
    const auto on = [](const char* name, const char* event) {
        return std::string("CREATE TRIGGER ") + name + " BEFORE " + event +
               " ON customer_order FOR EACH ROW EXECUTE FUNCTION fill_created_by();";
    };
    for (const bool withOverload : {false, true}) {
        SCOPED_TRACE(withOverload ? "with its overload" : "alone");
        ShippedProject p(kPostgresId);
        BuildOrderModel(p);
        std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        TTrigger& trigger = *p.model.Triggers.FindByName(kTrigger);
        TEntita& table = *p.model.Entities.FindById(trigger.ENTITYID);
        trigger.SOURCE = SplitLines(on(kTrigger, "INSERT"));
        p.build.Trigger(table, "trg_touched", on("trg_touched", "UPDATE"));
        read->Triggers.FindByName(kTrigger)->SOURCE = SplitLines(functionRead + on(kTrigger, "INSERT"));
        // The second trigger was added to the design after the reload, so the read model needs its
        // own, filled in by hand. Type, enabled state and table are set as well as the text, so
        // that it matches its designed partner. Its text repeats the whole function, as the first
        // trigger's does.
        TTrigger& touched = *read->Triggers.AddNew();
        touched.NAME = "trg_touched";
        touched.TYPE = TTrigger::kTrigger;
        touched.ENABLED = true;
        touched.ENTITYID = trigger.ENTITYID;
        touched.SOURCE = SplitLines(functionRead + on("trg_touched", "UPDATE"));
        const auto procedure = [&](TProjekt& model, const char* name, const std::string& text) {
            TTrigger& made = *model.Triggers.AddNew();
            made.NAME = name;
            made.TYPE = TTrigger::kProcedure;
            made.ENABLED = true;
            made.SOURCE = SplitLines(text);
        };
        // The names are crossed on purpose. In the read model the only procedure called
        // fill_created_by is the overload with an argument, while in the design that name belongs
        // to the trigger function and the overload is called fill_created_by_int. Pairing by name
        // alone would set the overload against the wrong function and report changes.
        if (withOverload) {
            procedure(p.model, "fill_created_by_int", overload);
            procedure(*read, "fill_created_by", overloadRead);
        }
        // Only the design gets this procedure. The read model has the function solely inside its
        // two triggers, and still no row may report it as missing.
        procedure(p.model, "fill_created_by", designedFunction);
        EXPECT_EQ(ChangedRows(p.model, *read), std::vector<std::string>{});
        EXPECT_EQ(ChangedRows(*read, p.model), std::vector<std::string>{});
    }
}

// Firebird keeps a trigger's, procedure's or view's text after its AS, and the reader writes the head
// itself: with the ACTIVE and POSITION 0 the database assumes, with CREATE whatever made the object.
TEST(CodeTextComparison, AFirebirdHeadAsTheReaderWritesItSaysWhatTheDesignedHeadSaid) {
    // This begins at the line break before AS, so the head in front of it can vary while the body
    // stays the same on both sides. The procedure body below starts earlier, at RETURNS, and the
    // view's query at its AS.
    constexpr const char* kBody = "\nAS\nbegin\n  new.created_by = current_user;\nend";
    constexpr const char* kRead =
        "CREATE TRIGGER TRG_CUSTOMER_ORDER_CREATED_BY FOR CUSTOMER_ORDER ACTIVE BEFORE INSERT "
        "POSITION 0";
    constexpr const char* kProcedureBody = "\nRETURNS (N INTEGER)\nAS\nbegin\n  n = 1;\n  suspend;\nend";
    constexpr const char* kQuery = " AS\nSELECT 1 AS x FROM RDB$DATABASE";
    // ACTIVE and POSITION 0 may be present or absent in the design without a difference, but
    // INACTIVE or POSITION 5 in the read head is one, as is another event. CREATE OR ALTER and
    // RECREATE count as plain CREATE for the objects shown. Names and keywords in the head match
    // in any letter case, so "returns (n integer)" equals "RETURNS (N INTEGER)". The body still
    // counts: n = 2 against n = 1 is a change.
    const struct {
        const char* what;
        const char* name;
        std::string designed;
        std::string read;
        bool changed;
    } cases[] = {
        {"the defaults left out", "trg_customer_order_created_by",
         std::string("create trigger trg_customer_order_created_by for customer_order\nbefore insert") + kBody,
         std::string(kRead) + kBody, false},
        {"the defaults written", "trg_customer_order_created_by",
         std::string(
             "CREATE TRIGGER trg_customer_order_created_by FOR customer_order ACTIVE BEFORE INSERT POSITION 0") +
             kBody,
         std::string(kRead) + kBody, false},
        {"made by CREATE OR ALTER", "trg_customer_order_created_by",
         std::string("create or alter trigger trg_customer_order_created_by for customer_order\nbefore insert") + kBody,
         std::string(kRead) + kBody, false},
        {"read inactive", "trg_customer_order_created_by",
         std::string("create trigger trg_customer_order_created_by for customer_order before insert") + kBody,
         ReplaceTextAll(kRead, "ACTIVE", "INACTIVE") + kBody, true},
        {"read at another position", "trg_customer_order_created_by",
         std::string("create trigger trg_customer_order_created_by for customer_order before insert") + kBody,
         ReplaceTextAll(kRead, "POSITION 0", "POSITION 5") + kBody, true},
        {"another event", "trg_customer_order_created_by",
         std::string("create trigger trg_customer_order_created_by for customer_order before update") + kBody,
         std::string(kRead) + kBody, true},
        {"a procedure made by CREATE OR ALTER", "customer_order_count",
         std::string("create or alter procedure customer_order_count\nreturns (n integer)\nas\nbegin\n  n = 1;\n"
                     "  suspend;\nend"),
         std::string("CREATE PROCEDURE CUSTOMER_ORDER_COUNT") + kProcedureBody, false},
        {"a procedure made by RECREATE", "customer_order_count",
         std::string("RECREATE PROCEDURE customer_order_count") + kProcedureBody,
         std::string("CREATE PROCEDURE CUSTOMER_ORDER_COUNT") + kProcedureBody, false},
        {"a procedure of another body", "customer_order_count",
         std::string("CREATE OR ALTER PROCEDURE customer_order_count") +
             ReplaceTextAll(kProcedureBody, "n = 1", "n = 2"),
         std::string("CREATE PROCEDURE CUSTOMER_ORDER_COUNT") + kProcedureBody, true},
        {"a view made by CREATE OR ALTER", "v_customer_orders",
         std::string("create or alter view v_customer_orders") + kQuery,
         std::string("CREATE VIEW V_CUSTOMER_ORDERS") + kQuery, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedProject p(kFirebirdId);
        BuildOrderModel(p);
        TTrigger& designed = *p.model.Triggers.FindByName(c.name);
        designed.SOURCE = SplitLines(c.designed);
        std::unique_ptr<TProjekt> read = Reloaded(p.model);
        read->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
        read->Triggers.FindByName(c.name)->SOURCE = SplitLines(c.read);
        // All three kinds come out of the same Triggers list, so the folder in the expected row
        // has to be taken from the object's TYPE. Anything that is neither a view nor a procedure
        // is expected under Triggers.
        const char* folder = designed.TYPE == TTrigger::kView        ? "Views"
                             : designed.TYPE == TTrigger::kProcedure ? "Procedures"
                                                                     : "Triggers";
        const std::vector<std::string> changed =
            c.changed ? std::vector<std::string>{std::string(folder) + " [" + c.name + "] 3"}
                      : std::vector<std::string>{};
        EXPECT_EQ(ChangedRows(p.model, *read), changed);
        EXPECT_EQ(ChangedRows(*read, p.model), changed);
    }
}

}  // namespace
}  // namespace zentaro::testing
