/*
 * Generates the script with the definition's own choices and once more with a single box off, and
 * compares the two. For boxes that own whole statements, a Removal takes the expected items out of
 * the full list; for boxes that change a clause in place, a regular expression edits the raw text.
 * The table of databases supplies both, and a coverage test holds them against the boxes that the
 * definition enables, so a newly enabled box without a case fails. Two tests at the end look at
 * referential actions left to triggers and at MariaDB's foreign key check switch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Text.h"
#include "support/project/OrderModel.h"

// Each option box of the generation that a shipped definition leaves enabled, switched off alone: the
// script loses that option's statements and nothing else.
namespace zentaro::testing {
namespace {

using Items = std::vector<std::string>;
using Matcher = std::function<bool(const std::string&)>;
// What switching a box off takes out of the full script's items.
using Removal = std::function<Items(Items)>;

// The order model with something for every option: a user permission, texts before and after the
// script, the "Others" text of a table.
struct FullProject {
    // BuildOrderModel has to run first: the permission and the texts hang on objects it makes,
    // namely the first user and the tables product and customer. The text for the "Others" box
    // differs by database, so the caller passes it in; it is stored in the customer's USERTRIGGER.
    FullProject(int32_t database, const std::string& others) : p(database) {
        BuildOrderModel(p);
        TUserPermiss& permission = *p.model.UserPermiss.AddNew();
        permission.OWNERID = p.model.Users.GetItem(0)->ID;
        permission.OWNERTYPE = TUserPermiss::kOwnerUser;
        permission.OBJECTID = p.model.Entities.FindByName("product")->ID;
        permission.SetSelect(true);
        p.model.SCRIPTBEFORE = {"-- before the script"};
        p.model.SCRIPTAFTER = {"-- after the script"};
        p.model.Entities.FindByName("customer")->USERTRIGGER = {others};
    }
    // GenerationBox::Count stands for no box, so a call without an argument gives the full script
    // that the other scripts are compared with.
    std::string Script(GenerationBox off = GenerationBox::Count) {
        return GenerateCreateScript(p.model,
                                    [off](GenerationChoices& c) {
                                        // Count is no real option and must not reach SetOption.
                                        if (off != GenerationBox::Count) {
                                            c.SetOption(off, false);
                                        }
                                    })
            .text;
    }
    // The choices are at hand only inside the callback, so a whole script is generated to read
    // them and its text is dropped.
    std::set<GenerationBox> EnabledBoxes() {
        std::set<GenerationBox> enabled;
        GenerateCreateScript(p.model, [&enabled](GenerationChoices& c) {
            for (int i = 0; i < kGenerationBoxCount; ++i) {
                if (c.Option(static_cast<GenerationBox>(i)).enabled) {
                    enabled.insert(static_cast<GenerationBox>(i));
                }
            }
        });
        return enabled;
    }
    // The items of a text of the model (trigger, view, procedure) as the script holds them.
    Items TextOf(const char* name) {
        // The name must be that of an object in the model, as the pointer is used below without a
        // test; of several with one name the last counts.
        const TTrigger* item = nullptr;
        for (const TTrigger* t : p.model.Triggers.Items()) {
            item = t->NAME == name ? t : item;
        }
        // Replaces the placeholders in two rounds, the table's name first and then the object's
        // own, and splits the result into items again so that it compares with the script's. The
        // table is fixed to customer_order, so a text that uses %tablename% has to belong to that
        // table.
        Items lines = ScriptItems(ReplaceTextPairs(item->GetTriggerSource(), {"%tablename%", "customer_order"}));
        return ScriptItems(ReplaceTextPairs(JoinLines(lines), {"%VIEWNAME%", name, "%PROCEDURENAME%", name}));
    }

    // Open to the tests, which also generate from its model with choices of their own.
    ShippedProject p;
};

// The part is captured by value because the matcher is kept in the case lists long after this call
// has returned.
Matcher Has(std::string part) {
    return [part](const std::string& line) { return line.find(part) != std::string::npos; };
}
// With position 0, rfind can match only at the start and does not search the rest of the line.
Matcher Starts(std::string head) {
    return [head](const std::string& line) { return line.rfind(head, 0) == 0; };
}
// Compares whole items and ignores their order and neighbours: a line of the text that also stands
// elsewhere in the script would be taken out there too. Where that matters, Block is the one to
// use.
Matcher AnyOf(Items lines) {
    return [lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
}

// Every item that matches.
Removal LinesWhere(Matcher matches) {
    // remove_if keeps the remaining items in their order, which the comparison with the real
    // script depends on.
    return [matches](Items items) {
        items.erase(std::remove_if(items.begin(), items.end(), matches), items.end());
        return items;
    };
}
// The items of a text wrapped by the lines before and after it, wherever they stand in a row.
Removal Block(Items before, const Items& text, const Items& after) {
    // Joins the three parts into one sequence that has to match item by item. At least one part
    // must hold an item: an empty sequence is found at the start again and again, and the loop
    // below would not end.
    before.insert(before.end(), text.begin(), text.end());
    before.insert(before.end(), after.begin(), after.end());
    return [block = std::move(before)](Items items) {
        // Erasing invalidates the iterators, so each round searches from the beginning until no
        // copy of the block is left.
        for (auto at = std::search(items.begin(), items.end(), block.begin(), block.end()); at != items.end();
             at = std::search(items.begin(), items.end(), block.begin(), block.end())) {
            items.erase(at, at + static_cast<std::ptrdiff_t>(block.size()));
        }
        return items;
    };
}

// A routine's items as CREATE OR ALTER makes it.
Items OrAlter(Items items) {
    // Replaces the first six characters unseen, so the first item must begin with CREATE: "CREATE
    // PROCEDURE x" becomes "CREATE OR ALTER PROCEDURE x".
    items.front().replace(0, std::string("CREATE").size(), "CREATE OR ALTER");
    return items;
}

// Each run of items that match, with the items before and after it.
Removal BlockAround(Items before, Matcher matches, Items after) {
    // Unlike Block, the middle part may have any length from one item up. With nothing before and
    // GO after, the items "CREATE INDEX a", "CREATE INDEX b", "GO" go as one: start is 0, end
    // stops at 2, and items 0 to 2 are erased. A run that is not followed by the closing items
    // stays.
    return [before, matches, after](Items items) {
        const auto at = [&items](size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
        // With an empty before, start can reach items.size(); the run is then empty, start moves
        // on and the loop ends.
        for (size_t start = 0; start + before.size() <= items.size();) {
            size_t end = start + before.size();
            if (std::equal(before.begin(), before.end(), at(start))) {
                // Takes the longest run, so a matcher that also accepted the closing line would
                // swallow it and the comparison with after would fail.
                while (end < items.size() && matches(items[end])) {
                    ++end;
                }
            }
            // The run must not be empty, or a bare GO would be erased wherever it stood. The size
            // is tested before std::equal, which reads after.size() items from end on.
            if (end > start + before.size() && end + after.size() <= items.size() &&
                std::equal(after.begin(), after.end(), at(end))) {
                // start stays where it is, since the item behind the erased block has moved to
                // this place and may begin the next one.
                items.erase(at(start), at(end + after.size()));
            } else {
                ++start;
            }
        }
        return items;
    };
}

// A box whose statements are whole items; removes turns the full script's items into those
// expected without the box.
struct OptionCase {
    GenerationBox box;
    Removal removes;
};
// A clause that the box changes in place: the pattern and what stands there without the box.
struct ClauseCase {
    GenerationBox box;
    // Read as a std::regex and applied to the whole script, so parentheses and other special
    // characters would need escaping.
    const char* pattern;
    // Serves as the format of regex_replace, where a $ would refer to a part of the match.
    const char* replacement;
};
struct DatabaseOptions {
    int32_t id;
    const char* name;
    const char* others;  // the "Others" text of customer
    // A function and not a ready list, because many removals quote texts of the order model, which
    // exist only once a FullProject has been built.
    std::function<std::vector<OptionCase>(FullProject&)> cases;
    bool foreignKeysInTable;          // inside CREATE TABLE, not added by ALTER TABLE
    const char* columnWithoutDomain;  // credit_limit without "Dict. types as domains"; none: no domains
};

// CREATE [UNIQUE] [DESCENDING] INDEX.
bool IsIndex(const std::string& s) {
    // The first parenthesis must come after INDEX, so a CREATE line that has the word only inside
    // its parentheses is not taken for an index. A line without a parenthesis passes, npos being
    // greater than the found position.
    const size_t index = s.find(" INDEX ");
    return Starts("CREATE ")(s) && index != std::string::npos && s.find('(') > index;
}

// The cases that read alike in every definition; batchEnd is the line that closes a section where
// the client needs one.
std::vector<OptionCase> CommonCases(FullProject& full, const Items& batchEnd = {}) {
    // With an empty batchEnd, BlockAround takes out the matching lines alone; with GO, each run of
    // matches takes the GO behind it along. The two key cases get no batchEnd, as their lines go
    // without a line that closes a batch.
    return {
        {GenerationBox::PrimaryKeys, LinesWhere(Has("PRIMARY KEY ("))},
        {GenerationBox::Indexes, BlockAround({}, IsIndex, batchEnd)},
        {GenerationBox::ReferentialIntegrity, BlockAround({}, Has(" FOREIGN KEY ("), batchEnd)},
        {GenerationBox::AlternateKeys, LinesWhere(Has("CONSTRAINT ak_product_code UNIQUE (code)"))},
        {GenerationBox::Views, Block({}, full.TextOf("v_customer_orders"), batchEnd)},
        {GenerationBox::BeforeScript, BlockAround({}, Starts("-- before"), batchEnd)},
        {GenerationBox::AfterScript, BlockAround({}, Starts("-- after"), batchEnd)},
    };
}

// The drops of tables, user triggers and views: statements that begin so.
std::vector<OptionCase> PlainDrops() {
    // Used where drops are written as plain statements. Firebird and Oracle hold them as texts
    // inside blocks, and SQL Server's table drop covers further lines, so those three list their
    // own. Index drops are left to each entry because MariaDB and SQL Server write them
    // differently.
    return {
        {GenerationBox::DropTable, LinesWhere(Starts("DROP TABLE "))},
        {GenerationBox::DropUserTrigger, LinesWhere(Starts("DROP TRIGGER "))},
        {GenerationBox::DropView, LinesWhere(Starts("DROP VIEW "))},
    };
}

// Works on a copy and appends, so the first list keeps its order and its last case stays last
// until more is added.
std::vector<OptionCase> With(std::vector<OptionCase> cases, const std::vector<OptionCase>& more) {
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

// Permissions of a database whose GRANT names the grantee alone; user: the user as it names it.
std::vector<OptionCase> GrantCases(const Items& batchEnd = {}, const std::string& user = "zentaro_tester") {
    // UsersInRoles has to remain the last case, as the SQL Server entry replaces it through
    // back(). The matcher " TO order_reader" finds grants made to the role but not "GRANT
    // order_reader TO ...", where the role is what is granted.
    return {
        {GenerationBox::RolePermissions, BlockAround({}, Has(" TO order_reader"), batchEnd)},
        {GenerationBox::UserPermissions, BlockAround({}, Has("GRANT SELECT ON product TO " + user), batchEnd)},
        {GenerationBox::UsersInRoles, BlockAround({}, Starts("GRANT order_reader TO "), batchEnd)},
    };
}

// One entry per database. A statement that stands alone is removed by its line; one that its
// client needs wrapped, by DELIMITER, SET TERM, GO or a slash, is removed together with the
// wrapping, since a wrapper left over would be an item that the real script lacks.
const DatabaseOptions kDatabases[] = {
    {500, "PostgreSQL", "ALTER TABLE customer SET (fillfactor = 90);",
     [](FullProject& full) {
         // No terminator surrounds triggers and routines here, so their own lines are enough.
         // Domains takes out just the CREATE DOMAIN statements: the columns still name the domain,
         // and changing that is the part of DictAsDomain in Clauses.
         return With(With(With(CommonCases(full), PlainDrops()), GrantCases()),
                     {
                         {GenerationBox::DropIndex, LinesWhere(Starts("DROP INDEX "))},
                         {GenerationBox::UserTriggers, LinesWhere(AnyOf(full.TextOf("trg_customer_order_created_by")))},
                         {GenerationBox::Domains, LinesWhere(Starts("CREATE DOMAIN "))},
                         {GenerationBox::DropDomain, LinesWhere(Starts("DROP DOMAIN "))},
                         {GenerationBox::Procedures, LinesWhere(AnyOf(full.TextOf("customer_order_count")))},
                         {GenerationBox::DropProcedure, LinesWhere(Starts("DROP ROUTINE "))},
                         {GenerationBox::Roles, LinesWhere(Starts("DO $$ "))},
                         {GenerationBox::Others, LinesWhere(Has("fillfactor"))},
                     });
     },
     false, "credit_limit numeric(12,2) DEFAULT 0 CHECK (credit_limit >= 0)"},
    {4000, "SQLite", "ANALYZE customer;",
     [](FullProject& full) {
         // Permissions, roles, domains and procedures are left out because CoversEveryEnabledBox
         // also fails for a case whose box the definition does not enable.
         return With(With(CommonCases(full), PlainDrops()),
                     {
                         {GenerationBox::DropIndex, LinesWhere(Starts("DROP INDEX "))},
                         {GenerationBox::UserTriggers, LinesWhere(AnyOf(full.TextOf("trg_customer_order_created_by")))},
                         {GenerationBox::Others, LinesWhere(Starts("ANALYZE customer"))},
                     });
     },
     true, nullptr},
    {410, "MariaDB", "ALTER TABLE customer AUTO_INCREMENT = 100;",
     [](FullProject& full) {
         // The lines that switch the delimiter and switch it back belong to each trigger or
         // routine, so both go with its text.
         const Items delimiter{"DELIMITER $$"}, end{"$$", "DELIMITER"};
         return With(
             With(With(CommonCases(full), PlainDrops()), GrantCases({}, "'zentaro_tester'")),
             {
                 {GenerationBox::DropIndex, LinesWhere(Has("zt_s"))},
                 {GenerationBox::UserTriggers, Block(delimiter, full.TextOf("trg_customer_order_created_by"), end)},
                 {GenerationBox::Procedures, Block(delimiter, full.TextOf("customer_order_count"), end)},
                 {GenerationBox::DropProcedure, LinesWhere(Starts("DROP PROCEDURE "))},
                 {GenerationBox::Roles, LinesWhere(Starts("CREATE ROLE "))},
                 {GenerationBox::Others, LinesWhere(Has("AUTO_INCREMENT = 100"))},
             });
     },
     false, nullptr},
    {520, "Firebird", "ALTER TABLE customer ADD note VARCHAR(20);",
     [](FullProject& full) {
         // The pair of SET TERM lines around a trigger or routine, with the ^ that ends its body.
         const Items term{"SET TERM ^"}, end{"^", "SET TERM ; ^"};
         // Drops run in EXECUTE BLOCKs as EXECUTE STATEMENT texts.
         const auto drop = [](const char* what) { return LinesWhere(Has(std::string("'DROP ") + what + " ")); };
         // The quote before DROP picks the statement held in a text literal.
         return With(With(CommonCases(full), GrantCases()),
                     {
                         {GenerationBox::DropTable, LinesWhere([](const std::string& s) {
                              // The DROP CONSTRAINT items belong to the table box too and vanish
                              // with it.
                              return Has("'DROP TABLE ")(s) || Has(" DROP CONSTRAINT ")(s);
                          })},
                         {GenerationBox::DropUserTrigger, drop("TRIGGER")},
                         {GenerationBox::DropView, drop("VIEW")},
                         {GenerationBox::DropIndex, drop("INDEX")},
                         {GenerationBox::DropProcedure, drop("PROCEDURE")},
                         {GenerationBox::DropDomain, drop("DOMAIN")},
                         {GenerationBox::Domains, LinesWhere(Starts("CREATE DOMAIN "))},
                         {GenerationBox::UserTriggers, Block(term, full.TextOf("trg_customer_order_created_by"), end)},
                         // A routine stands first as its head (views and routines read it), then takes its text.
                         {GenerationBox::Procedures,
                          [head = Block(term,
                                        {"CREATE OR ALTER PROCEDURE customer_order_count (p_customer INTEGER) RETURNS "
                                         "(order_count BIGINT)",
                                         "AS", "BEGIN", "  SUSPEND", "END"},
                                        end),
                           text = Block(term, OrAlter(full.TextOf("customer_order_count")), end)](Items items) {
                              // Both forms of the procedure have to go: removing just one would
                              // leave the other in the expected items while the real script has
                              // neither.
                              return text(head(std::move(items)));
                          }},
                         {GenerationBox::Roles, BlockAround(term, Has("'CREATE ROLE "), {"SET TERM ; ^", "COMMIT"})},
                         {GenerationBox::Others, LinesWhere(Has("ADD note"))},
                     });
     },
     false, "credit_limit NUMERIC(12,2) DEFAULT 0 CHECK (credit_limit >= 0)"},
    {480, "SqlServer", "ALTER TABLE customer ADD note varchar(20);",
     [](FullProject& full) {
         // Passed on as batchEnd, so indexes, foreign keys, views, permissions and the texts
         // before and after the script each lose their closing GO as well.
         const Items go{"GO"};
         std::vector<OptionCase> cases = With(CommonCases(full, go), GrantCases(go));
         // Relies on the order in GrantCases: UsersInRoles comes last and With keeps it there. SQL
         // Server adds the member by ALTER ROLE, so the GRANT matcher would find nothing.
         cases.back() = {GenerationBox::UsersInRoles,
                         BlockAround({}, Starts("ALTER ROLE order_reader ADD MEMBER "), go)};
         return With(
             cases, {
                        {GenerationBox::DropTable,
                         LinesWhere([](const std::string& s) { return Starts("DROP TABLE ")(s) || Has("zt_sql")(s); })},
                        {GenerationBox::DropUserTrigger, LinesWhere(Starts("DROP TRIGGER "))},
                        {GenerationBox::DropView, LinesWhere(Starts("DROP VIEW "))},
                        {GenerationBox::DropIndex, LinesWhere(Has(") DROP INDEX "))},
                        {GenerationBox::DropProcedure, LinesWhere(Starts("DROP PROCEDURE "))},
                        {GenerationBox::UserTriggers, Block({}, full.TextOf("trg_customer_order_created_by"), go)},
                        {GenerationBox::Procedures, Block({}, full.TextOf("customer_order_count"), go)},
                        {GenerationBox::Roles, BlockAround({}, Starts("IF DATABASE_PRINCIPAL_ID("), go)},
                        {GenerationBox::Others, LinesWhere(Has("ADD note"))},
                    });
     },
     false, nullptr},
    {390, "Oracle", "ALTER TABLE customer ADD note VARCHAR2(20);",
     [](FullProject& full) {
         // Closes drops, triggers, procedures and roles. CommonCases and GrantCases are called
         // without it, as those statements have no slash line to lose.
         const Items slash{"/"};
         // Drops run in PL/SQL blocks, each with its "/" line.
         const auto drop = [slash](const char* what) {
             // Since each drop has its own slash, a run is one item long here, and BlockAround
             // meets the next drop at the place of the erased one.
             return BlockAround({}, Has(std::string("'DROP ") + what + " "), slash);
         };
         return With(With(CommonCases(full), GrantCases()),
                     {
                         {GenerationBox::DropTable, drop("TABLE")},
                         {GenerationBox::DropUserTrigger, drop("TRIGGER")},
                         {GenerationBox::DropView, drop("VIEW")},
                         {GenerationBox::DropIndex, drop("INDEX")},
                         {GenerationBox::DropProcedure, drop("PROCEDURE")},
                         {GenerationBox::UserTriggers, Block({}, full.TextOf("trg_customer_order_created_by"), slash)},
                         {GenerationBox::Procedures, Block({}, full.TextOf("customer_order_count"), slash)},
                         {GenerationBox::Roles, BlockAround({}, Has("'CREATE ROLE "), slash)},
                         {GenerationBox::Others, LinesWhere(Has("ADD note"))},
                     });
     },
     false, nullptr},
};

// googletest finds this overload through the argument's namespace and prints the name in its
// messages; without it a failure would show the struct's bytes.
void PrintTo(const DatabaseOptions& d, std::ostream* out) {
    *out << d.name;
}

// Holds no state: every test builds its own FullProject from the parameter, so none sees the
// changes of another.
class OptionTable : public ::testing::TestWithParam<DatabaseOptions> {};

// The full script is split into items once, and each case then generates a script with its box
// off. The comparison covers the complete lists, so a statement that disappears too much, stays
// behind or changes place fails as well.
TEST_P(OptionTable, EachOptionOffRemovesItsStatementsAndNothingElse) {
    FullProject full(GetParam().id, GetParam().others);
    const Items all = ScriptItems(full.Script());
    for (const OptionCase& c : GetParam().cases(full)) {
        SCOPED_TRACE(GenerationChoices::Caption(c.box));
        const Items expected = c.removes(all);
        // A matcher that finds nothing would leave both lists equal, and a box without any effect
        // would then pass.
        ASSERT_LT(expected.size(), all.size()) << "nothing of the option in the full script";
        EXPECT_EQ(ScriptItems(full.Script(c.box)), expected);
    }
}

// Builds the list from the entry and from the enabled boxes. For keys added by ALTER TABLE the
// pattern includes ADD: "ADD CONSTRAINT fk_x FOREIGN KEY" becomes "ADD FOREIGN KEY". Inside CREATE
// TABLE the same clause has no ADD.
std::vector<ClauseCase> Clauses(const DatabaseOptions& d, FullProject& full) {
    std::vector<ClauseCase> clauses{
        d.foreignKeysInTable
            ? ClauseCase{GenerationBox::FkConstraintNames, "CONSTRAINT fk_\\w+ FOREIGN KEY", "FOREIGN KEY"}
            : ClauseCase{GenerationBox::FkConstraintNames, "ADD CONSTRAINT fk_\\w+ FOREIGN KEY", "ADD FOREIGN KEY"},
    };
    // A database whose primary keys take no name of the script's has no box for it.
    if (full.EnabledBoxes().count(GenerationBox::PkConstraintNames) > 0) {
        clauses.push_back({GenerationBox::PkConstraintNames, "CONSTRAINT pk_\\w+ PRIMARY KEY", "PRIMARY KEY"});
    }
    // Set for PostgreSQL and Firebird. Without the domain amount, the column has to carry type,
    // default and check itself.
    if (d.columnWithoutDomain != nullptr) {
        clauses.push_back({GenerationBox::DictAsDomain, "credit_limit amount", d.columnWithoutDomain});
    }
    return clauses;
}

// Compares the raw text and not the items, so line breaks and punctuation must stay the same too.
// The Tables box is only asked whether CREATE TABLE is gone, as no list of removals describes it.
TEST_P(OptionTable, NamesAndDomainsChangeOnlyTheirClauses) {
    FullProject full(GetParam().id, GetParam().others);
    const std::string all = full.Script();
    for (const ClauseCase& c : Clauses(GetParam(), full)) {
        SCOPED_TRACE(GenerationChoices::Caption(c.box));
        const std::string expected = std::regex_replace(all, std::regex(c.pattern), c.replacement);
        // The pattern must match at least once, or the comparison below would prove nothing.
        ASSERT_NE(expected, all);
        EXPECT_EQ(full.Script(c.box), expected);
    }
    // The triggers of referential integrity are not generated: their boxes change nothing.
    EXPECT_EQ(full.Script(GenerationBox::Triggers), all);
    EXPECT_EQ(full.Script(GenerationBox::DropTrigger), all);
    // Without tables no CREATE TABLE remains.
    EXPECT_EQ(full.Script(GenerationBox::Tables).find("CREATE TABLE"), std::string::npos);
}

// No box that the definition leaves enabled is missing from its table.
TEST_P(OptionTable, CoversEveryEnabledBox) {
    FullProject full(GetParam().id, GetParam().others);
    // These three are checked in NamesAndDomainsChangeOnlyTheirClauses outside the two lists, so
    // they are entered by hand.
    std::set<GenerationBox> covered{GenerationBox::Tables, GenerationBox::Triggers, GenerationBox::DropTrigger};
    for (const OptionCase& c : GetParam().cases(full)) {
        covered.insert(c.box);
    }
    for (const ClauseCase& c : Clauses(GetParam(), full)) {
        covered.insert(c.box);
    }
    for (const GenerationBox box : full.EnabledBoxes()) {
        EXPECT_TRUE(covered.count(box) == 1) << GenerationChoices::Caption(box);
    }
    // The opposite direction: a case or clause for a box that is not enabled fails too, so the
    // lists cannot keep entries that a definition has given up.
    for (const GenerationBox box : covered) {
        EXPECT_TRUE(full.EnabledBoxes().count(box) == 1) << GenerationChoices::Caption(box) << " is not enabled";
    }
}

// The entry's name becomes part of the test's name, where googletest takes only letters, digits
// and underscores; a name with a space would not do.
INSTANTIATE_TEST_SUITE_P(Definitions, OptionTable, ::testing::ValuesIn(kDatabases),
                         [](const ::testing::TestParamInfo<DatabaseOptions>& info) { return info.param.name; });

// A referential action generated by trigger: the foreign key goes without it, the script says so in
// a comment and the log gets the warning. Chosen where the database could declare it; MariaDB and
// Oracle cannot declare SET DEFAULT at all.
TEST(TriggerAction, GivesTheCommentAndTheWarning) {
    // Two routes lead to the same result: where chosen is true the model asks for the trigger
    // itself, elsewhere the action SET DEFAULT forces it.
    const struct {
        int32_t database;
        bool chosen;  // else SET DEFAULT
    } cases[] = {{500, true}, {410, false}, {520, true}, {480, true}, {390, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        ShippedProject p(c.database);
        BuildOrderModel(p);
        TRelace* places = nullptr;
        // Finds the relation by its child table; the last one that leads to customer_order is
        // used.
        for (TRelace* r : p.model.Relations.Items()) {
            places = p.model.Entities.FindById(r->CHILDENTITYID)->NAME == "customer_order" ? r : places;
        }
        if (c.chosen) {
            places->LDRIPARDELRESTRICT = 2;
        } else {
            places->PARENTDELETEINTEGRITY = 4;
        }
        const std::string action = c.chosen ? "ON DELETE RESTRICT" : "ON DELETE SET DEFAULT";
        const CreateScript script = GenerateCreateScript(p.model);
        // One wording serves twice: as a comment line of its own in the script and, after
        // "Warning: ", as the only message.
        const std::string note = "relationship " + places->NAME + " (customer to customer_order): " + action +
                                 " needs a trigger, which is not generated.";
        EXPECT_NE(script.text.find("\r\n-- " + note + "\r\n"), std::string::npos) << script.text;
        EXPECT_EQ(script.messages, std::vector<std::string>{"Warning: " + note});
        // The first search alone would also pass if the key were missing, so the second asks for
        // the REFERENCES clause itself.
        EXPECT_EQ(script.text.find("REFERENCES customer (customer_id) ON DELETE"), std::string::npos);
        EXPECT_NE(script.text.find("REFERENCES customer (customer_id)"), std::string::npos);
    }
}

// MariaDB switches its foreign key checks off around the drops only: without a drop there is no pair.
TEST(MariaDbDrops, TheForeignKeyChecksAreSwitchedOffOnlyAroundDrops) {
    FullProject full(410, "");
    const std::string withDrops = full.Script();
    // The searched text spans the line break, so the switch must stand directly before a DROP.
    const size_t off = withDrops.find("SET FOREIGN_KEY_CHECKS = 0;\r\nDROP ");
    ASSERT_NE(off, std::string::npos) << withDrops;
    EXPECT_LT(off, withDrops.find("SET FOREIGN_KEY_CHECKS = 1;"));
    // All seven drop boxes are switched off together, as any drop left over would bring the pair
    // of switches back.
    const std::string without =
        GenerateCreateScript(full.p.model, [](GenerationChoices& c) {
            for (GenerationBox box : {GenerationBox::DropTable, GenerationBox::DropIndex, GenerationBox::DropTrigger,
                                      GenerationBox::DropUserTrigger, GenerationBox::DropDomain,
                                      GenerationBox::DropProcedure, GenerationBox::DropView}) {
                c.SetOption(box, false);
            }
        }).text;
    EXPECT_EQ(without.find("DROP "), std::string::npos) << without;
    EXPECT_EQ(without.find("FOREIGN_KEY_CHECKS"), std::string::npos) << without;
    // An empty script would pass the two searches above; this one shows that the rest was written.
    EXPECT_NE(without.find("CREATE TABLE customer"), std::string::npos);
}

}  // namespace
}  // namespace zentaro::testing
