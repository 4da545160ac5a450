/*
 * Expands the FOR macros on the small model of MacroFixture and compares the text they give. The
 * fixture's For wraps a body in fixed prefixes, separator and last suffix, so one table of cases
 * can cover many walks, while Line takes a macro written out in full. Many walks depend on what is
 * current in the template variables, so a test sets the table, index, key or relationship first
 * and expands afterwards. The later tests read the generation context to see what a walk leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "generator/macros/MacroFixture.h"

namespace zentaro::testing {
namespace {

// One expansion: setup makes the owner of the walk current, then the macro runs with this body.
// Items a, b and c give "<a,+b,+c>", a single item gives "<a>", and a walk without items gives an
// empty text with neither prefix nor suffix.
struct WalkCase {
    std::string macro;
    std::string body;
    std::function<void(MacroFixture&)> setup;
    std::string expected;
};

// Takes a pointer to member because each case builds its own fixture: when the cases are written
// down there is no table object to refer to yet.
void CurrentTable(MacroFixture& f, TEntita* MacroFixture::*table) {
    f.v.SetTableContext(*(f.*table));
}

TEST(ForMacrosTest, EachWalkEmitsItsItemsWithPrefixesSeparatorsAndTheLastSuffixOnTheLast) {
    // The returned setup holds t by value, since it is called after this lambda has returned.
    auto table = [](TEntita* MacroFixture::*t) { return [t](MacroFixture& f) { CurrentTable(f, t); }; };
    auto none = [](MacroFixture&) {};
    // CustomerId joins the primary key of Orders through the identifying relationship, so FORPKCOL
    // gives two columns there but only ItemNo for Item, whose OrderId is a plain foreign key.
    // FORPFKCOL adds the foreign key ParentId to Id.
    const WalkCase cases[] = {
        {"FORTABLE", "TABLENAME", none, "<Customer,+Orders,+Item,+Invoice,+Empty>"},
        {"FORTABLER", "TABLENAME", none, "<Empty,+Invoice,+Item,+Orders,+Customer>"},
        {"FORCOL", "COLNAME", table(&MacroFixture::customer), "<Id,+Name,+Code,+ParentId>"},
        {"FORCOL", "COLNAME", table(&MacroFixture::empty), ""},
        {"FORPKCOL", "COLNAME", table(&MacroFixture::item), "<ItemNo>"},
        {"FORPKCOL", "COLNAME", table(&MacroFixture::orders), "<Id,+CustomerId>"},
        {"FORPFKCOL", "COLNAME", table(&MacroFixture::customer), "<Id,+ParentId>"},
        {"FORINDEX", "INDEXNAME", table(&MacroFixture::customer), "<IxName>"},
        {"FORINDEX", "INDEXNAME", table(&MacroFixture::orders), ""},
        {"FORINDEXCOL", "COLNAME + IF(INDEXCOLDESC, ' desc', '')",
         [](MacroFixture& f) { f.v.SetIndexVariables(*f.index); }, "<Name desc,+Code>"},
        {"FORALTERKEY", "ALTERKEYNAME", table(&MacroFixture::customer), "<AkCode>"},
        {"FORALTERKEYCOL", "COLNAME", [](MacroFixture& f) { f.v.SetAlterKeyVariables(*f.alterKey); }, "<Code>"},
        {"FORPARENT", "PARENTTABLENAME", table(&MacroFixture::orders), "<Customer>"},
        {"FORPARENT", "PARENTTABLENAME", table(&MacroFixture::empty), ""},
        {"FORCHILD", "CHILDTABLENAME", table(&MacroFixture::customer), "<Orders,+Customer,+Invoice>"},
        {"FORDICT", "DICTNAME", none, "<Money>"},
        // T2 between them is disabled; a trigger of a table is not a model trigger.
        {"FORTRIGGER", "TRIGGERNAME", none, "<T1,+T3>"},
        {"FORTRIGGERR", "TRIGGERNAME", none, "<T3,+T1>"},
        {"FORTABLETRIGGER", "TRIGGERNAME", table(&MacroFixture::customer), "<trg_%tablename%>"},
        {"FORTABLETRIGGER", "TRIGGERNAME", table(&MacroFixture::orders), ""},
        {"FORTABLETRIGGER", "TRIGGERNAME", none, ""},
        {"FORPROCEDURE", "PROCEDURENAME", none, "<P1,+P2>"},
        {"FORPROCEDURER", "PROCEDURENAME", none, "<P2,+P1>"},
        {"FORVIEW", "VIEWNAME", none, "<V1>"},
        {"FORVIEWR", "VIEWNAME", none, "<V1>"},
        {"FORROLE", "ROLENAME", none, "<R1,+R2,+R3>"},
        {"FORUSER", "USERNAME", none, "<U1>"},
        {"FORRELPK", "PKPARENTNAME + '=' + PKCHILDNAME",
         [](MacroFixture& f) { f.v.SetRelationshipVariables(*f.identifying); }, "<Id=CustomerId>"},
        {"FORRELPK", "PKPARENTNAME + '=' + PKCHILDNAME", none, ""},
    };
    for (const WalkCase& c : cases) {
        // A fresh fixture keeps the current table of one case from reaching the next;
        // FORTABLETRIGGER and FORRELPK with the setup none rely on nothing being current.
        MacroFixture f;
        c.setup(f);
        EXPECT_EQ(f.For(c.macro, c.body), c.expected) << c.macro << " " << c.body;
    }
}

TEST(ForMacrosTest, TableTriggersNameTheirTable) {
    MacroFixture f;
    f.v.SetTableContext(*f.customer);
    // TRIGGER gives the trigger's source, "on %TableName%", with the current table filled in. The
    // line end belongs to the result even though separator and suffix are empty.
    EXPECT_EQ(f.Line("@FORTABLETRIGGER('', '', TRIGGER, '', '')"), "on Customer\r\n");
}

TEST(ForMacrosTest, TextObjectsOfAKindOrOfEveryKind) {
    // Kind 0 and the non-number x both select every kind, and 3 matches no object. Seq3 is of kind
    // 1 but disabled, so it is missing even where its kind is asked for.
    const std::pair<std::string, std::string> cases[] = {
        {"0", "<Seq1,+Dom2>"}, {"1", "<Seq1>"}, {"2", "<Dom2>"}, {"3", ""}, {"x", "<Seq1,+Dom2>"}};
    for (const auto& [kind, expected] : cases) {
        MacroFixture f;
        EXPECT_EQ(f.Line("@FORTEXTOBJECT(" + kind + ", '<', '+', TEXTOBJECTNAME, ',', '>')"), expected) << kind;
    }
}

TEST(ForMacrosTest, RelationshipKeysPairParentAndChildColumnsByKeyType) {
    const std::string body = "PKPARENTNAME + '=' + PKCHILDNAME";
    {
        MacroFixture f;  // unique attributes
        // Replaces the fixture's key type 2. The pair is now found through Code being marked
        // UNIQUE.
        f.byAlterKey->KEYTYPE = 1;
        f.v.SetRelationshipVariables(*f.byAlterKey);
        EXPECT_EQ(f.For("FORRELPK", body), "<Code=CustCode>");
    }
    {
        MacroFixture f;  // alternate key
        f.v.SetRelationshipVariables(*f.byAlterKey);
        EXPECT_EQ(f.For("FORRELPK", body), "<Code=CustCode>");
    }
    {
        MacroFixture f;  // an alternate key of another table gives nothing
        // The relationship's parent is Customer, but this key belongs to Invoice.
        TAlterKey& other = f.p.build.AlterKey(*f.invoice, "AkOther", {});
        f.byAlterKey->ATTRIBUTEKEYID = other.ID;
        f.v.SetRelationshipVariables(*f.byAlterKey);
        EXPECT_EQ(f.For("FORRELPK", body), "");
    }
    {
        MacroFixture f;  // a key column without a partner: the last pair still gets the last suffix
        // Added after the relationship was made, so Orders has no column for Branch. The walk must
        // put ">" after Id=CustomerId although another key column follows it.
        f.p.build.Key(*f.customer, "Branch");
        f.v.SetRelationshipVariables(*f.identifying);
        EXPECT_EQ(f.For("FORRELPK", body), "<Id=CustomerId>");
    }
}

TEST(ForMacrosTest, AnInnerWalkOfTheSameKindGivesTheOuterItemBack) {
    MacroFixture f;
    f.v.SetTableContext(*f.orders);
    // The inner walk ends on CustomerId. Were the outer column not put back, the first item would
    // end in "/CustomerId" instead of "/Id".
    EXPECT_EQ(f.Line("@FORCOL('', '', COLNAME + ':' + FORPKCOL('', '', COLNAME, '', '') + '/' + COLUMN.COLNAME, "
                     "';', '')"),
              "Id:IdCustomerId/Id;CustomerId:IdCustomerId/CustomerId");
    EXPECT_FALSE(f.c.column.IsSet());
}

TEST(ForMacrosTest, WalksOverTablesLeaveNoTableCurrent) {
    MacroFixture f;
    f.p.build.Template("Own", "own of customer", f.customer->ID);
    // FORTABLER ends on Customer, the owner of template Own. If that table stayed current,
    // @TEMPLATE(Own) would find the template instead of failing.
    for (const std::string macro : {"FORTABLE", "FORTABLER"}) {
        EXPECT_EQ(f.Line("@" + macro + "('', '', '', '', '')"), "");
        EXPECT_FALSE(f.c.table.IsSet()) << macro;
        EXPECT_EQ(f.Line("@TEMPLATE(Own)"), "error Template Own doesn't exist\rTemplate: Error.Own") << macro;
    }
}

TEST(ForMacrosTest, AfterTheOutermostWalkItsSlotIsClearedAndTheValuesStay) {
    MacroFixture f;
    f.v.SetTableContext(*f.customer);
    // The texts are ignored here; the walks run for the state they leave.
    f.For("FORCOL", "COLNAME");
    f.For("FORINDEX", "INDEXNAME");
    f.For("FORCHILD", "CHILDTABLENAME");
    EXPECT_FALSE(f.c.column.IsSet());
    EXPECT_FALSE(f.c.index.IsSet());
    EXPECT_FALSE(f.c.relation.IsSet());
    EXPECT_TRUE(f.c.parentTable.IsSet());  // FORCHILD keeps the tables of its last relationship
    EXPECT_TRUE(f.c.isChild);
    // ParentId is the last column of Customer and Invoice the child in its last relationship, so
    // the variables still hold the final item of each walk.
    EXPECT_EQ(f.Line("%COLNAME%|%CHILDTABLENAME%"), "ParentId|Invoice");
}

}  // namespace
}  // namespace zentaro::testing
