/*
 * Checks the values that template variables take from tables, columns, dictionary types, indexes
 * and keys. Each test starts from the ORDERS table of OrdersFixture, makes an object current
 * through a setter of v, and reads the result with Line, which expands a template line, or Truth,
 * which gives "1" or "0" for a condition. The order of the setters matters: some variable names
 * are shared, so a later setter can replace what an earlier one gave.
 */
#include <gtest/gtest.h>

#include <string>

#include "VariablesFixture.h"

namespace zentaro::testing {
namespace {

// ORDERS: ID (key), QTY (Number 10,2, not null, a check and its constraint name pattern) and
// STATUS of the dictionary type Status (VARCHAR(1) with a default, a check and a user type).
struct OrdersFixture : VariablesFixture {
    // Members are initialised in the order of their declaration; orders has to stay first because
    // the columns are added to it.
    OrdersFixture()
        : orders(p.build.Entity("ORDERS")),
          id(p.build.Key(orders, "ID", kIntegerType)),
          qty(p.build.Attribute(orders, "QTY", kNumberType)),
          statusType(p.build.DictType("Status", kStringType, 1)),
          status(p.build.Attribute(orders, "STATUS")) {
        orders.PKCONSTRAINT = "PK_%tablename%";
        orders.DESCRIPTION = {"First", "Second  ", ""};
        qty.NOTNULL = true;
        qty.CHECKCONSTRAINT = "CK_%TABLENAME%_%COLNAME%";
        qty.CHECK = "%colname% > 0";
        statusType.DEFAULT = "'N'";
        statusType.CHECK = "STATUS IN ('N','X')";
        statusType.USERDATATYPE = "TSTATUS";
        statusType.DEF = "d1";
        statusType.DEF2 = "d2";
        statusType.DESCRIPTION = "The state";
        // The column takes its type from the dictionary, so its own DATATYPEID is 0. Its default,
        // check and user type differ from those of Status, which lets a test see whose value was
        // used.
        status.DICTTYPEID = statusType.ID;
        status.DATATYPEID = 0;
        status.DEFAULT = "'A'";
        status.CHECK = "own check";
        status.USERDATATYPE = "OWN";
        // Comes last, when the fields above are filled. A test that changes a table field later
        // calls it again to see the change.
        v.SetTableContext(orders);
    }
    TEntita& orders;
    TAtribut& id;
    TAtribut& qty;
    TDict_item& statusType;
    TAtribut& status;
};

// A table's description as the generation writes it: what a database keeps of a comment (blanks
// at its end, a line break of its own) comes back as it was; blank lines after it go.
TEST(TableVariables, TheDescriptionKeepsTheBlanksOfItsLastLine) {
    struct Case {
        StringList lines;
        const char* text;
    };
    // Blanks survive at the end of the last line, so "trailing  " keeps both. "Second  " is
    // followed by blank lines, and there the whole tail goes, leaving "Second".
    const Case cases[] = {
        {{"trailing  "}, "trailing  "},
        {{"one", "two\t "}, "one\r\ntwo\t "},
        {{"ends in a lone break\n"}, "ends in a lone break\n"},
        {{"Second  ", "", " "}, "Second"},
        {{"   "}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        OrdersFixture f;
        f.orders.DESCRIPTION = c.lines;
        f.v.SetTableContext(f.orders);
        EXPECT_EQ(f.Line("%ENTDESCRIPTION%"), c.text) << c.text;
    }
}

TEST(TableVariables, FromTheTableWithItsNameRules) {
    OrdersFixture f;
    // The name pattern is written with %tablename% in small letters and still gives PK_ORDERS, so
    // case does not matter in a placeholder.
    EXPECT_EQ(f.Line("%TABLENAME%|%ENTNAME%|%CONSTRAINTPKNAME%|%ENTDESCRIPTION%"),
              "ORDERS|ORDERS|PK_ORDERS|First\r\nSecond");
    EXPECT_EQ(f.Truth("EXISTPK AND LEXISTSPK"), "1");
    // NOTES has no key, so EXISTPK has to fall back to "0" and not keep the value of ORDERS.
    f.v.SetTableContext(f.p.build.Entity("NOTES"));
    EXPECT_EQ(f.Truth("EXISTPK"), "0");
}

TEST(ColumnVariables, TypeLengthsAndTheCheckConstraintName) {
    OrdersFixture f;
    f.v.SetColumnVariables(f.qty);
    EXPECT_EQ(f.Line("%COLNAME%|%TYPE%|%TYPSQL%|%LENGTH%|%DECIMAL%|%CONSTRAINT%|%CHECK%"),
              "QTY|Number|DECIMAL(10,2)|10|2|CK_ORDERS_QTY|QTY > 0");
    // NOTNULL is a condition: printed as text it is empty even for a not-null column, while in
    // braces it selects the lines that follow.
    EXPECT_EQ(f.Line("[%NOTNULL%]"), "[]");
    EXPECT_EQ(f.generator.ExpandTemplateLines({"{NOTNULL}", "NOT NULL", "{NOT NOTNULL}", "NULL"}), "NOT NULL\r");
    EXPECT_EQ(f.Truth("CONSTRAINTEXIST AND CHECKEXIST AND NOT DEFAULTEXIST"), "1");

    // With a limit of 8, CK_ORDERS_QTY is cut to its first eight characters, CK_ORDER. The column
    // is set again so that the name is made under the new limit.
    f.p.definition.UserVariables().SetString("ConstraintLength", "8");
    f.v.SetColumnVariables(f.qty);
    EXPECT_EQ(f.Line("%CONSTRAINT%"), "CK_ORDER");

    // Moving to ID has to clear what QTY left: no constraint name remains, and the condition now
    // selects "NULL".
    f.v.SetColumnVariables(f.id);
    EXPECT_EQ(f.generator.ExpandTemplateLines({"{NOTNULL}", "NOT NULL", "{NOT NOTNULL}", "NULL"}), "NULL\r");
    EXPECT_EQ(f.Line("[%CONSTRAINT%]"), "[]");
}

// The column's values are made when first read; whatever became current in between (an index
// column's name, another table, a dictionary type's shared values) leaves them as they were.
TEST(ColumnVariables, ReadLaterTheyAreThoseOfTheColumnWhenItBecameCurrent) {
    OrdersFixture f;
    f.p.build.Index(f.orders, "IX_ID", {&f.id});
    f.v.SetColumnVariables(f.qty);
    f.v.SetIndexColumnVariables(*f.p.model.IndexItems.GetItem(0));
    f.v.SetTableVariables(f.p.build.Entity("NOTES"));
    // The index column replaces COLNAME with ID and the second table replaces TABLENAME, but the
    // constraint and the check are still those of QTY in ORDERS.
    EXPECT_EQ(f.Line("%COLNAME%|%TABLENAME%|%CONSTRAINT%|%CHECK%"), "ID|NOTES|CK_ORDERS_QTY|QTY > 0");

    // QTY becomes current while NOTES is the table, hence CK_NOTES_QTY. The dictionary type then
    // replaces TYPSQL and CHECK, whereas TYPE and CONSTRAINT stay with the column.
    f.v.SetColumnVariables(f.qty);
    f.v.SetDictTypeVariables(f.statusType);
    EXPECT_EQ(f.Line("%TYPE%|%TYPSQL%|%CHECK%|%CONSTRAINT%"), "Number|VARCHAR(1)|STATUS IN ('N','X')|CK_NOTES_QTY");
}

// A key pair's parent column gives its check and constraint with the child table's name; a walk
// that reads the check first gets the same values as one that reads the constraint first.
TEST(ColumnVariables, AKeyPairsParentColumnTakesTheChildTablesName) {
    OrdersFixture f;
    f.id.CHECKCONSTRAINT = "CK_%TABLENAME%_%COLNAME%";
    f.id.CHECK = "%colname% > 0";
    TEntita& items = f.p.build.Entity("ITEMS");
    // The child's column is named ORDER_ID, so ID in the expected check shows that the values come
    // from the parent column.
    f.p.build.ForeignKey(items, f.id, f.p.build.Relation(f.orders, items)).COLNAME = "ORDER_ID";
    f.generator.Container().Add(f.orders);
    f.generator.Container().Add(items);
    struct Case {
        const char* values;
        const char* line;
    };
    // The two cases read the same values in opposite order. ID gives CK_ORDERS_ID in its own
    // table's column loop and CK_ITEMS_ID when reached from ITEMS through the relation.
    for (const Case& c :
         {Case{"IF(CHECKEXIST, CHECK, '-') + ' ' + CONSTRAINT",
               "ID > 0 CK_ORDERS_ID,QTY > 0 CK_ORDERS_QTY,STATUS IN ('N','X') /;- /ID > 0 CK_ITEMS_ID"},
          Case{"CONSTRAINT + ' ' + CHECK",
               "CK_ORDERS_ID ID > 0,CK_ORDERS_QTY QTY > 0, STATUS IN ('N','X')/; /CK_ITEMS_ID ID > 0"}}) {
        // For each table this lists its columns, then a slash, then the key columns of its
        // parents. ORDERS has no parent, so nothing follows its slash; ITEMS has one column
        // without a check, which gives the "-" before its slash.
        const std::string pass = std::string("FORCOL('', '', ") + c.values + ", ',', '') + '/' + " +
                                 "FORPARENT('', '', FORRELPK('', '', " + c.values + ", ',', ''), '', '')";
        EXPECT_EQ(f.Line("@FORTABLE('', '', " + pass + ", ';', '')"), c.line) << c.values;
    }
}

TEST(ColumnVariables, ADictionaryTypeGivesItsValuesUnlessTheColumnOverridesThem) {
    struct Case {
        bool overrideDefault;
        bool overrideCheck;
        const char* values;
    };
    // Covers the four combinations of the two flags, since default and check are overridden
    // independently: with the default flag alone the result is 'A' with the check of Status.
    for (const Case& c : {Case{false, false, "'N'|STATUS IN ('N','X')"}, Case{true, false, "'A'|STATUS IN ('N','X')"},
                          Case{false, true, "'N'|own check"}, Case{true, true, "'A'|own check"}}) {
        OrdersFixture f;
        f.status.OVERRIDEDEFAULT = c.overrideDefault;
        f.status.OVERRIDECHECK = c.overrideCheck;
        f.v.SetColumnVariables(f.status);
        EXPECT_EQ(f.Line("%DEFAULTVALUE%|%CHECK%"), c.values);
        EXPECT_EQ(f.Line("%DICTNAME%|%USERDATATYPE%|%TYPSQL%|%DEF%"), "Status|TSTATUS|VARCHAR(1)|");
        // Using a dictionary type is not enough for ATRISDICT; it becomes "1" below, when
        // LDICTASDOMAINS is set.
        EXPECT_EQ(f.Truth("ATRISDICT"), "0");
        EXPECT_EQ(f.Truth("OVERRIDEDEFAULT"), c.overrideDefault ? "1" : "0");
    }
    OrdersFixture f;
    f.v.options.LDICTASDOMAINS = true;
    f.v.SetColumnVariables(f.status);
    EXPECT_EQ(f.Truth("ATRISDICT AND ATTRISDICT"), "1");
    // QTY has no dictionary type, so the name and user type of Status have to be gone.
    f.v.SetColumnVariables(f.qty);
    EXPECT_EQ(f.Line("%DICTNAME%|%USERDATATYPE%"), "|");
    EXPECT_EQ(f.Truth("ATRISDICT"), "0");
}

TEST(DictTypeVariables, TheLoopOverDictionaryTypesSharesTheColumnsNames) {
    OrdersFixture f;
    f.v.SetDictTypeVariables(f.statusType);
    // The type's DEF and DEF2 are read as DEFDICT and DEF2DICT, while its default, check and user
    // type use names that columns fill as well.
    EXPECT_EQ(f.Line("%DICTNAME%|%DEFAULT%|%CHECK%|%USERDATATYPE%|%DICTDESCRIPTION%|%DEFDICT%|%DEF2DICT%|%TYPSQL%"),
              "Status|'N'|STATUS IN ('N','X')|TSTATUS|The state|d1|d2|VARCHAR(1)");
    EXPECT_EQ(f.Truth("DEFAULTEXIST AND CHECKEXIST"), "1");
}

TEST(KeyVariables, IndexStorageAndAlternateKeyColumnsInItemOrder) {
    OrdersFixture f;
    TIndex& index = f.p.build.Index(f.orders, "IX_QTY", {&f.qty});
    index.STORAGE = {"ON %tablename%_%indexname%"};
    // A filter of blanks counts as no filter, so INDEXFILTEREXIST is false.
    index.FILTER = " ";
    index.STAND = false;
    f.v.SetIndexVariables(index);
    // The storage text has its own placeholders expanded and each of its lines ended with CRLF,
    // here one line.
    EXPECT_EQ(f.Line("%INDEXNAME%|%INDEXSTORAGE%"), "IX_QTY|ON ORDERS_IX_QTY\r\n");
    EXPECT_EQ(f.Truth("LINDEXEXPR AND NOT INDEXFILTEREXIST AND NOT UNIQUE"), "1");

    TAlterKey& key = f.p.build.AlterKey(f.orders, "AK Status", {&f.status, &f.id});
    f.v.SetAlterKeyVariables(key);
    // The keys come in the order in which they were given, STATUS before ID, although ID comes
    // first in the table. The blank in "AK Status" becomes an underscore in the constraint name.
    EXPECT_EQ(f.Line("%ALTERKEYNAME%|%ALTERKEYCONSTRAINTNAME%|%ALTERKEYKEYS%"), "AK Status|AK_Status|STATUS,ID");
}

}  // namespace
}  // namespace zentaro::testing
