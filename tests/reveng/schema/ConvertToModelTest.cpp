/*
 * Tests how a schema read from a database becomes a model: the order of columns, names, types,
 * keys, indexes, checks and permissions. Most tests fill a ConvertFixture with records, convert it
 * and compare the model's lists, in which order matters, or the log. Foreign keys get the widest
 * cover, as each has to find a key of its parent: the primary key, an alternate key, a unique
 * attribute or a unique index. Some faults are only logged and others end the conversion with an
 * exception, and the tests fix which is which.
 */
#include "reveng/schema/ConvertToModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ConvertFixture.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TIndex.h"
#include "model/objects/TRelace.h"
#include "model/objects/TUserPermiss.h"
#include "reveng/schema/ERVError.h"
#include "reveng/schema/SchemaConversion.h"
#include "support/project/SampleModel.h"

namespace zentaro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Key columns take the key's ordinal and the others get 1000 added: B becomes 1, A 2, C 1003 and D
// 1004, and the list follows these numbers. The key so stays in front of the rest.
TEST(ConvertToModel, PrimaryKeyColumnsComeFirstInKeyOrder) {
    ConvertFixture f;
    f.Table("T");
    for (const char* name : {"A", "B", "C", "D"}) {
        f.Column("T", name, name[0] - 'A' + 1);
    }
    f.Pk("T", "B", 1);
    f.Pk("T", "A", 2);
    f.Convert();
    std::vector<int32_t> ordinals;
    for (int i = 0; i < f.schema.List(SchemaList::Columns).Count(); ++i) {
        const auto& c = f.schema.List(SchemaList::Columns).As<TSchemaColumns>(i);
        ordinals.push_back(c.Ordinal);
        EXPECT_EQ(c.ColumnName, std::string(1, "BACD"[i]));
    }
    EXPECT_THAT(ordinals, ElementsAre(1, 2, 1003, 1004));
    EXPECT_THAT(f.Names(f.p.model.Attributes), ElementsAre("B", "A", "C", "D"));
    std::vector<int32_t> order;
    for (const TAtribut* a : f.p.model.Attributes.Items()) {
        order.push_back(a->Ordinal);
        EXPECT_EQ(a->PK, a->NAME == "A" || a->NAME == "B") << a->NAME;
    }
    // The attributes of non-key columns show 50 more than their columns, 1003 becoming 1053, while
    // key attributes keep 1 and 2.
    EXPECT_THAT(order, ElementsAre(1, 2, 1053, 1054));
}

// Columns of two tables in turns, a column name twice in one table and a key naming it twice: the
// first column of the name takes the order of the key's last record naming it.
TEST(ConvertToModel, KeyOrdersFindTheirColumnsWhereverTheirTablesStandInTheList) {
    ConvertFixture f;
    f.Table("S");
    f.Table("T");
    const struct {
        const char* table;
        const char* name;
        int32_t ordinal;
    } columns[] = {{"T", "A", 1}, {"S", "A", 1}, {"T", "B", 2}, {"S", "B", 2}, {"T", "B", 3}};
    for (const auto& c : columns) {
        // Table, name and first ordinal make each record recognisable after the reordering, for
        // example TB2 and TB3 for the two columns B of T.
        f.Column(c.table, c.name, c.ordinal).Description = std::string(c.table) + c.name + std::to_string(c.ordinal);
    }
    f.Pk("T", "B", 1);
    f.Pk("S", "A", 1);
    f.Pk("T", "B", 2);
    f.Convert();
    std::vector<std::string> order;
    for (int i = 0; i < f.schema.List(SchemaList::Columns).Count(); ++i) {
        const auto& c = f.schema.List(SchemaList::Columns).As<TSchemaColumns>(i);
        order.push_back(c.Description + "=" + std::to_string(c.Ordinal));
    }
    // The numbers are sorted across both tables: SA1 has key order 1, TB2 has 2, and the three
    // columns outside a key come as 1001, 1002 and 1003. TB3 repeats the name B but is not treated
    // as a key column.
    EXPECT_THAT(order, ElementsAre("SA1=1", "TB2=2", "TA1=1001", "SB2=1002", "TB3=1003"));
}

// The n-th converted table stands at x = 70 * n, starting over at 0 for the tenth, and y = 10 * n.
// T1 is at 70, 10, T10 at 0, 100 and T11 at 70, 110. A table left out takes no number, otherwise
// T1 would be at 140, 20.
TEST(ConvertToModel, TablesWithoutPositionsStepDownAndUnselectedOnesAreLeftOut) {
    ConvertFixture f;
    f.Table("Skipped", false);
    f.Column("Skipped", "X");
    for (int i = 1; i <= 11; ++i) {
        f.Table("T" + std::to_string(i));
    }
    // The twelfth table has its X given and no Y, so only y is worked out: 10 * 12 = 120.
    f.Table("Placed").X = 500;
    f.Convert();
    ASSERT_EQ(f.p.model.Entities.Count(), 12);
    EXPECT_EQ(f.p.model.Attributes.Count(), 0);
    EXPECT_EQ(f.Entity("T1").POSITION, (Point{70, 10}));
    EXPECT_EQ(f.Entity("T2").POSITION, (Point{140, 20}));
    EXPECT_EQ(f.Entity("T10").POSITION, (Point{0, 100}));
    EXPECT_EQ(f.Entity("T11").POSITION, (Point{70, 110}));
    EXPECT_EQ(f.Entity("Placed").POSITION, (Point{500, 120}));
}

TEST(ConvertToModel, NamesAreReadWithoutTheQuotesTheDatabaseNeedsWhereNothingElseHasThem) {
    // Quotes go only where they enclose a whole part of the dotted name, and a doubled quote
    // inside becomes one. A name stays as it is when the quote is not closed, when nothing is
    // between the quotes or when text touches them from outside, as in x"y".
    const std::pair<const char*, const char*> cases[] = {
        {"shop.\"Order\"", "shop.Order"},
        {"\"Order\"", "Order"},
        {"\"Say \"\"hi\"\"\"", "Say \"hi\""},
        {"plain", "plain"},
        {"\"a.b\".c", "a.b.c"},
        {"\"open", "\"open"},
        {"\"\"", "\"\""},
        {"x\"y\"", "x\"y\""},
        {"\"A\"b", "\"A\"b"},
    };
    for (const auto& [name, readable] : cases) {
        EXPECT_EQ(SchemaConversion::ReadableName(name), readable) << name;
    }

    ConvertFixture f;
    // Without its quotes this would be read as Order, which differs from the next table only in
    // case.
    f.Table("\"Order\"");
    f.Table("order");  // a bare name of the same letters keeps its own: the quoted one stays quoted
    f.Table("\"Line\"");
    f.Column("\"Line\"", "\"Qty\"", 1);
    f.Column("\"Line\"", "\"OrderId\"", 2);
    f.Column("\"Order\"", "\"OrderId\"", 1);
    f.Pk("\"Order\"", "\"OrderId\"", 1);
    f.Fk("\"Line_fk\"", "\"Order\"", "\"OrderId\"", "\"Line\"", "\"OrderId\"");
    f.Convert();
    EXPECT_EQ(f.Entity("\"Order\"").NAME, "\"Order\"");
    EXPECT_EQ(f.Entity("order").NAME, "order");
    EXPECT_EQ(f.Entity("\"Line\"").NAME, "Line");
    EXPECT_EQ(f.Attribute("\"Line\"", "\"Qty\"").NAME, "Qty");
    EXPECT_EQ(f.Attribute("\"Line\"", "\"OrderId\"").NAME, "OrderId");
    // Child and parent column are both read as OrderId, so no role name is needed. Names lose
    // their quotes, but TABLENAME, COLNAME and FKCONSTRAINT keep them as the database has them.
    EXPECT_EQ(f.Attribute("\"Line\"", "\"OrderId\"").ROLENAME, "");
    ASSERT_EQ(f.p.model.Relations.Count(), 1);
    EXPECT_EQ(f.p.model.Relations.GetItem(0)->NAME, "Line_fk");
    EXPECT_EQ(f.p.model.Relations.GetItem(0)->FKCONSTRAINT, "\"Line_fk\"");
}

TEST(ConvertToModel, UnknownTypesFallBackWithTwoLogLinesAndAColumnWithoutTypeStops) {
    ConvertFixture f;
    f.Table("T");
    f.Column("T", "Odd", 1, 999);
    f.Convert();
    EXPECT_EQ(f.Attribute("T", "Odd").DATATYPEID, kStringType);
    EXPECT_THAT(f.log, ElementsAre("Attribute Odd in entity T contains unknown data type 999.",
                                   "It will be replaced with default data type."));

    ConvertFixture g;
    g.Table("T");
    // A type of 0 counts as not set, which is fatal, unlike an unknown number.
    g.Column("T", "Untyped", 1, 0);
    try {
        g.Convert();
        FAIL() << "converted";
    } catch (const ERVFatalError& e) {
        EXPECT_EQ(e.Number(), 0);
        EXPECT_THAT(e.what(), HasSubstr("Attribute Untyped in entity T has no data type set"));
    }
}

// Parent P and child C; what the relationship and the child's attribute become.
struct ForeignKeyCase {
    const char* name;
    void (*build)(ConvertFixture&);
    uint8_t keyType;
    // Expected TYPE: identifying when the foreign key's column is in the child's own key.
    uint8_t type;
};

// P has the key pk_p over ID, or over ID and CODE in that order. C has the key CID and two plain
// columns, so a foreign key on CID is identifying and one on CUST_ID or CCODE is not.
void ParentWithKey(ConvertFixture& f, bool twoColumns) {
    f.Table("P");
    f.Column("P", "ID", 1);
    f.Column("P", "CODE", 2);
    f.Pk("P", "ID", 1, "pk_p");
    if (twoColumns) {
        f.Pk("P", "CODE", 2, "pk_p");
    }
    f.Table("C");
    f.Column("C", "CID", 1);
    f.Column("C", "CUST_ID", 2);
    f.Column("C", "CCODE", 3);
    f.Pk("C", "CID", 1);
}

class ForeignKeys : public ::testing::TestWithParam<ForeignKeyCase> {};

TEST_P(ForeignKeys, FindTheParentKeyAndTheRelationshipType) {
    ConvertFixture f;
    GetParam().build(f);
    f.Convert();
    ASSERT_EQ(f.p.model.Relations.Count(), 1);
    const TRelace& r = *f.p.model.Relations.GetItem(0);
    EXPECT_EQ(r.KEYTYPE, GetParam().keyType);
    EXPECT_EQ(r.TYPE, GetParam().type);
    EXPECT_EQ(r.NAME, "fk");
    EXPECT_EQ(r.FKCONSTRAINT, "fk");
    EXPECT_EQ(r.PARENTENTITYID, f.Entity("P").ID);
    EXPECT_EQ(f.Entity("C").DEPENDENT, r.TYPE == TRelace::kIdentifying);
}

// The last argument names each case after its name field, so these names must be unique and made
// of letters, digits or underscores, as gtest asks.
INSTANTIATE_TEST_SUITE_P(Cases, ForeignKeys,
                         ::testing::Values(ForeignKeyCase{"PrimaryKeyInOrder",
                                                          [](ConvertFixture& f) {
                                                              ParentWithKey(f, true);
                                                              // Two records of one name form one foreign key, and
                                                              // ID, CODE is the order of the primary key.
                                                              f.Fk("fk", "P", "ID", "C", "CUST_ID");
                                                              f.Fk("fk", "P", "CODE", "C", "CCODE");
                                                          },
                                                          TRelace::kPrimaryKey, TRelace::kNonIdentifying},
                                           ForeignKeyCase{"SameColumnsInOtherOrderAreAnAlternateKey",
                                                          [](ConvertFixture& f) {
                                                              ParentWithKey(f, true);
                                                              // ak_p is over CODE, ID, the order the foreign key
                                                              // uses. The primary key has the same columns as ID,
                                                              // CODE and so is not the match.
                                                              f.Unique("P", "ak_p", "CODE");
                                                              f.Unique("P", "ak_p", "ID");
                                                              f.Fk("fk", "P", "CODE", "C", "CCODE");
                                                              f.Fk("fk", "P", "ID", "C", "CUST_ID");
                                                          },
                                                          TRelace::kAlternateKey, TRelace::kNonIdentifying},
                                           ForeignKeyCase{"OneColumnInOtherOrderIsAUniqueAttribute",
                                                          [](ConvertFixture& f) {
                                                              ParentWithKey(f, false);
                                                              // Without UniqueAsAlterKey, a unique constraint over
                                                              // one column is taken as a property of the
                                                              // attribute, not as an alternate key.
                                                              f.Unique("P", "uq_code", "CODE");
                                                              f.Fk("fk", "P", "CODE", "C", "CID");
                                                          },
                                                          TRelace::kUniqueAttribute, TRelace::kIdentifying},
                                           ForeignKeyCase{"PkNameNamesThePrimaryKey",
                                                          [](ConvertFixture& f) {
                                                              ParentWithKey(f, false);
                                                              // The given key name PK_P finds pk_p, as the schema
                                                              // is not set to tell cases apart.
                                                              f.Fk("fk", "P", "ID", "C", "CID", "PK_P");
                                                          },
                                                          TRelace::kPrimaryKey, TRelace::kIdentifying},
                                           ForeignKeyCase{"PkNameNamesAnAlternateKey",
                                                          [](ConvertFixture& f) {
                                                              ParentWithKey(f, false);
                                                              // With this flag the one-column constraint becomes
                                                              // an alternate key; the next case has records of the
                                                              // same shape without it and gets a unique attribute.
                                                              f.schema.UniqueAsAlterKey = true;
                                                              f.Unique("P", "ak_code", "CODE");
                                                              f.Fk("fk", "P", "CODE", "C", "CCODE", "ak_code");
                                                          },
                                                          TRelace::kAlternateKey, TRelace::kNonIdentifying},
                                           ForeignKeyCase{"PkNameNamesAUniqueConstraint",
                                                          [](ConvertFixture& f) {
                                                              ParentWithKey(f, false);
                                                              f.Unique("P", "uq_code", "CODE");
                                                              f.Fk("fk", "P", "CODE", "C", "CCODE", "uq_code");
                                                          },
                                                          TRelace::kUniqueAttribute, TRelace::kNonIdentifying}),
                         [](const auto& info) { return std::string(info.param.name); });

// A unique column index of P over CODE and ID (in that order), unless changed by the case.
TSchemaIndex& IndexOnCodeAndId(ConvertFixture& f, const std::string& name = "ix_p") {
    // Returned so that a case can change the record of CODE. The pointer is held while the second
    // record is added, so the schema must not move its records.
    TSchemaIndex* first = nullptr;
    for (const char* column : {"CODE", "ID"}) {
        auto& index = f.AddOf<TSchemaIndex>(SchemaList::Indexes, "P");
        index.IndexName = name;
        index.ColumnName = column;
        index.Unique = true;
        index.Ordinal = first == nullptr ? 1 : 2;
        first = first == nullptr ? &index : first;
    }
    return *first;
}

// Runs once with the type set's UniqueIndex variable and once without. In both rounds the foreign
// keys need a key of P over CODE and ID; there is only the unique index, so the conversion makes
// one alternate key from it.
TEST(ConvertToModel, ForeignKeysOntoAUniqueIndexStandOnItAsAnAlternateKey) {
    for (const bool declared : {true, false}) {
        SCOPED_TRACE(declared);
        ConvertFixture f;
        ParentWithKey(f, false);
        IndexOnCodeAndId(f);
        // Two foreign keys, columns in another order than the index's, one naming no key, one a key
        // the database does not have as a constraint.
        f.Fk("fk1", "P", "ID", "C", "CUST_ID");
        f.Fk("fk1", "P", "CODE", "C", "CCODE");
        f.Fk("fk2", "P", "CODE", "C", "CCODE", "ix_p");
        f.Fk("fk2", "P", "ID", "C", "CID", "ix_p");
        // Selected before Convert does the same, so that the variable is put into the type set of
        // the test database.
        f.p.model.SetDatabase(kTestDatabaseId);
        if (declared) {
            f.p.model.TypeSet()->UserVariables().SetString("UniqueIndex", "");
        }
        f.Convert();
        // The index stays; one key of its name stands for it.
        EXPECT_THAT(f.Names(f.p.model.Indexes), ElementsAre("ix_p"));
        ASSERT_EQ(f.p.model.AlterKeys.Count(), 1);
        const TAlterKey& key = *f.p.model.AlterKeys.GetItem(0);
        EXPECT_EQ(key.ALTERKEYNAME, "ix_p");
        EXPECT_EQ(key.ENTITYID, f.Entity("P").ID);
        // The presence of the variable in the type set is passed on to the key.
        EXPECT_EQ(key.UserVariables().Exists("UniqueIndex"), declared);
        std::vector<int32_t> columns;
        for (const TAlterKeyItem* item : f.p.model.AlterKeyItems.Items()) {
            columns.push_back(item->ATTRIBUTEID);
        }
        // The key follows the index, CODE then ID, even though fk1 names ID first.
        EXPECT_THAT(columns, ElementsAre(f.Attribute("P", "CODE").ID, f.Attribute("P", "ID").ID));
        ASSERT_EQ(f.p.model.Relations.Count(), 2);
        for (const TRelace* r : f.p.model.Relations.Items()) {
            EXPECT_EQ(r->KEYTYPE, TRelace::kAlternateKey);
            EXPECT_EQ(r->ATTRIBUTEKEYID, key.ID);
        }
        // Once, for the foreign key that made the key.
        ASSERT_EQ(f.log.size(), 1U);
        EXPECT_THAT(f.log[0], HasSubstr("Foreign key \"fk1\" references unique index \"ix_p\" of table \"P\""));
        EXPECT_THAT(f.log[0], HasSubstr(declared ? "made by the index alone" : "as a UNIQUE constraint"));
    }
}

// Variants of the index from IndexOnCodeAndId that cannot serve as a key. With the foreign key on
// both columns, a change to the index gives error 8. An unchanged index over CODE and ID with a
// foreign key on CODE alone gives 14, since uniqueness of the pair says nothing about one column.
TEST(ConvertToModel, AnIndexThatIsNotUniqueOverTheColumnsGivesAForeignKeyNoKey) {
    struct Case {
        const char* name;
        // Gets the record of CODE only; the record of ID stays as built, so one changed record is
        // enough to rule the index out.
        void (*change)(TSchemaIndex&);
        bool bothColumns;  // else the foreign key is on CODE alone
        int32_t error;
    };
    const Case cases[] = {
        {"not unique", [](TSchemaIndex& i) { i.Unique = false; }, true, 8},
        {"partial", [](TSchemaIndex& i) { i.Filter = "ID > 0"; }, true, 8},
        {"expression",
         [](TSchemaIndex& i) {
             i.ExprType = true;
             i.Expression = "CODE, ID";
         },
         true, 8},
        {"over more columns", [](TSchemaIndex&) {}, false, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConvertFixture f;
        ParentWithKey(f, false);
        c.change(IndexOnCodeAndId(f));
        f.Fk("fk", "P", "CODE", "C", "CCODE");
        if (c.bothColumns) {
            f.Fk("fk", "P", "ID", "C", "CUST_ID");
        }
        try {
            f.Convert();
            FAIL() << "converted";
        } catch (const ERVFatalError& e) {
            EXPECT_EQ(e.Number(), c.error);
        }
    }
}

// An attribute of a foreign key is named after the parent's column, and its own column name
// becomes the role name when the two differ. CUST_ID refers to P.ID, so it gets NAME ID, ROLENAME
// CUST_ID and COLNAME CUST_ID.
TEST(ConvertToModel, ForeignKeyAttributesTakeTheParentNameAndKeepTheirColumn) {
    ConvertFixture f;
    ParentWithKey(f, false);
    f.Column("P", "PARENT_ID", 3);
    // The child's key column refers to the parent: identifying, forced key.
    f.Fk("fk", "P", "ID", "C", "CID");
    // Blanks around the rule do not matter: it is read as cascade, which gives 3 below.
    f.Fk("fk2", "P", "ID", "C", "CUST_ID").UpdateRule = " CASCADE ";
    // The rule is in lower case and has the same outcome as the rule left unset on fk.
    f.Fk("self", "P", "ID", "P", "PARENT_ID").DeleteRule = "no action";
    f.schema.CaseSensitive = true;
    f.Convert();
    const TAtribut& cust = f.Attribute("C", "CUST_ID");
    EXPECT_EQ(cust.NAME, "ID");
    EXPECT_EQ(cust.ROLENAME, "CUST_ID");
    EXPECT_EQ(cust.ATTRFKID, f.Attribute("P", "ID").ID);
    EXPECT_TRUE(f.Attribute("C", "CID").FORCEDPK);
    ASSERT_EQ(f.p.model.Relations.Count(), 3);
    // Parent P's children in table order: P itself, then C.
    EXPECT_THAT(f.Names(f.p.model.Relations), ElementsAre("self", "fk", "fk2"));
    const TRelace& self = *f.p.model.Relations.GetItem(0);
    const TRelace& fk = *f.p.model.Relations.GetItem(1);
    const TRelace& fk2 = *f.p.model.Relations.GetItem(2);
    EXPECT_EQ(fk.TYPE, TRelace::kIdentifying);
    EXPECT_EQ(fk2.TYPE, TRelace::kNonIdentifying);
    EXPECT_EQ(fk2.PARENTUPDATEINTEGRITY, 3);
    EXPECT_EQ(self.PARENTENTITYID, self.CHILDENTITYID);
    EXPECT_EQ(self.PARENTDELETEINTEGRITY, fk.PARENTDELETEINTEGRITY);
}

// FK1 and fk1 differ only in case. Told apart, each has one column, which pk_p over ID and CODE
// cannot serve, so u1 and u2 do. Taken as one name, they form a foreign key over ID, CODE, and the
// first spelling, FK1, stays. The indexes I1 and i1 follow the same rule.
TEST(ConvertToModel, CaseSensitiveSchemasKeepConstraintsThatDifferOnlyInCase) {
    for (const bool caseSensitive : {true, false}) {
        ConvertFixture f;
        f.schema.CaseSensitive = caseSensitive;
        ParentWithKey(f, true);
        f.Unique("P", "u1", "ID");
        f.Unique("P", "u2", "CODE");
        // Apart, each refers to a unique attribute; together, to the primary key.
        f.Fk("FK1", "P", "ID", "C", "CUST_ID");
        f.Fk("fk1", "P", "CODE", "C", "CCODE");
        for (const char* name : {"I1", "i1"}) {
            auto& index = f.AddOf<TSchemaIndex>(SchemaList::Indexes, "C");
            index.IndexName = name;
            index.ColumnName = "CUST_ID";
        }
        f.Convert();
        if (caseSensitive) {
            EXPECT_THAT(f.Names(f.p.model.Relations), ElementsAre("FK1", "fk1"));
            EXPECT_THAT(f.Names(f.p.model.Indexes), ElementsAre("I1", "i1"));
        } else {
            EXPECT_THAT(f.Names(f.p.model.Relations), ElementsAre("FK1"));
            EXPECT_THAT(f.Names(f.p.model.Indexes), ElementsAre("I1"));
        }
    }
}

// An index on an expression has no column name, and its text need not match the columns: B(10)
// names no column of T and the index still comes over with its comment.
TEST(ConvertToModel, IndexesKeepTheirCommentOnColumnsAndOnAnExpression) {
    ConvertFixture f;
    f.Table("T");
    f.Column("T", "A", 1);
    for (const bool expression : {false, true}) {
        auto& index = f.AddOf<TSchemaIndex>(SchemaList::Indexes, "T");
        index.IndexName = expression ? "IX_EXPR" : "IX_COL";
        index.Description = "by " + index.IndexName;
        index.ExprType = expression;
        index.Expression = expression ? "A, B(10)" : "";
        index.ColumnName = expression ? "" : "A";
    }
    f.Convert();
    std::vector<std::string> comments;
    for (const TIndex* index : f.p.model.Indexes.Items()) {
        comments.push_back(index->NAME + ": " + index->DESCRIPTION);
    }
    EXPECT_THAT(comments, ElementsAre("IX_COL: by IX_COL", "IX_EXPR: by IX_EXPR"));
}

// Each table check becomes an alter table statement in the entity's USERTRIGGER, with the text put
// in parentheses. Order Items is delimited for its blank and Order as a keyword; PLAIN and
// ck_plain stay bare.
TEST(ConvertToModel, TableChecksDelimitNamesTheTargetNeedsDelimited) {
    ConvertFixture f;
    // Others comes first in USERTRIGGER, before the statements made from checks.
    f.Table("Order Items").Others = "grant all";
    f.Table("PLAIN");
    auto& spaced = f.AddOf<TSchemaCheckConstraints>(SchemaList::CheckConstraints, "Order Items");
    spaced.ConstraintName = "Order";
    spaced.Text = "qty > 0";
    auto& plain = f.AddOf<TSchemaCheckConstraints>(SchemaList::CheckConstraints, "PLAIN");
    plain.ConstraintName = "ck_plain";
    plain.Text = "x > 0";
    f.Convert();
    EXPECT_THAT(f.Entity("Order Items").USERTRIGGER,
                ElementsAre("grant all", "alter table \"Order Items\" add constraint \"Order\" check (qty > 0);"));
    EXPECT_THAT(f.Entity("PLAIN").USERTRIGGER, ElementsAre("alter table PLAIN add constraint ck_plain check (x > 0);"));
}

// A column holds one check: the first of its column's checks; a further one, named or not, stays as
// a check of its table before the table's own, and no check is lost.
TEST(ConvertToModel, AColumnsFurtherChecksAreChecksOfItsTable) {
    ConvertFixture f;
    f.Table("T");
    f.Column("T", "A", 1);
    f.Column("T", "B", 2);
    const std::vector<std::array<std::string, 3>> columnChecks = {
        {"A", "ck_a_max", "A < 1000"}, {"B", "", "B <> ''"}, {"A", "t_a_check", "A > 0"}, {"A", "", "A <> 5"}};
    for (const auto& [column, name, text] : columnChecks) {
        auto& check = f.AddOf<TSchemaCheckColumnConstraints>(SchemaList::ColumnCheckConstraints, "T");
        check.ColumnName = column;
        check.ConstraintName = name;
        check.Text = text;
    }
    auto& table = f.AddOf<TSchemaCheckConstraints>(SchemaList::CheckConstraints, "T");
    table.ConstraintName = "ck_t";
    table.Text = "A < B";
    f.Convert();
    // ck_a_max is the first check of A. The other two follow in their order as statements of the
    // table, the unnamed one without the constraint clause, and ck_t comes last though it belongs
    // to the table itself.
    EXPECT_EQ(f.Attribute("T", "A").CHECK, "A < 1000");
    EXPECT_EQ(f.Attribute("T", "A").CHECKCONSTRAINT, "ck_a_max");
    EXPECT_EQ(f.Attribute("T", "B").CHECK, "B <> ''");
    EXPECT_THAT(f.Entity("T").USERTRIGGER,
                ElementsAre("alter table T add constraint t_a_check check (A > 0);",
                            "alter table T add check (A <> 5);", "alter table T add constraint ck_t check (A < B);"));
}

// Where the database names a column's check written without a name (DefaultCheckName), that check is
// the column's whichever comes first, as a create script writes the column's own check so; a named one
// of the column is a check of its table. Without such a check, or with the names the other way round,
// the first stays the column's.
TEST(ConvertToModel, TheCheckTheDatabaseNamedForAColumnIsTheColumns) {
    struct Case {
        const char* what;
        std::vector<std::array<std::string, 2>> checks;  // name, text of the column A's checks in their order
        std::string columnCheck;
        std::vector<std::string> others;
    };
    const Case cases[] = {
        {"named by the database, second",
         {{"ck_second", "A <> 5"}, {"T_A_check", "A > 0"}},
         "A > 0",
         {"alter table T add constraint ck_second check (A <> 5);"}},
        {"named by the database, first",
         {{"T_A_check", "A > 0"}, {"ck_second", "A <> 5"}},
         "A > 0",
         {"alter table T add constraint ck_second check (A <> 5);"}},
        {"delimited, second",
         {{"ck_second", "A <> 5"}, {"\"T_A_check\"", "A > 0"}},
         "A > 0",
         {"alter table T add constraint ck_second check (A <> 5);"}},
        {"both named",
         {{"ck_first", "A <> 5"}, {"ck_second", "A > 0"}},
         "A <> 5",
         {"alter table T add constraint ck_second check (A > 0);"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConvertFixture f;
        // For table T and column A the pattern gives T_A_check, the name the cases look for. A
        // delimited "T_A_check" counts as the same name.
        f.p.model.TypeSet()->UserVariables().SetString("DefaultCheckName", "%tablename%_%colname%_check");
        f.Table("T");
        f.Column("T", "A", 1);
        for (const auto& [name, text] : c.checks) {
            auto& check = f.AddOf<TSchemaCheckColumnConstraints>(SchemaList::ColumnCheckConstraints, "T");
            check.ColumnName = "A";
            check.ConstraintName = name;
            check.Text = text;
        }
        f.Convert();
        EXPECT_EQ(f.Attribute("T", "A").CHECK, c.columnCheck);
        EXPECT_EQ(f.Entity("T").USERTRIGGER, StringList(c.others.begin(), c.others.end()));
    }
}

// Uses another database than ConvertFixture, so schema and model are set up by hand. Bare names
// fold to lower case in PostgreSQL, so Items needs delimiters where items does not. The word order
// is a keyword, and Order Items has a blank.
TEST(ConvertToModel, TableChecksOnPostgreSqlDelimitBlanksKeywordsAndMixedCaseAndMayGoUnnamed) {
    FakeGlobal global;
    global.LoadShippedDefinitions();
    TSchema schema(global);
    schema.DatabaseId = kSampleDatabaseId;
    // Keeps items and Items apart, so each check stays with its own table.
    schema.CaseSensitive = true;
    const std::vector<std::pair<std::string, std::string>> checks = {{"Order Items", "ck_qty"}, {"items", "order"},
                                                                     {"Items", "ck_items"},     {"plain", "ck_plain"},
                                                                     {"\"Kept\"", "ck_kept"},   {"unnamed", ""}};
    for (const auto& [table, check] : checks) {
        auto& t = dynamic_cast<TSchemaTables&>(schema.AddRecord(SchemaList::Tables));
        t.TableName = table;
        t.Selected = true;
        auto& c = dynamic_cast<TSchemaCheckConstraints&>(schema.AddRecord(SchemaList::CheckConstraints));
        c.TableName = table;
        c.ConstraintName = check;
        c.Text = "x > 0";
    }
    TProjekt model(global);
    model.SetDatabase(kSampleDatabaseId);
    ConvertToModel(schema, model);
    std::vector<std::string> texts;
    for (const TEntita* entity : model.Entities.Items()) {
        texts.insert(texts.end(), entity->USERTRIGGER.begin(), entity->USERTRIGGER.end());
    }
    // "Kept" comes with its quotes already and must not get a second pair.
    EXPECT_THAT(texts, ElementsAre("alter table \"Order Items\" add constraint ck_qty check (x > 0);",
                                   "alter table items add constraint \"order\" check (x > 0);",
                                   "alter table \"Items\" add constraint ck_items check (x > 0);",
                                   "alter table plain add constraint ck_plain check (x > 0);",
                                   "alter table \"Kept\" add constraint ck_kept check (x > 0);",
                                   "alter table unnamed add check (x > 0);"));
}

// A foreign key column holds values made by the parent, so it may not count by itself: the child's
// counter type turns into the integer type, while the parent's key keeps its own.
TEST(ConvertToModel, ForeignKeyAttributesTakeTheExportType) {
    ConvertFixture f;
    f.Table("P");
    f.Column("P", "ID", 1, kCounterType);
    f.Pk("P", "ID", 1);
    f.Table("C");
    f.Column("C", "P_ID", 1, kCounterType);
    f.Fk("fk", "P", "ID", "C", "P_ID");
    f.Convert();
    EXPECT_EQ(f.Attribute("P", "ID").DATATYPEID, kCounterType);
    EXPECT_EQ(f.Attribute("C", "P_ID").DATATYPEID, kIntegerType);
}

// Provides a user and a role as owners, and one object of each kind that the permissions in these
// tests name.
struct SecurityFixture : ConvertFixture {
    SecurityFixture() {
        Table("T");
        Add<TSchemaUsers>(SchemaList::Users).Name = "u";
        Add<TSchemaRoles>(SchemaList::Roles).Name = "r";
        Add<TSchemaProcedures>(SchemaList::Procedures).Name = "proc";
        Add<TSchemaViews>(SchemaList::Views).Name = "view";
    }
    // Grants all six rights whatever the object is. Rights missing in the model were therefore
    // dropped by the conversion and not left out here. The type is 0 for a table, 1 for a
    // procedure and 3 for a view.
    template <class R>
    R& Permission(SchemaList list, const std::string& owner, int32_t type, const std::string& object) {
        R& record = Add<R>(list);
        record.OwnerName = owner;
        record.ObjectType = type;
        record.ObjectName = object;
        record.Select = record.Insert = record.Update = record.Delete = record.DRI = record.Execute = true;
        return record;
    }
};

TEST(ConvertToModel, PermissionsSetTheRightsOfTheirObjectKind) {
    SecurityFixture f;
    for (const auto& [type, object] :
         std::vector<std::pair<int32_t, std::string>>{{0, "T"}, {1, "proc"}, {3, "view"}}) {
        f.Permission<TSchemaUserPermiss>(SchemaList::UserPermissions, "u", type, object);
    }
    f.Permission<TSchemaRolePermiss>(SchemaList::RolePermissions, "r", 3, "view");
    // A repeated role permission is logged and skipped, so the count below is three user
    // permissions and one for the role.
    f.Permission<TSchemaRolePermiss>(SchemaList::RolePermissions, "r", 3, "view");
    auto& link = f.Add<TSchemaRoleToUser>(SchemaList::RoleToUsers);
    link.UserName = "u";
    link.RoleName = "r";
    f.Convert();
    ASSERT_EQ(f.p.model.UserPermiss.Count(), 4);
    const auto rights = [&](int i) {
        const TUserPermiss& p = *f.p.model.UserPermiss.GetItem(i);
        return std::vector<bool>{p.SELECT, p.INSERT, p.UPDATE, p.DELETE, p.DRI, p.EXECUTE};
    };
    // The order is select, insert, update, delete, DRI, execute. A table has all but execute, a
    // procedure has execute alone, and a view has the first four.
    EXPECT_EQ(rights(0), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(rights(1), (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_EQ(rights(2), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(f.p.model.UserPermiss.GetItem(3)->OWNERTYPE, TUserPermiss::kOwnerRole);
    EXPECT_THAT(f.log, ElementsAre("Error number 12\r\nPermissions for view exist already"));
    EXPECT_EQ(f.p.model.UserRoleUsers.Count(), 1);
}

// The same repetition that is merely logged for a role ends the run for a user, with the line
// already in the log when ERVNoFatalError arrives. A repeated link between user and role does
// likewise, under error number 11.
TEST(ConvertToModel, DuplicateUserPermissionsAndMembershipsStopTheRun) {
    SecurityFixture f;
    f.Permission<TSchemaUserPermiss>(SchemaList::UserPermissions, "u", 0, "T");
    f.Permission<TSchemaUserPermiss>(SchemaList::UserPermissions, "u", 0, "T");
    EXPECT_THROW(f.Convert(), ERVNoFatalError);
    EXPECT_THAT(f.log, ElementsAre("Error number 12\r\nPermissions for entity exist already"));

    SecurityFixture g;
    for (int i = 0; i < 2; ++i) {
        auto& link = g.Add<TSchemaRoleToUser>(SchemaList::RoleToUsers);
        link.UserName = "u";
        link.RoleName = "r";
    }
    EXPECT_THROW(g.Convert(), ERVNoFatalError);
    EXPECT_THAT(g.log, ElementsAre("Error number 11\r\nDuplicated link between roles and users"));
}

}  // namespace
}  // namespace zentaro::testing
