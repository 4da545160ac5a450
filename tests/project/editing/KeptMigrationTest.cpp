#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "project/editing/KeptMigration.h"
#include "project/editing/MigrationModel.h"
#include "project/editing/MigrationReport.h"
#include "project/editing/ModelEditing.h"
#include "support/project/FullModelText.h"

// Relationships added one after another migrate only what each reaches, with lookups and links
// kept from the addition before. The same random edits applied to a second model that migrates
// the whole model for every edit must give the same model and the same messages.
namespace zentaro::testing {
namespace {

// A deletion's checks as they went before one pass served them all: each entity from scratch.
void CheckEachFromScratch(TProjekt& model, const std::vector<int32_t>& entityIds) {
    MigrationReport report(model);
    for (int32_t id : entityIds) {
        CheckAttributes(model, id, true, true);
    }
    model.SetModified(true);
}

// One model under edit; with wholeModel every edit starts from scratch as a lone one does.
class EditedModel {
public:
    EditedModel(bool wholeModel, uint8_t synchronization, bool synchPartiality) : wholeModel_(wholeModel) {
        p.model.SYNCHRONIZATION = synchronization;
        p.model.SYNCHPARCIALITY = synchPartiality;
    }

    void Apply(uint32_t op, uint32_t a, uint32_t b, uint32_t c) {
        if (wholeModel_) {
            KeptMigration::Drop(p.model);
        }
        const auto entity = [&](uint32_t n) -> TEntita& { return *entities_[n % entities_.size()]; };
        TProjekt& model = p.model;
        switch (op) {
            case 0:
            case 1:
            case 2:
            case 3: {
                TEntita& parent = entity(a);
                TEntita& child = entity(b);
                uint8_t type = c % 5 < 2 ? TRelace::kNonIdentifying : TRelace::kIdentifying;
                type = c % 5 == 4 ? uint8_t(TRelace::kInformative) : type;
                // No loops, as the diagram refuses them, and at most two identifying parents, so
                // that keys stay small.
                if (type == TRelace::kIdentifying &&
                    (IdentifyingPathExists(model, child.ID, parent.ID, 0) || IdentifyingParents(child) >= 2)) {
                    type = TRelace::kNonIdentifying;
                }
                AddRelation(model, parent.ID, child.ID, type);
                break;
            }
            case 4: {
                // Keyless, so that it leaves the kept lookups in place.
                TEntita* added = AddEntity(model);
                added->NAME = "E" + std::to_string(entities_.size());
                entities_.push_back(added);
                break;
            }
            case 5: {
                TEntita& owner = entity(a);
                TAtribut& key = p.build.Key(owner, owner.NAME + "_k" + std::to_string(b % 7), kIntegerType);
                key.NOTNULL = c % 2 == 0;
                CheckAttributes(model, owner.ID, true, false);
                model.SetModified(true);
                break;
            }
            case 6: {
                // A key column given a role name, dropped from the key, or made the parent end's
                // unique key of one of its relationships.
                std::vector<TAtribut*> own = AttributesOf(model, entity(a));
                if (own.empty()) {
                    break;
                }
                TAtribut& attribute = *own[b % own.size()];
                if (c % 3 == 0) {
                    attribute.ROLENAME = "role" + std::to_string(b % 5);
                } else if (c % 3 == 1 && !attribute.IsForeignKey()) {
                    attribute.SetPK(!attribute.PK);
                } else {
                    attribute.UNIQUE = true;
                    for (TRelace* relation : model.Relations.Items()) {
                        if (relation->PARENTENTITYID == attribute.ENTITYID) {
                            relation->KEYTYPE = TRelace::kUniqueAttribute;
                            relation->ATTRIBUTEKEYID = attribute.ID;
                            break;
                        }
                    }
                }
                CheckAttributes(model, attribute.ENTITYID, true, false);
                model.SetModified(true);
                break;
            }
            case 7: {
                // A key dropped without a check: the next addition from that entity finds it so.
                std::vector<TAtribut*> own = AttributesOf(model, entity(a));
                for (TAtribut* attribute : own) {
                    if (attribute->PK && !attribute->IsForeignKey()) {
                        attribute->SetPK(false);
                        break;
                    }
                }
                break;
            }
            case 12: {
                // A column made a key without a check: the next addition from its entity carries it.
                for (TAtribut* attribute : AttributesOf(model, entity(a))) {
                    if (!attribute->PK && !attribute->IsForeignKey()) {
                        attribute->SetPK(true);
                        break;
                    }
                }
                break;
            }
            case 8: {
                if (model.Relations.Count() == 0) {
                    break;
                }
                TRelace& relation = *model.Relations.GetItem(static_cast<int>(a % model.Relations.Count()));
                if (b % 2 == 0) {
                    if (wholeModel_) {
                        CheckEachFromScratch(model, RemoveRelation(model, relation.ID));
                    } else {
                        DeleteRelation(model, relation.ID);
                    }
                    break;
                }
                relation.TYPE = c % 2 == 0 ? TRelace::kInformative : TRelace::kNonIdentifying;
                const int32_t parentId = relation.PARENTENTITYID;
                const int32_t childId = relation.CHILDENTITYID;
                CheckAttributes(model, parentId, true, true);
                CheckAttributes(model, childId, true, true);
                model.SetModified(true);
                break;
            }
            case 9: {
                std::vector<TAtribut*> own = AttributesOf(model, entity(a));
                if (b % 3 == 0 && entities_.size() > 3) {
                    const int32_t id = entity(a).ID;
                    std::erase(entities_, &entity(a));
                    if (wholeModel_) {
                        CheckEachFromScratch(model, RemoveEntity(model, id));
                    } else {
                        DeleteEntity(model, id);
                    }
                } else if (!own.empty()) {
                    DeleteAttribute(model, *own[b % own.size()]);
                }
                break;
            }
            case 10: {
                // One column of the child standing for the keys of two of its parents, as when
                // the user maps a relationship's key onto a column that is there already.
                TEntita& child = entity(a);
                std::vector<TAtribut*> migrated;
                for (TAtribut* attribute : AttributesOf(model, child)) {
                    if (attribute->Migrated && attribute->ATTRFKID != 0 && attribute->ExtraForeignKeys.empty()) {
                        migrated.push_back(attribute);
                    }
                }
                if (migrated.size() < 2) {
                    break;
                }
                TAtribut& kept = *migrated[b % migrated.size()];
                TAtribut& merged = *migrated[(b + 1 + c % (migrated.size() - 1)) % migrated.size()];
                if (kept.RELATIONFKID == merged.RELATIONFKID) {
                    break;
                }
                const ForeignKeyRef ref = merged.PrimaryForeignKey();
                kept.AddExtraForeignKey(ref.attrId, ref.relationId, ref.entityId);
                const int32_t parentId = ref.entityId;
                DeleteAttribute(model, merged);
                CheckAttributes(model, parentId, true, false);
                model.SetModified(true);
                break;
            }
            default: {
                std::vector<TAtribut*> own = AttributesOf(model, entity(a));
                std::vector<const TAtribut*> columns;
                for (const TAtribut* attribute : own) {
                    if (!attribute->PK && columns.size() < 2) {
                        columns.push_back(attribute);
                    }
                }
                if (columns.empty()) {
                    break;
                }
                const std::string name = "ak" + std::to_string(b % 100);
                TAlterKey& key = columns.size() == 1 ? p.build.AlterKey(entity(a), name, {columns[0]})
                                                     : p.build.AlterKey(entity(a), name, {columns[0], columns[1]});
                for (TRelace* relation : model.Relations.Items()) {
                    if (relation->PARENTENTITYID == entity(a).ID && relation->TYPE != TRelace::kIdentifying) {
                        relation->KEYTYPE = TRelace::kAlternateKey;
                        relation->ATTRIBUTEKEYID = key.ID;
                        break;
                    }
                }
                CheckAttributes(model, entity(a).ID, true, false);
                model.SetModified(true);
                break;
            }
        }
    }

    void Start(int entities) {
        for (int e = 0; e < entities; ++e) {
            TEntita& added = p.build.Entity("E" + std::to_string(e));
            p.build.Key(added, "id" + std::to_string(e), e % 2 == 0 ? kCounterType : kIntegerType);
            if (e % 3 == 0) {
                p.build.Key(added, "code" + std::to_string(e), kStringType).LENGTH = 10;
            }
            p.build.Attribute(added, "name" + std::to_string(e), kStringType);
            entities_.push_back(&added);
        }
    }

    TestProject p;

private:
    int IdentifyingParents(const TEntita& child) const {
        int count = 0;
        for (const TRelace* relation : p.model.Relations.Items()) {
            count += relation->CHILDENTITYID == child.ID && relation->TYPE == TRelace::kIdentifying ? 1 : 0;
        }
        return count;
    }

    bool wholeModel_;
    std::vector<TEntita*> entities_;
};

TEST(KeptMigration, RandomEditsGiveTheModelThatMigratingTheWholeModelGives) {
    struct Case {
        uint32_t seed;
        uint8_t synchronization;
        bool synchPartiality;
        // Out of 16 draws, how many add a relationship (the rest spread over the other edits).
        uint32_t additions;
    };
    const Case cases[] = {
        {1, 1, false, 12}, {2, 0, true, 12}, {3, 2, false, 10}, {4, 1, true, 8},  {5, 1, false, 14},
        {6, 0, false, 8},  {7, 1, true, 12}, {8, 2, true, 10},  {9, 1, false, 6}, {10, 0, true, 14},
    };
    constexpr int kSteps = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        EditedModel kept(false, c.synchronization, c.synchPartiality);
        EditedModel whole(true, c.synchronization, c.synchPartiality);
        kept.Start(12);
        whole.Start(12);
        std::mt19937 random(c.seed);
        for (int step = 0; step < kSteps; ++step) {
            const uint32_t draw = random() % 16;
            const uint32_t op = draw < c.additions ? draw % 4 : 4 + (draw - c.additions) % 8;
            const uint32_t a = random();
            const uint32_t b = random();
            const uint32_t d = random();
            kept.Apply(op, a, b, d);
            whole.Apply(op, a, b, d);
            if (step % 25 == 24 || step == kSteps - 1) {
                ASSERT_EQ(FullModelText(kept.p.model), FullModelText(whole.p.model)) << "after step " << step;
            }
        }
        EXPECT_EQ(ErrorsShown(kept.p.global), ErrorsShown(whole.p.global));
        EXPECT_GT(kept.p.model.Attributes.Count(), 40);
    }
}

// Long runs of additions on a few entities, after columns were merged: a run of a kept pass
// migrates only through relationships whose inputs changed since they last changed nothing. A
// key dropped or made without a check is found by the next addition from its entity, and
// identifying chains carry key changes down.
TEST(KeptMigration, LongRunsOfAdditionsOverMergedColumnsGiveWhatMigratingTheWholeModelGives) {
    struct Case {
        uint32_t seed;
        uint8_t synchronization;
        bool synchPartiality;
        int entities;
    };
    const Case cases[] = {
        {21, 1, false, 6}, {22, 0, true, 8}, {23, 2, false, 6}, {24, 1, true, 10}, {25, 0, false, 7}, {26, 1, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        EditedModel kept(false, c.synchronization, c.synchPartiality);
        EditedModel whole(true, c.synchronization, c.synchPartiality);
        kept.Start(c.entities);
        whole.Start(c.entities);
        std::mt19937 random(c.seed);
        const auto apply = [&](uint32_t op) {
            const uint32_t a = random();
            const uint32_t b = random();
            const uint32_t d = random();
            kept.Apply(op, a, b, d);
            whole.Apply(op, a, b, d);
        };
        // Relationships, merged columns and now and then another edit; then additions alone, with
        // a key dropped without a check or an entity added now and then.
        for (int step = 0; step < 60; ++step) {
            const uint32_t draw = random() % 8;
            apply(draw < 4 ? draw : (draw < 7 ? 10 : 5 + random() % 7));
        }
        for (int step = 0; step < 160; ++step) {
            const uint32_t draw = random() % 20;
            apply(draw < 17 ? draw % 4 : (draw == 17 ? 7 : (draw == 18 ? 12 : 4)));
            if (step % 10 == 9) {
                ASSERT_EQ(FullModelText(kept.p.model), FullModelText(whole.p.model)) << "after step " << step;
            }
        }
        EXPECT_EQ(ErrorsShown(kept.p.global), ErrorsShown(whole.p.global));
    }
}

// Edits by name, so that two models take the same ones.
TEntita& EntityNamed(TProjekt& model, const std::string& name) {
    for (TEntita* entity : model.Entities.Items()) {
        if (entity->NAME == name) {
            return *entity;
        }
    }
    throw std::runtime_error("no entity " + name);
}

void Relate(TProjekt& model, const std::string& parent, const std::string& child) {
    AddRelation(model, EntityNamed(model, parent).ID, EntityNamed(model, child).ID, TRelace::kNonIdentifying);
}

// Keys dropped without a check, each found by the next addition from its entity: a column that
// stood for the keys of two parents loses its reference to one, and must then be left alone by an
// addition from that parent once it no longer refers to it, whatever became of its other key.
TEST(KeptMigration, AColumnThatNoLongerRefersToAParentIsLeftAloneByItsAdditions) {
    using Edit = std::function<void(TestProject&)>;
    const std::vector<Edit> edits = {
        [](TestProject& t) {
            for (const char* name : {"P1", "P2", "C", "X", "Y", "Z"}) {
                TEntita& entity = t.build.Entity(name);
                t.build.Key(entity, std::string(name) + "_id", kIntegerType);
            }
            t.build.Key(EntityNamed(t.model, "P1"), "P1_code", kIntegerType);
            t.model.SetModified(true);
        },
        [](TestProject& t) { Relate(t.model, "P1", "C"); },
        [](TestProject& t) { Relate(t.model, "P2", "C"); },
        [](TestProject& t) {
            TEntita& c = EntityNamed(t.model, "C");
            TAtribut& fromP1 = *Named(t.model, c, "P1_id");
            TAtribut& fromP2 = *Named(t.model, c, "P2_id");
            const ForeignKeyRef ref = fromP2.PrimaryForeignKey();
            fromP1.AddExtraForeignKey(ref.attrId, ref.relationId, ref.entityId);
            DeleteAttribute(t.model, fromP2);
            t.model.SetModified(true);
        },
        [](TestProject& t) { Relate(t.model, "P2", "X"); },
        [](TestProject& t) { Named(t.model, EntityNamed(t.model, "P1"), "P1_id")->SetPK(false); },
        [](TestProject& t) { Relate(t.model, "P1", "Y"); },
        [](TestProject& t) { Named(t.model, EntityNamed(t.model, "P2"), "P2_id")->SetPK(false); },
        [](TestProject& t) { Relate(t.model, "P1", "Z"); },
    };
    TestProject kept;
    TestProject whole;
    for (const Edit& edit : edits) {
        edit(kept);
        KeptMigration::Drop(whole.model);
        edit(whole);
    }
    EXPECT_EQ(FullModelText(kept.model), FullModelText(whole.model));
    TAtribut* column = Named(kept.model, EntityNamed(kept.model, "C"), "P1_id");
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(column->IsForeignKey());
}

using ModelEdit = std::function<void(TestProject&)>;

// Entities with one integer key column each, NAME_id.
void AddKeyedEntities(TestProject& t, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        t.build.Key(t.build.Entity(name), std::string(name) + "_id", kIntegerType);
    }
    t.model.SetModified(true);
}

// The edits on a model that keeps its migration and on one that migrates from scratch for each.
void ExpectTheSameModelAfterEachEdit(const std::vector<ModelEdit>& edits, TestProject& kept) {
    TestProject whole;
    for (size_t i = 0; i < edits.size(); ++i) {
        edits[i](kept);
        KeptMigration::Drop(whole.model);
        edits[i](whole);
        ASSERT_EQ(FullModelText(kept.model), FullModelText(whole.model)) << "after edit " << i;
    }
}

// C's column for P1's key stands for Q's as well.
// The entity's column into stands for merged's key as well, and merged goes; answers the
// reference taken over.
ForeignKeyRef MergeColumns(TestProject& t, const std::string& entity, const std::string& into,
                           const std::string& merged) {
    TEntita& owner = EntityNamed(t.model, entity);
    TAtribut& other = *Named(t.model, owner, merged);
    const ForeignKeyRef ref = other.PrimaryForeignKey();
    Named(t.model, owner, into)->AddExtraForeignKey(ref.attrId, ref.relationId, ref.entityId);
    DeleteAttribute(t.model, other);
    return ref;
}

void MergeKeyColumns(TestProject& t, const std::string& into, const std::string& merged) {
    MergeColumns(t, "C", into, merged);
    CheckAttributes(t.model, EntityNamed(t.model, "Q").ID, true, false);
    t.model.SetModified(true);
}

// A column of C stands for P1's key (its first reference) and for Q's alternate key (a further
// one): each parent's migration brings it in step with its own key, so it follows whichever
// parent migrated last. Once P1's relationship to C changed nothing, Q's migration changing the
// column must make P1's next addition bring it back; the column is C's alternate key for D, whose
// copy follows it on C's next addition.
TEST(KeptMigration, AColumnThatFollowsTwoParentsFollowsTheOneThatMigratedLast) {
    const std::vector<ModelEdit> edits = {
        [](TestProject& t) {
            AddKeyedEntities(t, {"P1", "Q", "C", "D", "X1", "X2", "X3", "X4", "X5", "X6", "X7"});
            t.build.Attribute(EntityNamed(t.model, "Q"), "Q_code", kStringType).LENGTH = 10;
        },
        [](TestProject& t) { Relate(t.model, "P1", "C"); },
        [](TestProject& t) { Relate(t.model, "Q", "C"); },
        [](TestProject& t) {
            TEntita& q = EntityNamed(t.model, "Q");
            TAlterKey& key = t.build.AlterKey(q, "akq", {Named(t.model, q, "Q_code")});
            for (TRelace* relation : t.model.Relations.Items()) {
                if (relation->PARENTENTITYID == q.ID) {
                    relation->KEYTYPE = TRelace::kAlternateKey;
                    relation->ATTRIBUTEKEYID = key.ID;
                }
            }
            CheckAttributes(t.model, q.ID, true, false);
            t.model.SetModified(true);
        },
        [](TestProject& t) { MergeKeyColumns(t, "P1_id", "Q_code"); },
        [](TestProject& t) { Relate(t.model, "C", "D"); },
        [](TestProject& t) {
            TEntita& c = EntityNamed(t.model, "C");
            const TAtribut* merged = nullptr;
            for (const TAtribut* attribute : AttributesOf(t.model, c)) {
                merged = attribute->ExtraForeignKeys.empty() ? merged : attribute;
            }
            ASSERT_NE(merged, nullptr);
            TAlterKey& key = t.build.AlterKey(c, "akc", {merged});
            for (TRelace* relation : t.model.Relations.Items()) {
                if (relation->PARENTENTITYID == c.ID) {
                    relation->KEYTYPE = TRelace::kAlternateKey;
                    relation->ATTRIBUTEKEYID = key.ID;
                }
            }
            CheckAttributes(t.model, c.ID, true, false);
            t.model.SetModified(true);
        },
        [](TestProject& t) { Relate(t.model, "P1", "X1"); },
        [](TestProject& t) { Relate(t.model, "P1", "X2"); },
        [](TestProject& t) { Relate(t.model, "C", "X5"); },
        [](TestProject& t) { Relate(t.model, "C", "X6"); },
        [](TestProject& t) { Relate(t.model, "Q", "X3"); },
        [](TestProject& t) { Relate(t.model, "C", "X7"); },
        [](TestProject& t) { Relate(t.model, "P1", "X4"); },
    };
    TestProject kept;
    ExpectTheSameModelAfterEachEdit(edits, kept);
    const TAtribut* column = Named(kept.model, EntityNamed(kept.model, "C"), "P1_id");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->ExtraForeignKeys.size(), 1U);
}

// With partiality kept in step, the same column takes NOT NULL from whichever of its two
// relationships migrated last: P1's may be empty, Q's may not.
TEST(KeptMigration, AColumnOfTwoRelationshipsTakesThePartialityOfTheOneThatMigratedLast) {
    const std::vector<ModelEdit> edits = {
        [](TestProject& t) {
            t.model.SYNCHPARCIALITY = true;
            AddKeyedEntities(t, {"P1", "Q", "C", "X1", "X2", "X3", "X4"});
        },
        [](TestProject& t) { Relate(t.model, "P1", "C"); },
        [](TestProject& t) {
            t.model.Relations.GetItem(0)->PARCIALITYPARENT = 1;
            CheckAttributes(t.model, EntityNamed(t.model, "P1").ID, true, false);
            t.model.SetModified(true);
        },
        [](TestProject& t) { Relate(t.model, "Q", "C"); },
        [](TestProject& t) { MergeKeyColumns(t, "P1_id", "Q_id"); },
        [](TestProject& t) { Relate(t.model, "P1", "X1"); },
        [](TestProject& t) { Relate(t.model, "P1", "X2"); },
        [](TestProject& t) { Relate(t.model, "Q", "X3"); },
        [](TestProject& t) { Relate(t.model, "P1", "X4"); },
    };
    TestProject kept;
    ExpectTheSameModelAfterEachEdit(edits, kept);
    const TAtribut* column = Named(kept.model, EntityNamed(kept.model, "C"), "P1_id");
    ASSERT_NE(column, nullptr);
    EXPECT_FALSE(column->NOTNULL);
}

// A damaged file where a key shares its ID with an earlier attribute that is no key: references
// to that ID are checked against the earlier one, so each addition from the parent finds the
// copies of its key no longer refer to a key and makes them again.
TEST(KeptMigration, AKeyWhoseIdAnEarlierAttributeHasIsCheckedAsTheEarlierOne) {
    const std::vector<ModelEdit> edits = {
        [](TestProject& t) {
            TAtribut& earlier = t.build.Attribute(t.build.Entity("Q"), "Q_note", kStringType);
            TEntita& parent = t.build.Entity("P");
            t.build.Key(parent, "P_id", kIntegerType).ID = earlier.ID;
            AddKeyedEntities(t, {"X1", "X2", "X3"});
        },
        [](TestProject& t) { Relate(t.model, "P", "X1"); },
        [](TestProject& t) { Relate(t.model, "P", "X2"); },
        [](TestProject& t) { Relate(t.model, "P", "X3"); },
    };
    TestProject kept;
    ExpectTheSameModelAfterEachEdit(edits, kept);
}

// A damaged file: C's column for Q's key also refers to P's key, but names the wrong entity. P's
// migration finds it and adds the reference it lacks, so the column joins the columns that refer
// to P, and P's next addition checks all its references: Q's key was dropped without a check.
TEST(KeptMigration, AColumnThatComesToReferToAParentIsCheckedWithItsOtherReferences) {
    const std::vector<ModelEdit> edits = {
        [](TestProject& t) {
            AddKeyedEntities(t, {"Q", "P", "C", "X1", "X2", "X3"});
        },
        [](TestProject& t) { Relate(t.model, "Q", "C"); },
        [](TestProject& t) { Relate(t.model, "P", "C"); },
        [](TestProject& t) {
            TEntita& c = EntityNamed(t.model, "C");
            TAtribut& fromP = *Named(t.model, c, "P_id");
            const ForeignKeyRef ref = fromP.PrimaryForeignKey();
            Named(t.model, c, "Q_id")->AddExtraForeignKey(ref.attrId, ref.relationId, EntityNamed(t.model, "X2").ID);
            DeleteAttribute(t.model, fromP);
            t.model.SetModified(true);
        },
        [](TestProject& t) { Relate(t.model, "P", "X1"); },
        [](TestProject& t) { Named(t.model, EntityNamed(t.model, "Q"), "Q_id")->SetPK(false); },
        [](TestProject& t) { Relate(t.model, "P", "X3"); },
    };
    TestProject kept;
    ExpectTheSameModelAfterEachEdit(edits, kept);
}

// C's column for P2's key stands for P1's as well. When P2's key is dropped without a check, P2's
// next addition drops that reference and P1's becomes the column's first: P1's next addition
// brings the column in step with P1's key.
TEST(KeptMigration, AColumnWhoseFirstReferenceWentFollowsTheParentOfTheNext) {
    const std::vector<ModelEdit> edits = {
        [](TestProject& t) {
            AddKeyedEntities(t, {"P1", "Q", "C", "X1", "X2", "X3", "X4"});
        },
        [](TestProject& t) { Relate(t.model, "P1", "C"); },
        [](TestProject& t) { Relate(t.model, "Q", "C"); },
        [](TestProject& t) { MergeKeyColumns(t, "Q_id", "P1_id"); },
        [](TestProject& t) { Relate(t.model, "P1", "X1"); },
        [](TestProject& t) { Relate(t.model, "P1", "X2"); },
        [](TestProject& t) { Named(t.model, EntityNamed(t.model, "Q"), "Q_id")->SetPK(false); },
        [](TestProject& t) { Relate(t.model, "Q", "X3"); },
        [](TestProject& t) { Relate(t.model, "P1", "X4"); },
    };
    TestProject kept;
    ExpectTheSameModelAfterEachEdit(edits, kept);
    EXPECT_NE(Named(kept.model, EntityNamed(kept.model, "C"), "P1_id"), nullptr);
}

// An edit that declares it changes nothing key migration reads keeps the kept pass, but only when
// the pass was current as it began and no list changed meanwhile; either way the next addition
// gives the model that migrating the whole model gives.
TEST(KeptMigration, AnEditThatTouchesNoKeyKeepsThePassUnlessAnythingElseChanged) {
    struct Case {
        const char* name;
        ModelEdit before;
        ModelEdit inside;
        bool held;
    };
    const ModelEdit nothing = [](TestProject&) {};
    const ModelEdit marked = [](TestProject& t) { t.model.SetModified(true); };
    const Case cases[] = {
        {"only the change count moves", nothing, marked, true},
        {"a key renamed before",
         [](TestProject& t) {
             Named(t.model, EntityNamed(t.model, "P"), "P_id")->NAME = "P_key";
             t.model.SetModified(true);
         },
         marked, false},
        {"a column added inside", nothing,
         [](TestProject& t) {
             t.build.Attribute(EntityNamed(t.model, "P"), "P_note", kStringType);
             t.model.SetModified(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProject kept;
        TestProject whole;
        const std::vector<ModelEdit> edits = {
            [](TestProject& t) {
                AddKeyedEntities(t, {"P", "C1", "C2"});
            },
            [](TestProject& t) { Relate(t.model, "P", "C1"); },
            c.before,
            [&](TestProject& t) {
                const KeptMigration::Unaffected unaffected(t.model);
                c.inside(t);
            },
        };
        for (const ModelEdit& edit : edits) {
            edit(kept);
            KeptMigration::Drop(whole.model);
            edit(whole);
        }
        EXPECT_EQ(KeptMigration::Holds(kept.model), c.held);
        Relate(kept.model, "P", "C2");
        KeptMigration::Drop(whole.model);
        Relate(whole.model, "P", "C2");
        EXPECT_EQ(FullModelText(kept.model), FullModelText(whole.model));
    }
}

// X's children are checked in turn when X goes. D's column for Q's key also stands for C2's, through
// a relationship made informative without a check: C1's check drops that reference, and C2's
// check must then no longer count the column among C2's, whose references it checks (Q's key was
// dropped without a check, so checking it would drop the column).
TEST(KeptMigration, ADeletionChecksEachFormerChildAsAFreshCheckWould) {
    const auto edit = [](TestProject& t, bool fresh) {
        AddKeyedEntities(t, {"X", "C1", "C2", "Q", "D"});
        Relate(t.model, "X", "C1");
        Relate(t.model, "X", "C2");
        Relate(t.model, "Q", "D");
        Relate(t.model, "C2", "D");
        const ForeignKeyRef ref = MergeColumns(t, "D", "Q_id", "C2_id");
        t.model.Relations.FindById(ref.relationId)->TYPE = TRelace::kInformative;
        Named(t.model, EntityNamed(t.model, "Q"), "Q_id")->SetPK(false);
        const int32_t x = EntityNamed(t.model, "X").ID;
        if (fresh) {
            CheckEachFromScratch(t.model, RemoveEntity(t.model, x));
        } else {
            DeleteEntity(t.model, x);
        }
    };
    TestProject kept;
    TestProject whole;
    edit(kept, false);
    edit(whole, true);
    EXPECT_EQ(FullModelText(kept.model), FullModelText(whole.model));
    EXPECT_NE(Named(kept.model, EntityNamed(kept.model, "D"), "Q_id"), nullptr);
}

// A file may hold an identifying relationship of an entity to itself: each migration of the
// entity adds a copy of its key to its own key, which the next migration carries again.
TEST(KeptMigration, AnEntityThatIdentifiesItselfGrowsItsKeyOnEachAddition) {
    const std::vector<ModelEdit> edits = {
        [](TestProject& t) {
            AddKeyedEntities(t, {"P", "X1", "X2", "X3"});
            TEntita& p = EntityNamed(t.model, "P");
            t.build.Relation(p, p, TRelace::kIdentifying);
        },
        [](TestProject& t) { Relate(t.model, "P", "X1"); },
        [](TestProject& t) { Relate(t.model, "P", "X2"); },
        [](TestProject& t) { Relate(t.model, "P", "X3"); },
    };
    TestProject kept;
    ExpectTheSameModelAfterEachEdit(edits, kept);
}

}  // namespace
}  // namespace zentaro::testing
