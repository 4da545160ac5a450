#include <gtest/gtest.h>

#include <cctype>

#include "model/common/ConvertError.h"
#include "model/objects/ObjectTestSupport.h"
#include "model/objects/TAtribut.h"

// Primary-key flags, foreign-key references and their stored texts.
namespace zentaro::testing {
namespace {

void SetStoredTexts(TAtribut& a, const char* attr, const char* relation, const char* entity) {
    a.SetStoredForeignKeyText(&TAtribut::ForeignKeyTexts::attr, attr);
    a.SetStoredForeignKeyText(&TAtribut::ForeignKeyTexts::relation, relation);
    a.SetStoredForeignKeyText(&TAtribut::ForeignKeyTexts::entity, entity);
}

using Refs = std::vector<ForeignKeyRef>;

TEST(TAtributKeysTest, ForcedPrimaryKeyStaysOne) {
    TAtribut a(nullptr);
    a.SetForcedPK(true);
    a.SetPK(false);
    EXPECT_TRUE(a.PK);
    a.ClearKeys();
    EXPECT_TRUE(a.PK);
    a.SetForcedPK(false);
    EXPECT_TRUE(a.PK);  // clearing the flag leaves the key
    a.SetPK(false);
    EXPECT_FALSE(a.PK);
}

TEST(TAtributKeysTest, AddAndRemoveReferences) {
    TAtribut a(nullptr);
    EXPECT_FALSE(a.IsForeignKey());
    a.AddForeignKey(5, 7, 2);
    EXPECT_EQ(a.PrimaryForeignKey(), (ForeignKeyRef{5, 7, 2}));
    EXPECT_TRUE(a.ExtraForeignKeys.empty());
    a.AddForeignKey(6, 8, 3);
    a.AddForeignKey(6, 8, 3);
    EXPECT_EQ(a.ExtraForeignKeys, (Refs{{6, 8, 3}}));
    EXPECT_EQ(Get(a, "CountFk"), I4(2));
    EXPECT_TRUE(a.HasForeignKey(6, 8, 3));
    EXPECT_FALSE(a.HasForeignKey(6, 8, 4));
    EXPECT_TRUE(a.ReferencesAttribute(6));
    EXPECT_TRUE(a.ReferencesRelation(7));
    EXPECT_FALSE(a.ReferencesRelation(3));

    a.RemoveForeignKey(5, 7, 9);  // differs in the entity only
    EXPECT_EQ(a.PrimaryForeignKey(), (ForeignKeyRef{5, 7, 2}));
    a.RemoveForeignKey(5, 7, 2);
    EXPECT_EQ(a.PrimaryForeignKey(), (ForeignKeyRef{6, 8, 3}));
    EXPECT_TRUE(a.ExtraForeignKeys.empty());
    a.RemoveForeignKey(6, 8, 3);
    EXPECT_EQ(a.PrimaryForeignKey(), (ForeignKeyRef{0, 0, 0}));
    EXPECT_FALSE(a.IsForeignKey());
    EXPECT_TRUE(a.ReferencesAttribute(0));  // the empty primary reference
}

TEST(TAtributKeysTest, RemovingAReferenceThatAlsoStandsInTheListRemovesEveryCopy) {
    TAtribut a(nullptr);
    a.SetForeignKey(1, 2, 3);
    a.AddExtraForeignKey(4, 5, 6);
    a.AddExtraForeignKey(1, 2, 3);  // the primary one again
    a.AddExtraForeignKey(7, 8, 9);
    a.RemoveForeignKey(1, 2, 3);
    EXPECT_EQ(a.PrimaryForeignKey(), (ForeignKeyRef{4, 5, 6}));
    EXPECT_EQ(a.ExtraForeignKeys, (Refs{{7, 8, 9}}));
    a.ClearForeignKeys();
    EXPECT_FALSE(a.IsForeignKey());
}

TEST(TAtributKeysTest, StoredTexts) {
    TAtribut a(nullptr);
    a.ExtraForeignKeys = {{6, 8, 3}, {9, 10, 3}};
    EXPECT_EQ(JoinForeignKeyIds(a.ExtraForeignKeys, &ForeignKeyRef::attrId), "6,9");
    EXPECT_EQ(JoinForeignKeyIds(a.ExtraForeignKeys, &ForeignKeyRef::relationId), "8,10");
    EXPECT_EQ(JoinForeignKeyIds(a.ExtraForeignKeys, &ForeignKeyRef::entityId), "3,3");
    EXPECT_EQ(JoinForeignKeyIds({}, &ForeignKeyRef::attrId), "");

    struct Case {
        const char* attr;
        const char* relation;
        const char* entity;
        Refs refs;
    };
    const Case cases[] = {
        {"6,9", "8,10", "3,3", {{6, 8, 3}, {9, 10, 3}}},
        {"6,,9", "8,10,", ",3,3", {{6, 8, 3}, {9, 10, 3}}},
        {"  ", "", " \t", {}},
        {" -1 ", "2", "+3", {{-1, 2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attr);
        TAtribut b(nullptr);
        SetStoredTexts(b, c.attr, c.relation, c.entity);
        b.AfterLoad();
        EXPECT_EQ(b.ExtraForeignKeys, c.refs);
        // A second run neither doubles nor rebuilds: the texts went with the first.
        b.AfterLoad();
        EXPECT_EQ(b.ExtraForeignKeys, c.refs);
    }
}

TEST(TAtributKeysTest, DamagedTextsEndTheLoadNamingTheAttribute) {
    struct Case {
        const char* attr;
        const char* relation;
        const char* entity;
        const char* message;
    };
    const Case cases[] = {
        {"6,9", "8", "3,3",
         "The foreign-key references of attribute \"Buyer\" are damaged: 2 attribute, 1 relationship and 2 entity IDs"},
        {"", "8", "",
         "The foreign-key references of attribute \"Buyer\" are damaged: 0 attribute, 1 relationship and 0 "
         "entity IDs"},
        {"6,x", "8,1", "3,3",
         "The foreign-key references of attribute \"Buyer\" are damaged: 'x' is not a valid integer value"},
        {"6", "8", "99999999999",
         "The foreign-key references of attribute \"Buyer\" are damaged: '99999999999' is not a "
         "valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TAtribut a(nullptr);
        a.NAME = "Buyer";
        a.ExtraForeignKeys = {{1, 2, 3}};
        SetStoredTexts(a, c.attr, c.relation, c.entity);
        try {
            a.AfterLoad();
            FAIL() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(a.ExtraForeignKeys, (Refs{{1, 2, 3}}));
    }
}

TEST(TAtributKeysTest, ScriptReadsReferencesByIndex) {
    TAtribut a(nullptr);
    EXPECT_EQ(Method(a, "AttrFkId", {I4(0)}).value, I4(0));
    a.SetForeignKey(5, 7, 2);
    a.AddExtraForeignKey(6, 8, 3);
    a.AddExtraForeignKey(9, 10, 4);
    const struct {
        const char* function;
        int32_t values[3];
    } functions[] = {{"AttrFkId", {5, 6, 9}}, {"RelationFkId", {7, 8, 10}}, {"EntityFkId", {2, 3, 4}}};
    for (const auto& f : functions) {
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Method(a, f.function, {I4(i)}).value, I4(f.values[i])) << f.function << i;
        }
        for (int32_t bad : {3, -1}) {
            std::string upper = f.function;
            for (char& ch : upper) {
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            }
            ExpectScriptError(
                Method(a, f.function, {I4(bad)}),
                Format("Parameter of function %s is out of range, \rcurrent value is %d, maximal possible "
                       "value is 2",
                       f.function, bad),
                upper);
        }
    }
}

TEST(TAtributKeysTest, ScriptCounts) {
    TAtribut a(nullptr);
    a.RELATIONFKID = 4;  // without ATTRFKID the primary reference does not count
    a.AddExtraForeignKey(6, 8, 3);
    for (const char* count : {"CountFk", "AttrFkCount", "RelationFkCount", "EntityFkCount"}) {
        EXPECT_EQ(Get(a, count), I4(1)) << count;
    }
    EXPECT_EQ(Get(a, "FK"), Bool(true));
    a.ATTRFKID = 9;
    EXPECT_EQ(Get(a, "RelationFkCount"), I4(2));
    a.ClearForeignKeys();
    EXPECT_EQ(Get(a, "FK"), Bool(false));
    EXPECT_EQ(Get(a, "CountFk"), I4(0));
}

TEST(TAtributKeysTest, StoreInheritedValuesRecordsTheMigratedFields) {
    TAtribut a(nullptr);
    a.COLNAME = "C";
    a.DEFAULT = "D";
    a.CHECK = "K";
    a.CHECKCONSTRAINT = "CK";
    a.DEF = "1";
    a.DEF2 = "2";
    a.DEF3 = "3";
    a.IDCHECK = 4;
    a.IDDEFAULT = 5;
    a.DEFAULTCONSTRAINT = "DF";
    a.UNIQUECONSTRAINT = "UQ";
    a.StoreInheritedValues();
    EXPECT_EQ(a.LastPropagated, (PropagatedValues{CompactText("C"), CompactText("D"), CompactText("K"),
                                                  CompactText("CK"), CompactText("1"), CompactText("2"),
                                                  CompactText("3"), 4, 5, CompactText("DF"), CompactText("UQ")}));
}

// Each value alone is kept and copied, also once the column name changes on its own; storing
// again what has no such value forgets the one before.
TEST(TAtributKeysTest, LastPropagatedKeepsEachValueAndForgetsItWhenStoredAgain) {
    const std::pair<const char*, void (*)(PropagatedValues&)> cases[] = {
        {"DEFAULT", [](PropagatedValues& v) { v.DEFAULT = "now()"; }},
        {"CHECK", [](PropagatedValues& v) { v.CHECK = "x > 0"; }},
        {"DEF3", [](PropagatedValues& v) { v.DEF3 = "3"; }},
        {"IDCHECK", [](PropagatedValues& v) { v.IDCHECK = 7; }},
        {"IDDEFAULT", [](PropagatedValues& v) { v.IDDEFAULT = 8; }},
        {"UNIQUECONSTRAINT", [](PropagatedValues& v) { v.UNIQUECONSTRAINT = "uq"; }},
        {"none", [](PropagatedValues&) {}},
    };
    for (const auto& [name, set] : cases) {
        PropagatedValues values;
        values.COLNAME = "col";
        set(values);
        TAtribut a(nullptr);
        a.LastPropagated = values;
        a.LastPropagated.COLNAME = "renamed";
        TAtribut copy(nullptr);
        copy.Assign(a);
        values.COLNAME = "renamed";
        EXPECT_EQ(a.LastPropagated.Values(), values) << name;
        EXPECT_EQ(copy.LastPropagated, a.LastPropagated) << name;
        a.COLNAME = "c2";
        a.StoreInheritedValues();
        PropagatedValues stored;
        stored.COLNAME = "c2";
        EXPECT_EQ(a.LastPropagated, stored) << name;
        EXPECT_EQ(copy.LastPropagated.Values(), values) << name;
    }
}

}  // namespace
}  // namespace zentaro::testing
