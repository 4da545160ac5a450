/*
 * Checks what a project model does to itself once its data has been read: upgrades that depend on
 * the version that wrote the file, repairs that run whatever the version, and the rebuilding of
 * object references from stored IDs. Each test builds its own small model through a builder, sets
 * fields to the state a file could leave, calls one entry point such as UpgradeAfterLoad or
 * RefreshLinks, and reads the changed objects through references it kept. Links run one way: the
 * parts name their entity, relationship or key by ID, and the refresh turns those IDs into
 * pointers and ordered lists. For large models the expected lists come from a slow direct search
 * instead of being written out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "project/projekt/TProjekt.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

// What a file written by an older program looks like after reading: keys without the migrated
// and forced flags, to-do items numbered from 1, coloured relationship placements.
struct OldFile {
    // The builder hands out objects that live in p.model, so the pointers kept here are plain
    // views and must not be used once p is gone. The steps build on each other: the foreign key
    // needs the key and the relationship, and the placements need the submodel.
    OldFile() {
        TEntita& customer = p.build.Entity("Customer");
        key = &p.build.Key(customer, "Id");
        TEntita& order = p.build.Entity("Order");
        TRelace& places = p.build.Relation(customer, order);
        foreignKey = &p.build.ForeignKey(order, *key, places);
        // Cleared by hand, because the upgrade is expected to set the flag again and a flag
        // already set would prove nothing.
        foreignKey->Migrated = false;
        plain = &p.build.Attribute(order, "Note");
        for (int i = 0; i < 3; ++i) {
            p.build.ToDo("to do");
        }
        TSubmodel& sales = p.build.Submodel("Sales");
        // Its colour is left alone, so this placement shows that the colour reset changes nothing
        // on an entity that has the default.
        entityPlacement = &p.build.Place(sales, customer);
        relationPlacement = &p.build.Place(sales, places);
        relationPlacement->COLOR = 0xFF;
    }

    std::vector<int32_t> ToDoIds() const {
        std::vector<int32_t> ids;
        for (const TToDoItem* item : p.model.ToDoItems.Items()) {
            ids.push_back(item->ID);
        }
        return ids;
    }

    TestProject p;
    TAtribut* key;
    TAtribut* foreignKey;
    TAtribut* plain;
    Tsubmod_item* entityPlacement;
    Tsubmod_item* relationPlacement;
};

TEST(Upgrades, UpgradesFollowTheProgramVersionThatWroteTheFile) {
    struct Case {
        std::string version;
        bool keysUpgraded;
        bool coloursReset;
    };
    // The rows sit on both sides of two limits, 2.9.0 for keys and to-do items and 2.15.0 for
    // colours; a file from the limit itself no longer gets that upgrade. Versions have to compare
    // number by number: as text, "2.14.9" sorts before "2.9.0" and would have its keys upgraded,
    // while "2.9.0" sorts after "2.15.0" and would keep its colours. An empty version counts as
    // older than both limits.
    const std::vector<Case> cases = {
        {"", true, true},        {"2.8.5", true, true},    {"2.9.0", false, true},
        {"2.14.9", false, true}, {"2.15.0", false, false}, {"2.16.0", false, false},
    };
    for (const Case& c : cases) {
        // The upgrade changes the model in place, so each version needs a newly built one.
        OldFile fresh;
        fresh.p.model.FILEVERSION = c.version;
        fresh.p.model.UpgradeAfterLoad();
        EXPECT_EQ(fresh.foreignKey->Migrated, c.keysUpgraded) << c.version;
        EXPECT_EQ(fresh.key->FORCEDPK, c.keysUpgraded) << c.version;
        EXPECT_TRUE(fresh.key->PK);
        EXPECT_FALSE(fresh.foreignKey->FORCEDPK);  // a key that is a foreign key is not forced
        EXPECT_FALSE(fresh.plain->FORCEDPK);
        // Renumbering belongs to the same step limit as the keys: IDs 1, 2, 3 become 0, 1, 2
        // before 2.9.0 and stay as they are from then on.
        const std::vector<int32_t> toDoIds =
            c.keysUpgraded ? std::vector<int32_t>{0, 1, 2} : std::vector<int32_t>{1, 2, 3};
        EXPECT_EQ(fresh.ToDoIds(), toDoIds) << c.version;
        // Only the relationship's placement loses its colour, from 0xFF to 0.
        EXPECT_EQ(fresh.relationPlacement->COLOR, c.coloursReset ? 0u : 0xFFu) << c.version;
        EXPECT_EQ(fresh.entityPlacement->COLOR, Tsubmod_item::kDefaultColor);
    }
}

TEST(Upgrades, RenumberedToDoItemsContinueAboveTheirNewIds) {
    OldFile old;
    old.p.model.FILEVERSION = "2.8.5";
    old.p.model.UpgradeAfterLoad();
    // The new IDs are 0, 1 and 2, so the next is 3. A counter left at its value from before the
    // renumbering would give 4 and leave a gap.
    EXPECT_EQ(old.p.model.ToDoItems.NextId(), 3);
}

TEST(Upgrades, EveryLoadStraightensSelfRelationshipsAndGivesGridStepsAValue) {
    TestProject p;
    // From this version on, none of the version-bound upgrades of the first test apply, so the
    // changes seen below come from repairs made at every load.
    p.model.FILEVERSION = "2.16.0";
    TEntita& part = p.build.Entity("Part");
    TEntita& machine = p.build.Entity("Machine");
    // Both ends are the same entity, which is what makes this relationship lose its bend points;
    // usedIn joins two entities and is the control.
    TRelace& contains = p.build.Relation(part, part);
    TRelace& usedIn = p.build.Relation(part, machine);
    contains.POINTS = {{1, 2}, {3, 4}};
    usedIn.POINTS = {{5, 6}};
    TSubmodel& sub = p.build.Submodel("Parts");
    // Zero stands for a step without a value and becomes 10, while the 4 beside it is a real value
    // and has to survive.
    sub.ALIGNGRIDSTEPX = 0;
    sub.ALIGNGRIDSTEPY = 4;
    Tsubmod_item& placedContains = p.build.Place(sub, contains);
    Tsubmod_item& placedUsedIn = p.build.Place(sub, usedIn);
    // A placement carries points of its own, apart from those of the relationship, so both sets
    // have to be emptied.
    placedContains.POINTS = {{7, 8}};
    placedUsedIn.POINTS = {{9, 9}};

    p.model.UpgradeAfterLoad();
    EXPECT_TRUE(contains.POINTS.empty());
    EXPECT_TRUE(placedContains.POINTS.empty());
    EXPECT_EQ(usedIn.POINTS.size(), 1u);
    EXPECT_EQ(placedUsedIn.POINTS.size(), 1u);
    EXPECT_EQ(sub.ALIGNGRIDSTEPX, 10);
    EXPECT_EQ(sub.ALIGNGRIDSTEPY, 4);
}

TEST(Upgrades, TypesMissingFromAUserMadeDefinitionBecomeItsDefaultType) {
    // The two IDs straddle the limit: the last built-in one still counts as built in and keeps
    // unknown types, and the next one up is user-made and has them replaced.
    for (const int32_t databaseId : {ttyp_sady::kLastBuiltInId, ttyp_sady::kLastBuiltInId + 1}) {
        // Declared before the model that is built on it, so it is destroyed after the model.
        FakeGlobal global;
        ttyp_sady& definition = global.AddDefinition(databaseId, "Own");
        // The definition knows types 1 and 2 only, and 2 is its default. Type 9, used below, is
        // therefore the missing one: in the user-made case 9 turns into 2, while type 1 is found
        // and stays.
        definition.DataTypes.AddType(1, "Integer", false, false, 0, 0, 0, 0, 0, 0);
        definition.DataTypes.AddType(2, "Text", true, false, 100, 1, 10, 0, 0, 0);
        definition.DEFAULTTYPEID = 2;
        TProjekt model(global);
        model.SetDatabase(databaseId);
        ModelBuilder build(model);
        TDict_item& kept = build.DictType("Kept", 1);
        TDict_item& lost = build.DictType("Lost", 9);
        TEntita& entity = build.Entity("E");
        TAtribut& own = build.Attribute(entity, "Own", 9);
        TAtribut& typed = build.Attribute(entity, "Typed", 9);
        typed.DICTTYPEID = lost.ID;  // follows its dictionary type instead

        model.FILEVERSION = "2.16.0";
        model.UpgradeAfterLoad();
        const bool userMade = databaseId > ttyp_sady::kLastBuiltInId;
        EXPECT_EQ(kept.DATATYPEID, 1);
        EXPECT_EQ(lost.DATATYPEID, userMade ? 2 : 9);
        EXPECT_EQ(own.DATATYPEID, userMade ? 2 : 9);
        // The attribute keeps 9 even in the user-made case, since its own type number is not what
        // decides its type once it has a dictionary type; that dictionary type is the one
        // repaired.
        EXPECT_EQ(typed.DATATYPEID, 9);
    }
}

TEST(Upgrades, DamagedForeignKeyReferencesEndTheLoad) {
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    TAtribut& attribute = p.build.Attribute(entity, "A");
    // The three texts are parallel lists, where the entries at one position form one reference.
    // Here the attribute and entity texts have two entries and the relationship text has one, so
    // the second reference cannot be put together.
    attribute.SetStoredForeignKeyText(&TAtribut::ForeignKeyTexts::attr, "1,2");
    attribute.SetStoredForeignKeyText(&TAtribut::ForeignKeyTexts::relation, "1");
    attribute.SetStoredForeignKeyText(&TAtribut::ForeignKeyTexts::entity, "1,2");
    p.model.FILEVERSION = "2.16.0";
    // Storing the texts happens outside this check, so the exception must come from the upgrade
    // itself. Any type derived from std::exception will do.
    EXPECT_THROW(p.model.UpgradeAfterLoad(), std::exception);
}

// The objects a list of references holds, in its order.
template <class List>
std::vector<const void*> Held(const List& refs) {
    // Turning each element into a plain address lets lists of attributes and of relationships be
    // compared with one vector type, by identity and order and not by content.
    return std::vector<const void*>(refs.begin(), refs.end());
}

TEST(Links, RefreshRebuildsTheReferencesBetweenEntitiesAttributesRelationshipsAndIndexes) {
    TestProject p;
    TEntita& customer = p.build.Entity("Customer");
    TEntita& region = p.build.Entity("Region");
    TEntita& order = p.build.Entity("Order");
    TAtribut& customerId = p.build.Key(customer, "CustomerId");
    TAtribut& regionId = p.build.Key(region, "RegionId");
    TAtribut& orderNo = p.build.Key(order, "OrderNo");
    TRelace& places = p.build.Relation(customer, order);
    TRelace& inRegion = p.build.Relation(region, order, TRelace::kNonIdentifying);
    // One attribute can be a foreign key several times over: its main reference goes to Customer
    // through places, and the extra one leads to Region through inRegion. It must therefore turn
    // up in the foreign key lists of both entities.
    TAtribut& fk = p.build.ForeignKey(order, customerId, places);
    fk.AddExtraForeignKey(regionId.ID, inRegion.ID, region.ID);
    fk.AddExtraForeignKey(999, inRegion.ID, region.ID);  // its attribute is gone
    p.build.Index(order, "ix", {&orderNo, &fk});
    TIndex& empty = p.build.Index(order, "none", {});
    // An index without items is never reached by way of an item, so its old text goes away only if
    // the refresh clears the texts first or visits the indexes themselves.
    empty.ColumnsText = "stale";
    // The attribute still names Customer as its entity, and the stored ID decides, so the refresh
    // must leave it out of Order's list again.
    order.OwnAttributes.Add(&customerId);  // stale references are dropped

    p.model.RefreshLinks();
    EXPECT_EQ(Held(order.OwnAttributes), (std::vector<const void*>{&orderNo, &fk}));
    EXPECT_EQ(Held(customer.ForeignKeyAttributes), (std::vector<const void*>{&fk}));
    EXPECT_EQ(Held(region.ForeignKeyAttributes), (std::vector<const void*>{&fk}));
    EXPECT_EQ(Held(customer.ParentRelations), (std::vector<const void*>{&places}));
    EXPECT_EQ(Held(order.ChildRelations), (std::vector<const void*>{&places, &inRegion}));
    EXPECT_EQ(places.ParentEntity, &customer);
    EXPECT_EQ(places.ChildEntity, &order);
    // The columns are joined by a comma in item order. The second name is that of the foreign key
    // attribute, which is called the same as the key it refers to.
    EXPECT_EQ(p.model.Indexes.GetItem(0)->ColumnsText, "OrderNo,CustomerId");
    EXPECT_EQ(empty.ColumnsText, "");
    // The reference to attribute 999 is removed from the stored references too, not merely left
    // out of the lists.
    EXPECT_EQ(fk.ExtraForeignKeys, (std::vector<ForeignKeyRef>{{regionId.ID, inRegion.ID, region.ID}}));

    p.model.Entities.DeleteById(customer.ID);
    p.model.RefreshLinks();
    // The relationship outlives its parent entity. Its ID now finds nothing, so the pointer must
    // become null instead of keeping the address of the deleted entity.
    EXPECT_EQ(places.ParentEntity, nullptr);
    EXPECT_TRUE(region.ParentRelations.Count() == 1);
}

// The column text is made anew at each refresh, and an index whose ID another holds gets the
// same text (the items name the ID, not the object).
TEST(Links, IndexColumnTextsFollowTheItemsAtEachRefreshAndAreSharedByIndexesOfOneId) {
    TestProject p;
    TEntita& order = p.build.Entity("Order");
    TAtribut& orderNo = p.build.Key(order, "OrderNo");
    TAtribut& note = p.build.Attribute(order, "Note");
    TIndex& ix = p.build.Index(order, "ix", {&orderNo, &note});
    TIndex& twin = p.build.Index(order, "twin", {});
    // Set after the items were made, which name the ID of ix; from here on that ID fits both
    // indexes.
    twin.ID = ix.ID;

    p.model.RefreshLinks();
    // Refreshing twice would double the text if the second pass added to it instead of starting
    // anew.
    p.model.RefreshLinks();
    EXPECT_EQ(ix.ColumnsText, "OrderNo,Note");
    EXPECT_EQ(twin.ColumnsText, "OrderNo,Note");

    // The argument is a position, not an ID: item 1 is the second column, Note.
    p.model.IndexItems.DeleteAndFree(1);
    p.model.RefreshLinks();
    EXPECT_EQ(ix.ColumnsText, "OrderNo");
    EXPECT_EQ(twin.ColumnsText, "OrderNo");
}

// Each entity's lists keep the model's order however its items interleave with other entities',
// and a second refresh makes the same lists.
TEST(Links, EveryEntitysListsKeepTheModelsOrderAcrossInterleavedItems) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TEntita& b = p.build.Entity("B");
    TEntita& c = p.build.Entity("C");
    TAtribut& a1 = p.build.Key(a, "A1");
    TAtribut& b1 = p.build.Key(b, "B1");
    TAtribut& a2 = p.build.Attribute(a, "A2");
    TAtribut& b2 = p.build.Attribute(b, "B2");
    TAtribut& a3 = p.build.Attribute(a, "A3");
    TRelace& ac = p.build.Relation(a, c, TRelace::kNonIdentifying);
    TRelace& bc = p.build.Relation(b, c, TRelace::kNonIdentifying);
    TRelace& ab = p.build.Relation(a, b, TRelace::kNonIdentifying);
    // These keys lie in C and B but refer to keys of A and B. An entity's own list goes by where
    // an attribute lies, its foreign key list by what the attribute refers to: alsoA is in B's own
    // list and in A's foreign key list.
    TAtribut& fromA = p.build.ForeignKey(c, a1, ac);
    TAtribut& fromB = p.build.ForeignKey(c, b1, bc);
    TAtribut& alsoA = p.build.ForeignKey(b, a1, ab);
    // The second pass starts from filled lists and would show every entry twice if they were not
    // emptied first.
    for (int refresh = 0; refresh < 2; ++refresh) {
        p.model.RefreshLinks();
        EXPECT_EQ(Held(a.OwnAttributes), (std::vector<const void*>{&a1, &a2, &a3}));
        EXPECT_EQ(Held(b.OwnAttributes), (std::vector<const void*>{&b1, &b2, &alsoA}));
        EXPECT_EQ(Held(c.OwnAttributes), (std::vector<const void*>{&fromA, &fromB}));
        EXPECT_EQ(Held(a.ForeignKeyAttributes), (std::vector<const void*>{&fromA, &alsoA}));
        EXPECT_EQ(Held(b.ForeignKeyAttributes), (std::vector<const void*>{&fromB}));
        EXPECT_EQ(Held(a.ParentRelations), (std::vector<const void*>{&ac, &ab}));
        EXPECT_EQ(Held(b.ParentRelations), (std::vector<const void*>{&bc}));
        EXPECT_EQ(Held(b.ChildRelations), (std::vector<const void*>{&ab}));
        EXPECT_EQ(Held(c.ChildRelations), (std::vector<const void*>{&ac, &bc}));
    }
}

// Parts name their entity by ID: where two entities hold one ID, the first of the list takes them
// all (as FindById finds it), and a part of no entity is in no list.
TEST(Links, PartsGoWithTheFirstEntityOfTheirIdAndOfNoneInNoList) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TEntita& b = p.build.Entity("B");
    TEntita& twin = p.build.Entity("Twin");
    TAtribut& a1 = p.build.Key(a, "A1");
    TAtribut& t1 = p.build.Attribute(twin, "T1");
    TAtribut& lost = p.build.Attribute(b, "Lost");
    TRelace& toTwin = p.build.Relation(b, twin, TRelace::kNonIdentifying);
    // Changed only after the parts were built, so those that belonged to Twin still carry its
    // former ID and are moved to the shared one by hand below.
    twin.ID = a.ID;
    t1.ENTITYID = a.ID;
    toTwin.CHILDENTITYID = a.ID;
    lost.ENTITYID = 999;

    p.model.RefreshLinks();
    EXPECT_EQ(Held(a.OwnAttributes), (std::vector<const void*>{&a1, &t1}));
    EXPECT_EQ(Held(a.ChildRelations), (std::vector<const void*>{&toTwin}));
    EXPECT_EQ(toTwin.ChildEntity, &a);
    EXPECT_EQ(toTwin.ParentEntity, &b);
    // Counts cannot be negative, so a sum of zero means both lists are empty.
    EXPECT_EQ(twin.OwnAttributes.Count() + twin.ChildRelations.Count(), 0);
    EXPECT_EQ(Held(b.OwnAttributes), std::vector<const void*>{});
}

// Each entity's lists as a plain search over the model's lists gives them: its own attributes
// and the relationships it is parent or child of, in list order, for the first entity of an ID.
struct ExpectedLinks {
    std::vector<const void*> own, parents, children;
};

std::vector<ExpectedLinks> Searched(const TProjekt& model) {
    std::vector<ExpectedLinks> links;
    for (const TEntita* entity : model.Entities.Items()) {
        // Added before the check below, so that an entity whose ID belongs to an earlier one still
        // takes up a place, with empty lists. The result then has one entry per entity, at the
        // same position as in the model.
        ExpectedLinks& l = links.emplace_back();
        if (model.Entities.FindById(entity->ID) != entity) {
            continue;
        }
        for (const TAtribut* attribute : model.Attributes.Items()) {
            if (attribute->ENTITYID == entity->ID) {
                l.own.push_back(attribute);
            }
        }
        for (const TRelace* relation : model.Relations.Items()) {
            if (relation->PARENTENTITYID == entity->ID) {
                l.parents.push_back(relation);
            }
            // Not an alternative to the check above: a relationship from an entity to itself
            // belongs in both lists.
            if (relation->CHILDENTITYID == entity->ID) {
                l.children.push_back(relation);
            }
        }
    }
    return links;
}

// Refreshes the model and then compares every entity and relationship with the search. The order
// matters, as the search reads only stored IDs while the lists compared with it are the ones the
// refresh fills.
void ExpectSearchedLinks(TProjekt& model) {
    model.RefreshLinks();
    const std::vector<ExpectedLinks> expected = Searched(model);
    for (int e = 0; e < model.Entities.Count(); ++e) {
        const TEntita& entity = *model.Entities.GetItem(e);
        SCOPED_TRACE(entity.NAME);
        EXPECT_EQ(Held(entity.OwnAttributes), expected[static_cast<size_t>(e)].own);
        EXPECT_EQ(Held(entity.ParentRelations), expected[static_cast<size_t>(e)].parents);
        EXPECT_EQ(Held(entity.ChildRelations), expected[static_cast<size_t>(e)].children);
    }
    for (const TRelace* relation : model.Relations.Items()) {
        // The same lookup serves for ends whose ID fits no entity, so relationships with a lost
        // end are compared as well.
        EXPECT_EQ(relation->ParentEntity, model.Entities.FindById(relation->PARENTENTITYID));
        EXPECT_EQ(relation->ChildEntity, model.Entities.FindById(relation->CHILDENTITYID));
    }
}

// More parts than 16 bits count, spread over entities with and without parts and over IDs of no
// entity; then an entity in the middle deleted, taken out and put back (as undoing and redoing
// its deletion does) and its parts moved: every refresh gives what a search over the lists gives.
TEST(Links, EveryRefreshGivesTheListsASearchGivesAcrossManyPartsAndChangedEntities) {
    TestProject p;
    std::vector<TEntita*> entities;
    for (const char* name : {"A", "Empty", "B", "C", "AlsoEmpty", "D"}) {
        entities.push_back(&p.build.Entity(name));
    }
    // Empty and AlsoEmpty own nothing at first, and they lie between the owners, so entities
    // without parts occur in the middle of the list.
    const std::vector<TEntita*> owners = {entities[0], entities[2], entities[3], entities[5]};
    for (int i = 0; i < 70000; ++i) {
        // Since 7 leaves 3 when divided by 4, the owners follow one another as 0, 3, 2, 1, 0 and
        // so on. Neighbouring attributes thus belong to different entities, and each owner gets
        // 17500 of the 70000.
        TAtribut& attribute = p.build.Attribute(*owners[static_cast<size_t>(i * 7 % 4)], "a");
        if (i % 1000 == 999) {
            attribute.ENTITYID = 500 + i;  // of no entity
        }
    }
    for (int i = 0; i < 300; ++i) {
        // The cycles of 4 and 3 give changing pairs. In each run of twelve the first three join an
        // entity to itself, and D is never a child.
        TRelace& relation = p.build.Relation(*owners[static_cast<size_t>(i % 4)], *owners[static_cast<size_t>(i % 3)]);
        if (i % 50 == 7) {
            // The parent stays valid, so such a relationship must still be in its parent's list
            // while being in no child list.
            relation.CHILDENTITYID = 999;
        }
    }
    ExpectSearchedLinks(p.model);
    // Nothing has changed since the line before, so this checks a refresh that starts from lists
    // already filled.
    ExpectSearchedLinks(p.model);

    // Taken out and put back where it stood.
    const int b = p.model.Entities.IndexOf(entities[2]);
    // Holds the entity while no list does. Delete only takes it out of the list, and release hands
    // it back on insertion, so it has one owner at each moment. Meanwhile its attributes and
    // relationships stay in the model and name an ID that no entity has.
    std::unique_ptr<TBase> taken(p.model.Entities.GetItem(b));
    p.model.Entities.Delete(b);
    ExpectSearchedLinks(p.model);
    p.model.Entities.Insert(b, taken.release());
    ExpectSearchedLinks(p.model);
    // B was given 17500 attributes, and the 70 sent to no entity all came from its share, because
    // i ending in 999 leaves 3 when divided by 4. That makes 17430, so the entity really got its
    // parts back.
    EXPECT_GT(entities[2]->OwnAttributes.Count(), 17000);

    // Parts moved between entities, one to an empty entity, and an entity in the middle deleted.
    p.model.Attributes.GetItem(5)->ENTITYID = entities[1]->ID;
    // Position 65536 is the first that 16 bits cannot hold; cut to 16 bits it would be 0 and name
    // another attribute.
    p.model.Attributes.GetItem(65536)->ENTITYID = entities[4]->ID;
    p.model.Relations.GetItem(1)->PARENTENTITYID = entities[4]->ID;
    ExpectSearchedLinks(p.model);
    p.model.Entities.DeleteById(entities[3]->ID);
    ExpectSearchedLinks(p.model);
    EXPECT_EQ(Held(entities[4]->OwnAttributes), (std::vector<const void*>{p.model.Attributes.GetItem(65536)}));
}

TEST(Links, ToDoItemsOfObjectsThatAreGoneAreUnassigned) {
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    TDict_item& dictType = p.build.DictType("D", kIntegerType);
    TRelace& relation = p.build.Relation(entity, entity);
    struct Case {
        uint8_t type;
        int32_t id;
        bool kept;
    };
    // No object here has ID 50. Items of an entity, dictionary type or relationship are looked up
    // and lose their link when nothing is found, while items of the model or of users keep theirs
    // whatever the ID is.
    const std::vector<Case> cases = {
        {TToDoItem::kEntity, entity.ID, true},
        {TToDoItem::kEntity, 50, false},
        {TToDoItem::kDictionaryType, dictType.ID, true},
        {TToDoItem::kDictionaryType, 50, false},
        {TToDoItem::kRelationship, relation.ID, true},
        {TToDoItem::kRelationship, 50, false},
        {TToDoItem::kModel, 50, true},
        {TToDoItem::kUsers, 50, true},
    };
    for (const Case& c : cases) {
        p.build.ToDo("t", c.type, c.id);
    }
    p.model.CheckToDoLinks();
    // The model has no other to-do items, so item i comes from case i.
    for (size_t i = 0; i < cases.size(); ++i) {
        const TToDoItem& item = *p.model.ToDoItems.GetItem(static_cast<int>(i));
        EXPECT_EQ(item.PARENTOBJECTTYPE, cases[i].kept ? cases[i].type : TToDoItem::kUnassigned) << i;
        EXPECT_EQ(item.PARENTOBJECTID, cases[i].kept ? cases[i].id : 0) << i;
    }
}

TEST(Links, RecalcMaxIdsSetsEveryListsCounter) {
    TestProject p;
    p.build.Entity("E").ID = 40;
    p.build.ToDo("t").ID = 7;
    p.model.Entities.RecalcMaxId();
    // Raises the counter well above the highest ID in use, 40, to show that the full recalculation
    // also lowers it: the next ID is 41 and not 101. An empty list starts again at 1.
    p.model.Entities.RaiseLastId(100);
    p.model.RecalcMaxIds();
    EXPECT_EQ(p.model.Entities.NextId(), 41);
    EXPECT_EQ(p.model.ToDoItems.NextId(), 8);
    EXPECT_EQ(p.model.Relations.NextId(), 1);
}

}  // namespace
}  // namespace zentaro::testing
