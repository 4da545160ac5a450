#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "project/editing/AttributeRemoval.h"
#include "project/editing/MigrationModel.h"
#include "project/editing/ModelEditing.h"
#include "support/project/FullModelText.h"

// Several migrated columns going at once (chains down through grandchildren, columns that stand
// for two keys, index and alternate-key items, a damaged file's shared ID) leave the model as
// removing them one column at a time with a walk of the model for each did.
namespace zentaro::testing {
namespace {

// The removal as it went column by column: each one's references looked up in the whole model.
class ColumnByColumnRemover {
public:
    explicit ColumnByColumnRemover(TProjekt& model) : model_(model) {}

    void Remove(TAtribut& attribute) {
        std::vector<TAtribut*> pending{&attribute};
        while (!pending.empty()) {
            TAtribut* next = pending.back();
            pending.pop_back();
            if (!gone_.insert(next).second) {
                continue;
            }
            const int32_t id = next->ID;
            model_.IndexItems.DeleteAttributeItems(id);
            model_.AlterKeyItems.DeleteAttributeItems(id);
            ForgetAttributes(model_, {next});
            if (const int index = model_.Attributes.IndexOf(next); index >= 0) {
                model_.Attributes.Delete(index);
                freed_.emplace_back(next);
            }
            if (id != 0 && model_.Attributes.FindById(id) == nullptr) {
                DropReferencesTo(id, pending);
            }
        }
    }

private:
    void DropReferencesTo(int32_t id, std::vector<TAtribut*>& orphans) {
        for (TAtribut* attribute : model_.Attributes.Items()) {
            if (!attribute->IsForeignKey() || !attribute->ReferencesAttribute(id)) {
                continue;
            }
            std::vector<ForeignKeyRef> refs = attribute->ExtraForeignKeys;
            refs.push_back(attribute->PrimaryForeignKey());
            for (const ForeignKeyRef& ref : refs) {
                if (ref.attrId == id) {
                    attribute->RemoveForeignKey(ref.attrId, ref.relationId, ref.entityId);
                }
            }
            if (attribute->IsForeignKey()) {
                continue;
            }
            attribute->ROLENAME.clear();
            if (attribute->Migrated) {
                orphans.push_back(attribute);
            } else {
                attribute->ClearKeys();
            }
        }
    }

    TProjekt& model_;
    std::unordered_set<const TAtribut*> gone_;
    std::vector<std::unique_ptr<TAtribut>> freed_;
};

// What a migration pass answers, as a walk of the model before the removal finds it: every
// attribute that refers to a key, more than one for a key that several attributes refer to.
class WalkedLookups : public RemovalLookups {
public:
    explicit WalkedLookups(const TProjekt& model) {
        for (TAtribut* attribute : model.Attributes.Items()) {
            ++idCount_[attribute->ID];
            referrers_[attribute->ATTRFKID].push_back(attribute);
            for (const ForeignKeyRef& ref : attribute->ExtraForeignKeys) {
                referrers_[ref.attrId].push_back(attribute);
            }
        }
    }
    void AddReferrers(int32_t attrId, std::vector<TAtribut*>& referrers) const override {
        if (const auto it = referrers_.find(attrId); it != referrers_.end()) {
            referrers.insert(referrers.end(), it->second.begin(), it->second.end());
        }
    }
    bool MayShareId(int32_t attrId) const override { return idCount_.at(attrId) > 1; }

private:
    std::map<int32_t, int> idCount_;
    std::map<int32_t, std::vector<TAtribut*>> referrers_;
};

// The model's text with every entity's transient lists by attribute name.
std::string RemovalModelText(TProjekt& model) {
    std::string text = FullModelText(model);
    for (const TEntita* entity : model.Entities.Items()) {
        text += entity->NAME + " own:";
        for (const TAtribut* attribute : entity->OwnAttributes) {
            text += " " + attribute->NAME;
        }
        text += " referring:";
        for (const TAtribut* attribute : entity->ForeignKeyAttributes) {
            text += " " + attribute->NAME;
        }
        text += "\n";
    }
    return text;
}

TAtribut& RemovalColumn(const TProjekt& model, const std::string& entity, const std::string& name) {
    for (TAtribut* attribute : model.Attributes.Items()) {
        const TEntita* owner = model.Entities.FindById(attribute->ENTITYID);
        if (owner != nullptr && owner->NAME == entity && attribute->NAME == name) {
            return *attribute;
        }
    }
    throw std::runtime_error("no column " + entity + "." + name);
}

// A to B to C to D and Y to C identifying, X to B non-identifying; B's column of a1 also stands
// for X's x1; D has an index and an alternate key over its migrated columns and a column of its
// own that refers to C's a1; A to E to F identifying as well.
TestProject& BuildRemovalChains(TestProject& p) {
    TEntita& a = p.build.Entity("A");
    p.build.Key(a, "a1");
    p.build.Key(a, "a2");
    TEntita& x = p.build.Entity("X");
    p.build.Key(x, "x1");
    TEntita& y = p.build.Entity("Y");
    p.build.Key(y, "y1");
    TEntita& b = p.build.Entity("B");
    TEntita& c = p.build.Entity("C");
    TEntita& d = p.build.Entity("D");
    TEntita& e = p.build.Entity("E");
    TEntita& f = p.build.Entity("F");
    TProjekt& model = p.model;
    AddRelation(model, a.ID, b.ID, TRelace::kIdentifying);
    AddRelation(model, b.ID, c.ID, TRelace::kIdentifying);
    AddRelation(model, c.ID, d.ID, TRelace::kIdentifying);
    AddRelation(model, y.ID, c.ID, TRelace::kIdentifying);
    AddRelation(model, a.ID, e.ID, TRelace::kIdentifying);
    AddRelation(model, e.ID, f.ID, TRelace::kIdentifying);
    const TRelace& xb = *AddRelation(model, x.ID, b.ID, TRelace::kNonIdentifying);
    TAtribut& merged = RemovalColumn(model, "B", "a1");
    const TAtribut& x1 = RemovalColumn(model, "X", "x1");
    merged.AddExtraForeignKey(x1.ID, xb.ID, x.ID);
    merged.ROLENAME = "merged";
    TAtribut& own = p.build.Attribute(d, "own");
    const TAtribut& ca1 = RemovalColumn(model, "C", "a1");
    own.SetForeignKey(ca1.ID, 0, c.ID);
    own.ROLENAME = "role";
    p.build.Index(d, "IX_D", {&RemovalColumn(model, "D", "a1"), &RemovalColumn(model, "D", "a2")});
    p.build.AlterKey(d, "AK_D", {&RemovalColumn(model, "D", "y1"), &own});
    model.RefreshLinks();
    return p;
}

struct RemovalCase {
    const char* name;
    std::function<void(TestProject&)> damage;
    std::vector<std::pair<std::string, std::string>> columns;
};

TEST(AttributeRemoval, SeveralColumnsGoingAtOnceLeaveTheModelAsOneByOneDid) {
    const std::vector<RemovalCase> cases = {
        {"a key and all migrated from it", nullptr, {{"A", "a1"}}},
        {"a column that stands for two keys loses one", nullptr, {{"X", "x1"}}},
        {"both keys of a merged column", nullptr, {{"X", "x1"}, {"A", "a1"}}},
        {"a chain from its middle with a second key", nullptr, {{"C", "a1"}, {"B", "a2"}}},
        {"columns of several chains", nullptr, {{"D", "y1"}, {"E", "a1"}, {"B", "a1"}, {"A", "a2"}}},
        {"a column whose ID another shares",
         [](TestProject& p) { RemovalColumn(p.model, "E", "a2").ID = RemovalColumn(p.model, "B", "a2").ID; },
         {{"B", "a2"}}},
        {"both columns that share an ID",
         [](TestProject& p) { RemovalColumn(p.model, "E", "a2").ID = RemovalColumn(p.model, "B", "a2").ID; },
         {{"B", "a2"}, {"E", "a2"}}},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProject oneByOne;
        TestProject atOnce;
        TestProject lookedUp;
        for (TestProject* p : {&oneByOne, &atOnce, &lookedUp}) {
            BuildRemovalChains(*p);
            if (c.damage) {
                c.damage(*p);
            }
        }
        const std::string built = RemovalModelText(oneByOne.model);
        ASSERT_EQ(RemovalModelText(atOnce.model), built);
        {
            ColumnByColumnRemover old(oneByOne.model);
            AttributeRemover remover(atOnce.model);
            const WalkedLookups lookups(lookedUp.model);
            AttributeRemover withLookups(lookedUp.model, &lookups);
            for (const auto& [entity, name] : c.columns) {
                old.Remove(RemovalColumn(oneByOne.model, entity, name));
                remover.Remove(RemovalColumn(atOnce.model, entity, name));
                withLookups.Remove(RemovalColumn(lookedUp.model, entity, name));
            }
        }
        const std::string expected = RemovalModelText(oneByOne.model);
        EXPECT_NE(expected, built);
        EXPECT_EQ(RemovalModelText(atOnce.model), expected);
        EXPECT_EQ(RemovalModelText(lookedUp.model), expected);
    }
}

// The pass of a deletion finds the columns that referred to a removed one in its own lookups: a
// key that several children and grandchildren carry goes from all of them, without a message.
TEST(AttributeRemoval, ADeletedRelationshipTakesTheKeyFromEveryDescendantOfTheChild) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    p.build.Key(a, "a1");
    p.build.Key(a, "a2");
    TEntita& e = p.build.Entity("E");
    TEntita& f = p.build.Entity("F");
    TEntita& g = p.build.Entity("G");
    TEntita& h = p.build.Entity("H");
    // Before the migrated columns in the list, so that the pass meets it first.
    TAtribut& own = p.build.Attribute(g, "g_own");
    const TRelace& ae = *AddRelation(p.model, a.ID, e.ID, TRelace::kIdentifying);
    AddRelation(p.model, e.ID, f.ID, TRelace::kIdentifying);
    AddRelation(p.model, e.ID, g.ID, TRelace::kIdentifying);
    AddRelation(p.model, f.ID, h.ID, TRelace::kIdentifying);
    const TAtribut& ea1 = *Named(p.model, e, "a1");
    own.SetForeignKey(ea1.ID, 0, e.ID);
    own.ROLENAME = "role";
    TAtribut& merged = *Named(p.model, h, "a2");
    merged.AddExtraForeignKey(ea1.ID, 0, e.ID);
    merged.ROLENAME = "merged";
    p.model.RefreshLinks();
    ASSERT_EQ(NamesOf(p.model, h), (std::vector<std::string>{"a1", "a2"}));

    DeleteRelation(p.model, ae.ID);

    for (const TEntita* child : {&e, &f, &h}) {
        EXPECT_TRUE(NamesOf(p.model, *child).empty()) << child->NAME;
    }
    EXPECT_EQ(NamesOf(p.model, g), (std::vector<std::string>{"g_own"}));
    EXPECT_EQ(NamesOf(p.model, h), (std::vector<std::string>{}));
    EXPECT_FALSE(own.IsForeignKey());
    EXPECT_EQ(own.ROLENAME, "");
    EXPECT_TRUE(ErrorsShown(p.global).empty());
}

}  // namespace
}  // namespace zentaro::testing
