#include <gtest/gtest.h>

#include "model/lists/TList_AlterKeys.h"
#include "model/lists/TList_Triggry.h"
#include "model/lists/TList_atrib.h"
#include "model/lists/TList_entity.h"
#include "model/lists/TList_index.h"
#include "model/lists/TList_relace.h"
#include "model/objects/ErdTesting.h"
#include "model/stream/LoadError.h"

namespace zentaro::testing {
namespace {

using namespace erd;

const Guid kEntitaGuid = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
constexpr const char* kEntitaGuidHex = " 5A 02 33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF";

const std::string kEntitaFixtureHex = std::string("67 00")                            // class token 103
                                      + " 58 02 07 00 00 00"                          // 600 ID 7
                                      + " 59 02 06 00 00 00 4F 72 64 65 72 00"        // 601 NAME "Order"
                                      + kEntitaGuidHex                                // 602
                                      + " E8 03 06 00 00 00 54 5F 4F 52 44 00"        // 1000 TABLENAME "T_ORD"
                                      + " E9 03 0A 00 00 00 EC FF FF FF"              // 1001 POSITION (10, -20)
                                      + " EA 03 00"                                   // 1002 GENERATE false
                                      + " EB 03 01"                                   // 1003 DEPENDENT
                                      + " EC 03 01 00 00 00 02 00 00 00 64 00"        // 1004 DESCRIPTION "d"
                                      + " F3 03 01 00 00 00 02 00 00 00 6E 00"        // 1011 NOTES "n"
                                      + " ED 03 01 00 00 00 02 00 00 00 75 00"        // 1005 USERTRIGGER "u"
                                      + " EE 03 01 00 00 00 02 00 00 00 73 00"        // 1006 STORAGE "s"
                                      + " EF 03 00 FF 00 00"                          // 1007 COLOR green
                                      + " F0 03 78 00 00 00 50 00 00 00"              // 1008 CORRECTION (120, 80)
                                      + " F2 03 03 00 00 00 70 6B 00"                 // 1010 PKCONSTRAINT "pk"
                                      + " F1 03 01 00 00 00 04 00 00 00 56 20 31 00"  // 1009 variables
                                      + " F5 01";                                     // 501

const StringList kEntitaFixtureXml = {
    "<ENTITY>",
    "<NAME>Order</NAME>",
    "<ID>7</ID>",
    "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
    "<TABLENAME>T_ORD</TABLENAME>",
    "<DEPENDENT>1</DEPENDENT>",
    "<POSITION><X>10</X><Y>-20</Y></POSITION>",
    "<GENERATE>0</GENERATE>",
    "<USERTRIGGER><![CDATA[u\r\n]]></USERTRIGGER>",
    "<STORAGE><![CDATA[s\r\n]]></STORAGE>",
    "<COLOR>65280</COLOR>",
    "<CORRECTION><X>120</X><Y>80</Y></CORRECTION>",
    "<PKCONSTRAINT>pk</PKCONSTRAINT>",
    "<VARIABLES><![CDATA[V 1\r\n]]></VARIABLES>",
    "<DESCRIPTION><![CDATA[d\r\n]]></DESCRIPTION>",
    "<NOTES><![CDATA[n\r\n]]></NOTES>",
    "</ENTITY>",
};

void FillFixture(TEntita& e) {
    e.ID = 7;
    e.NAME = "Order";
    e.GUID = kEntitaGuid;
    e.TABLENAME = "T_ORD";
    e.POSITION = {10, -20};
    e.GENERATE = false;
    e.DEPENDENT = true;
    e.DESCRIPTION = {"d"};
    e.NOTES = {"n"};
    e.USERTRIGGER = {"u"};
    e.STORAGE = {"s"};
    e.COLOR = 0x00FF00;
    e.CORRECTION = {120, 80};
    e.PKCONSTRAINT = "pk";
    e.UserVariables().SetLines({"V 1"});
}

TEST(TEntitaTest, StoredFormsMatchTheFixtures) {
    TEntita e(nullptr);
    FillFixture(e);
    EXPECT_EQ(RecordBytes(e), HexBytes(kEntitaFixtureHex));
    EXPECT_EQ(XmlLinesOf(e), kEntitaFixtureXml);
    for (const auto& read :
         {ReadBinary<TEntita>(HexBytes(kEntitaFixtureHex)), ReadXml<TEntita>(JoinXml(kEntitaFixtureXml))}) {
        EXPECT_EQ(RecordBytes(*read), HexBytes(kEntitaFixtureHex));
        EXPECT_EQ(XmlLinesOf(*read), kEntitaFixtureXml);
        EXPECT_EQ(read->POSITION, (Point{10, -20}));
        EXPECT_EQ(read->CORRECTION, (Point{120, 80}));
        EXPECT_EQ(read->COLOR, 0x00FF00u);
    }
}

TEST(TEntitaTest, EveryFieldSurvivesBothForms) {
    TEntita e(nullptr);
    e.ID = 255;
    e.NAME = "Objedn\xE1vka \x8A";
    e.TABLENAME = "T_OBJ_\xC8";
    e.POSITION = {-256, 256};
    e.GENERATE = false;
    e.DEPENDENT = true;
    e.DESCRIPTION = {"line <1>", "", "l\xEDne & 3 "};
    e.NOTES = {"n\xF8"};
    e.USERTRIGGER = {"CREATE TRIGGER tr_%tablename%", "END;"};
    e.STORAGE = {"TABLESPACE ts_%entname%"};
    e.COLOR = 0x80000005;
    e.CORRECTION = {-1, 2147483647};
    e.PKCONSTRAINT = "pk_%tablename%";
    e.UserVariables().SetString("Owner", "\x8Akoda");
    e.UserVariables().SetInteger("Rows", -5);
    e.UserVariables().SetBoolean("Audit", true);
    ExpectLosslessRoundTrips(e);
}

TEST(TEntitaTest, UnknownTagEndsTheLoad) {
    TEntita e(nullptr);
    const std::vector<uint8_t> bytes = HexBytes("F4 03 00");
    ByteReader reader(bytes);
    try {
        ReadRecordTags(e, reader);
        FAIL() << "no LoadError";
    } catch (const LoadError& error) {
        EXPECT_STREQ(error.what(), "In TEntita SST occures an error on item no. 1012");
    }
}

TEST(TEntitaTest, NewEntityFromTheList) {
    FakeModel model;
    auto& list = model.MakeList<TList_entity>(ListKind::Entities);
    for (int i = 0; i < 6; ++i) {
        list.AddNew();
    }
    const TEntita* e = list.AddNew();
    EXPECT_EQ(e->ID, 7);
    EXPECT_EQ(e->NAME, "Entity7");
    EXPECT_EQ(e->TABLENAME, "Entity7");
    EXPECT_TRUE(e->GENERATE);
    EXPECT_EQ(e->COLOR, 16777215u);
    EXPECT_EQ(e->CORRECTION, (Point{0, 0}));
    EXPECT_EQ(e->GetPhysicalName(), "Entity7");
    EXPECT_EQ(list.ItemClassToken(), 103);
}

TEST(TEntitaTest, OlderElementNamesReadAndTheLaterElementWins) {
    auto e = ReadXml<TEntita>(
        "<ENTITY><PHNAME>T1</PHNAME><POS><X>10</X><Y>20</Y></POS><LGENER>0</LGENER>"
        "<TRIGGERUSER><![CDATA[t]]></TRIGGERUSER><COR><X>3</X><Y>4</Y></COR><DESCR><![CDATA[a\r\nb]]></DESCR>"
        "</ENTITY>");
    EXPECT_EQ(e->TABLENAME, "T1");
    EXPECT_EQ(e->POSITION, (Point{10, 20}));
    EXPECT_FALSE(e->GENERATE);
    EXPECT_EQ(e->USERTRIGGER, StringList{"t"});
    EXPECT_EQ(e->CORRECTION, (Point{3, 4}));
    EXPECT_EQ(e->DESCRIPTION, (StringList{"a", "b"}));
    e = ReadXml<TEntita>("<ENTITY><PHNAME>T1</PHNAME><TABLENAME>T2</TABLENAME><UNKNOWN>x</UNKNOWN></ENTITY>");
    EXPECT_EQ(e->TABLENAME, "T2");
}

TEST(TEntitaTest, NameRuleReplacesPlaceholdersInAnyCase) {
    TEntita e(nullptr);
    e.TABLENAME = "T_ORD";
    e.NAME = "Order";
    EXPECT_EQ(e.ApplyNameRule("pk_%TableName%_%ENTNAME%_%tablename%"), "pk_T_ORD_Order_T_ORD");
    e.STORAGE = {"ts_%tablename%"};
    EXPECT_EQ(GetProp(e, "Storage").value, Str("ts_T_ORD\r\n"));
    e.PKCONSTRAINT = "pk_%entname%";
    EXPECT_EQ(GetProp(e, "PKConstraint").value, Str("pk_Order"));
    e.USERTRIGGER = {"-- %tablename%"};
    EXPECT_EQ(GetProp(e, "UserTrigger").value, Str("-- T_ORD\r\n"));
    EXPECT_EQ(GetProp(e, "Others").value, Str("-- T_ORD\r\n"));
    EXPECT_EQ(TypeLibGet(e, 7).value, Str("-- %tablename%\r\n"));  // the interface reads as stored
    EXPECT_EQ(TypeLibGet(e, 8).value, Str("ts_%tablename%\r\n"));
}

TEST(TEntitaTest, NameRuleInsertsLongNamesWhole) {
    TEntita e(nullptr);
    e.TABLENAME = std::string(300, 't');
    e.NAME = std::string(256, 'n');
    EXPECT_EQ(e.ApplyNameRule("<%tablename%|%entname%>"), "<" + e.TABLENAME + "|" + e.NAME + ">");
}

TEST(TEntitaTest, TextListMembers) {
    TEntita e(nullptr);
    e.DESCRIPTION = {"a", "b", " "};
    EXPECT_EQ(GetProp(e, "Description").value, Str("a\r\nb"));
    EXPECT_EQ(TypeLibGet(e, 9).value, Str("a\r\nb\r\n \r\n"));
    EXPECT_TRUE(PutProp(e, "Description", Str("x\r\ny\r\n")).Succeeded());
    EXPECT_EQ(e.DESCRIPTION, (StringList{"x", "y"}));
    EXPECT_TRUE(TypeLibPut(e, 9, Str("z")).Succeeded());
    EXPECT_EQ(e.DESCRIPTION, StringList{"z"});

    // A lone CR or LF is the text's own: the text comes back as it was given.
    EXPECT_TRUE(PutProp(e, "Notes", Str("n1\nn2\r\nn3\r")).Succeeded());
    EXPECT_EQ(e.NOTES, (StringList{"n1\nn2", "n3\r"}));
    EXPECT_EQ(GetProp(e, "Notes").value, Str("n1\nn2\r\nn3\r\r\n"));
    // SQL splits at its line ends outside quoted values; a lone CR stays.
    EXPECT_TRUE(PutProp(e, "Others", Str("o\nx 'a\nb'\rc")).Succeeded());
    EXPECT_EQ(e.USERTRIGGER, (StringList{"o", "x 'a\nb'\rc"}));
    EXPECT_TRUE(PutProp(e, "UserTrigger", Str("u")).Succeeded());
    EXPECT_EQ(e.USERTRIGGER, StringList{"u"});
    EXPECT_TRUE(TypeLibPut(e, 7, Str("t")).Succeeded());
    EXPECT_EQ(e.USERTRIGGER, StringList{"t"});
    EXPECT_TRUE(PutProp(e, "Storage", Str("s")).Succeeded());
    EXPECT_TRUE(TypeLibPut(e, 8, Str("s2")).Succeeded());
    EXPECT_EQ(e.STORAGE, StringList{"s2"});
    EXPECT_TRUE(PutProp(e, "PKConstraint", Str("pk_%tablename%")).Succeeded());
    EXPECT_EQ(e.PKCONSTRAINT, "pk_%tablename%");
}

TEST(TEntitaTest, GenerateReadsTheDialogTickWhileTheDialogIsOpen) {
    FakeModel model;
    TEntita e(&model);
    e.GENERATE = false;
    e.SelectedForGeneration = true;
    EXPECT_EQ(GetProp(e, "Generate").value, Bool(false));
    model.generSelectionActive = true;
    EXPECT_EQ(GetProp(e, "Generate").value, Bool(true));
    EXPECT_EQ(TypeLibGet(e, 6).value, Bool(false));  // the interface reads GENERATE
    EXPECT_TRUE(PutProp(e, "Generate", Bool(true)).Succeeded());
    EXPECT_TRUE(e.GENERATE);
    e.SelectedForGeneration = false;
    EXPECT_TRUE(PutProp(e, "Generate", Bool(true)).Succeeded());
    EXPECT_EQ(GetProp(e, "Generate").value, Bool(false));
    EXPECT_TRUE(TypeLibPut(e, 6, Bool(false)).Succeeded());
    EXPECT_FALSE(e.GENERATE);
}

TEST(TEntitaTest, DependentIsReadOnlyForScriptsOnly) {
    TEntita e(nullptr);
    ExpectError(PutProp(e, "Dependent", Bool(true)), "Readonly property");
    EXPECT_FALSE(e.DEPENDENT);
    EXPECT_TRUE(TypeLibPut(e, 10, Bool(true)).Succeeded());
    EXPECT_EQ(GetProp(e, "Dependent").value, Bool(true));
    EXPECT_EQ(TypeLibGet(e, 10).value, Bool(true));
}

TEST(TEntitaTest, ReadOnlyModelRefusesTheScriptTableName) {
    FakeModel model;
    model.readOnly = true;
    TEntita e(&model);
    e.TABLENAME = "T";
    ExpectError(PutProp(e, "TableName", Str("U")), "Readonly property");
    EXPECT_EQ(e.TABLENAME, "T");
    EXPECT_TRUE(TypeLibPut(e, 5, Str("V")).Succeeded());
    EXPECT_EQ(e.TABLENAME, "V");
    EXPECT_EQ(GetProp(e, "TableName").value, Str("V"));
    EXPECT_EQ(TypeLibGet(e, 5).value, Str("V"));
    model.readOnly = false;
    EXPECT_TRUE(PutProp(e, "TableName", Str("W")).Succeeded());
    EXPECT_EQ(e.TABLENAME, "W");
}

TEST(TEntitaTest, AssignKeepsTheTargetBoxSize) {
    TEntita source(nullptr);
    FillFixture(source);
    source.CORRECTION = {120, 80};
    source.SelectedForGeneration = true;
    TEntita target(nullptr);
    target.CORRECTION = {1, 2};
    target.Assign(source);
    EXPECT_EQ(target.CORRECTION, (Point{1, 2}));
    EXPECT_FALSE(target.SelectedForGeneration);
    EXPECT_EQ(target.TABLENAME, "T_ORD");
    EXPECT_EQ(target.DESCRIPTION, StringList{"d"});
    EXPECT_EQ(target.COLOR, 0x00FF00u);
    EXPECT_EQ(target.PKCONSTRAINT, "pk");
    EXPECT_TRUE(target.DEPENDENT);
    EXPECT_TRUE(target.IsEqual(source));
}

TEST(TEntitaTest, Equality) {
    TEntita a(nullptr);
    FillFixture(a);
    const auto same = [&](auto change) {
        TEntita b(nullptr);
        FillFixture(b);
        change(b);
        return a.IsEqual(b);
    };
    EXPECT_TRUE(same([](TEntita&) {}));
    // Not compared: colour, box size, constraint name; the table name counts without outer blanks.
    EXPECT_TRUE(same([](TEntita& b) { b.COLOR = 1; }));
    EXPECT_TRUE(same([](TEntita& b) { b.CORRECTION = {1, 1}; }));
    EXPECT_TRUE(same([](TEntita& b) { b.PKCONSTRAINT = "other"; }));
    EXPECT_TRUE(same([](TEntita& b) { b.TABLENAME = " T_ORD  "; }));
    EXPECT_FALSE(same([](TEntita& b) { b.TABLENAME = "t_ord"; }));
    EXPECT_FALSE(same([](TEntita& b) { b.POSITION = {10, -21}; }));
    EXPECT_FALSE(same([](TEntita& b) { b.DEPENDENT = false; }));
    EXPECT_FALSE(same([](TEntita& b) { b.STORAGE = {"S"}; }));
    EXPECT_FALSE(same([](TEntita& b) { b.NOTES = {"n", ""}; }));
    EXPECT_FALSE(same([](TEntita& b) { b.UserVariables().SetInteger("V", 2); }));
}

// A model with the lists an entity's indexed members walk.
struct EntityModel {
    EntityModel() {
        entities = &model.MakeList<TList_entity>(ListKind::Entities);
        relations = &model.MakeList<TList_relace>(ListKind::Relations);
        indexes = &model.MakeList<TList_index>(ListKind::Indexes);
        keys = &model.MakeList<TList_AlterKeys>(ListKind::AlterKeys);
        triggers = &model.MakeList<TList_Triggry>(ListKind::Triggers);
        entity = entities->AddNew();
        other = entities->AddNew();
    }
    TRelace* Relate(int32_t parent, int32_t child) {
        TRelace* r = relations->AddNew();
        r->PARENTENTITYID = parent;
        r->CHILDENTITYID = child;
        return r;
    }
    TTrigger* AddTrigger(int32_t entityId, uint8_t type) {
        TTrigger* t = triggers->AddNew();
        t->ENTITYID = entityId;
        t->TYPE = type;
        return t;
    }
    FakeModel model;
    TList_entity* entities;
    TList_relace* relations;
    TList_index* indexes;
    TList_AlterKeys* keys;
    TList_Triggry* triggers;
    TEntita* entity;
    TEntita* other;
};

TEST(TEntitaTest, RelationshipWithItselfCountsOnce) {
    EntityModel m;
    TRelace* self = m.Relate(m.entity->ID, m.entity->ID);
    m.Relate(m.other->ID, m.other->ID);
    TRelace* asChild = m.Relate(m.other->ID, m.entity->ID);
    TRelace* asParent = m.Relate(m.entity->ID, m.other->ID);
    EXPECT_EQ(GetProp(*m.entity, "CountRelations").value, I4(3));
    EXPECT_EQ(ObjectOf(CallMethod(*m.entity, "Relations", {I4(0)})), self);
    EXPECT_EQ(ObjectOf(CallMethod(*m.entity, "Relations", {I4(1)})), asChild);
    EXPECT_EQ(ObjectOf(CallMethod(*m.entity, "Relations", {I4(2)})), asParent);
    ExpectError(CallMethod(*m.entity, "Relations", {I4(3)}), "Invalid index 3");
}

TEST(TEntitaTest, TriggersCountOnlyTriggersOfTheEntity) {
    EntityModel m;
    m.AddTrigger(m.entity->ID, TTrigger::kTrigger);
    m.AddTrigger(m.entity->ID, TTrigger::kProcedure);
    m.AddTrigger(m.other->ID, TTrigger::kTrigger);
    TTrigger* second = m.AddTrigger(m.entity->ID, TTrigger::kTrigger);
    second->ENABLED = false;  // counted all the same
    EXPECT_EQ(GetProp(*m.entity, "CountTriggers").value, I4(2));
    EXPECT_EQ(ObjectOf(CallMethod(*m.entity, "Triggers", {I4(1)})), second);
    ExpectError(CallMethod(*m.entity, "Triggers", {I4(2)}), "Index 2 out of range 0..1");
    ExpectError(CallMethod(*m.entity, "Triggers", {I4(-1)}), "Index -1 out of range 0..1");
    ExpectError(PutProp(*m.entity, "CountTriggers", I4(0)), "Readonly property");
}

TEST(TEntitaTest, IndexesAndAlternateKeysInListOrder) {
    EntityModel m;
    TIndex* foreign = m.indexes->AddNew();
    foreign->ENTITYID = m.other->ID;
    TIndex* first = m.indexes->AddNew();
    first->ENTITYID = m.entity->ID;
    TAlterKey* key = m.keys->AddNew();
    key->ENTITYID = m.entity->ID;

    EXPECT_EQ(GetProp(*m.entity, "CountIndexes").value, I4(1));
    EXPECT_EQ(ObjectOf(CallMethod(*m.entity, "Indexes", {I4(0)})), first);
    ExpectError(CallMethod(*m.entity, "Indexes", {I4(1)}), "Invalid index 1");
    EXPECT_EQ(GetProp(*m.entity, "CountAlterKeys").value, I4(1));
    EXPECT_EQ(ObjectOf(CallMethod(*m.entity, "AlterKeys", {I4(0)})), key);
    ExpectError(CallMethod(*m.entity, "AlterKeys", {I4(-1)}), "Invalid index -1");
    EXPECT_EQ(GetProp(*m.other, "CountAlterKeys").value, I4(0));

    // An entity outside a model reaches nothing and fails cleanly.
    TEntita loose(nullptr);
    EXPECT_EQ(GetProp(loose, "CountRelations").value, I4(0));
    EXPECT_EQ(GetProp(loose, "CountTriggers").value, I4(0));
    ExpectError(CallMethod(loose, "Triggers", {I4(0)}), "Index 0 out of range 0..-1");
    ExpectError(CallMethod(loose, "Indexes", {I4(0)}), "Invalid index 0");
}

TEST(TEntitaTest, UserEditorsOfTheEntityLevel) {
    FakeModel model;
    TEntita e(&model);
    TEntita forEntities(nullptr);
    TEntita forIndexes(nullptr);
    model.userEdits = {{&forIndexes, UserEditLevel::Index}, {&forEntities, UserEditLevel::Entity}};
    EXPECT_EQ(GetProp(e, "CountUserEditors").value, I4(1));
    EXPECT_EQ(ObjectOf(CallMethod(e, "UserEditors", {I4(0)})), &forEntities);
    EXPECT_EQ(e.GetInterfaceName(), "IEntity");
}

TEST(TEntitaTest, AttributesInListOrder) {
    EntityModel m;
    auto& attributes = m.model.MakeList<TList_atrib>(ListKind::Attributes);
    TAtribut* first = attributes.AddNew();
    first->ENTITYID = m.entity->ID;
    attributes.AddNew()->ENTITYID = m.other->ID;
    TAtribut* second = attributes.AddNew();
    second->ENTITYID = m.entity->ID;
    EXPECT_EQ(GetProp(*m.entity, "CountAttributes").value, I4(2));
    EXPECT_EQ(ObjectOf(CallMethod(*m.entity, "Attributes", {I4(0)})), first);
    EXPECT_EQ(ObjectOf(CallMethod(*m.entity, "Attributes", {I4(1)})), second);
    ExpectError(CallMethod(*m.entity, "Attributes", {I4(2)}), "Invalid index 2");
    ExpectError(CallMethod(*m.entity, "Attributes", {I4(-1)}), "Invalid index -1");
}

// The members answer from an index of the attribute list; every way the entity's attributes
// change between two calls shows in the next one.
TEST(TEntitaTest, AttributesFollowEveryChangeOfTheList) {
    EntityModel m;
    auto& attributes = m.model.MakeList<TList_atrib>(ListKind::Attributes);
    const auto add = [&](int32_t entityId) {
        TAtribut* a = attributes.AddNew();
        a->ENTITYID = entityId;
        return a;
    };
    TAtribut* a = add(m.entity->ID);
    TAtribut* b = add(m.other->ID);
    const auto seen = [&m]() {
        std::vector<TZNAO*> objects;
        const int32_t count = GetProp(*m.entity, "CountAttributes").value.AsInt();
        for (int32_t i = 0; i < count; ++i) {
            objects.push_back(ObjectOf(CallMethod(*m.entity, "Attributes", {I4(i)})));
        }
        return objects;
    };
    EXPECT_EQ(seen(), (std::vector<TZNAO*>{a}));

    TAtribut* c = add(m.entity->ID);
    EXPECT_EQ(seen(), (std::vector<TZNAO*>{a, c})) << "added";
    attributes.Exchange(0, 2);
    EXPECT_EQ(seen(), (std::vector<TZNAO*>{c, a})) << "reordered";

    // Moved from the other entity by an editor's working copy.
    TAtribut copy(&m.model);
    copy.Assign(*b);
    copy.ENTITYID = m.entity->ID;
    copy.MarkModified();
    attributes.ApplyChange(&copy);
    EXPECT_EQ(seen(), (std::vector<TZNAO*>{c, b, a})) << "moved in by a working copy";

    // Changed in place by an operation, which marks the model modified.
    m.model.SetModified(true);
    EXPECT_EQ(seen(), (std::vector<TZNAO*>{c, b, a}));
    c->ENTITYID = m.other->ID;
    m.model.SetModified(true);
    EXPECT_EQ(seen(), (std::vector<TZNAO*>{b, a})) << "moved out on a modified model";

    attributes.DeleteAndFree(attributes.IndexOf(b));
    EXPECT_EQ(seen(), (std::vector<TZNAO*>{a})) << "deleted";
    attributes.Clear();
    EXPECT_TRUE(seen().empty());
    ExpectError(CallMethod(*m.entity, "Attributes", {I4(0)}), "Invalid index 0");
}

TEST(TEntitaTest, AddAttributeMakesAColumnOfTheDefaultTypeAndMarksTheModel) {
    FakeModel model;
    model.defaultTypeId = 12;
    auto& entities = model.MakeList<TList_entity>(ListKind::Entities);
    auto& attributes = model.MakeList<TList_atrib>(ListKind::Attributes);
    TEntita* entity = nullptr;
    for (int i = 0; i < 3; ++i) {
        entity = entities.AddNew();
    }
    ASSERT_EQ(entity->ID, 3);
    // It takes no arguments: given some, it adds nothing.
    EXPECT_FALSE(CallMethod(*entity, "AddAttribute", {Str("a name?"), I4(1)}).Succeeded());
    EXPECT_EQ(attributes.Count(), 0);
    const DispResult r = CallMethod(*entity, "AddAttribute", {});
    ASSERT_TRUE(r.Succeeded());
    ASSERT_EQ(attributes.Count(), 1);
    EXPECT_EQ(ObjectOf(r), attributes.GetItem(0));
    EXPECT_EQ(attributes.GetItem(0)->ENTITYID, 3);
    EXPECT_EQ(attributes.GetItem(0)->DATATYPEID, 12);
    EXPECT_EQ(attributes.GetItem(0)->ID, 1);
    EXPECT_TRUE(model.modified);
    EXPECT_EQ(GetProp(*entity, "CountAttributes").value, I4(1));
}

TEST(TEntitaTest, AddAttributeRefusesAReadOnlyModel) {
    FakeModel model;
    auto& attributes = model.MakeList<TList_atrib>(ListKind::Attributes);
    model.readOnly = true;
    TEntita entity(&model);
    ExpectError(CallMethod(entity, "AddAttribute", {}), "Readonly property");
    EXPECT_EQ(attributes.Count(), 0);
    EXPECT_FALSE(model.modified);

    TEntita loose(nullptr);
    ExpectError(CallMethod(loose, "AddAttribute", {}), "The entity belongs to no model");
}

TEST(TEntitaTest, ToDoItemsOfTheEntity) {
    FakeModel model;
    TEntita e(&model);
    e.ID = 4;
    TEntita item(nullptr);
    TEntita ofRelationship(nullptr);
    model.toDoItems = {{5, 4, &ofRelationship}, {2, 4, &item}};
    EXPECT_EQ(GetProp(e, "CountToDoItems").value, I4(1));
    EXPECT_EQ(ObjectOf(CallMethod(e, "ToDoItems", {I4(0)})), &item);
    ExpectError(CallMethod(e, "ToDoItems", {I4(1)}), "Index 1 out of range 0..0");
}

}  // namespace
}  // namespace zentaro::testing
