/*
 * Checks the editing of the whole dictionary as a list. DictListLogic works on copies of the
 * model's types, so changes, additions and deletions stay in the list until Ok checks it for
 * duplicate names and carries it into the model. Closing without Ok asks about unsaved changes and
 * leaves the model as it was. Deleting a type in use needs consent, and its attributes are
 * converted only on Ok.
 */
#include <deque>

#include "editors/logic/dictionary/DictListLogic.h"
#include "editors/logic/dictionary/DictionaryFixture.h"
#include "project/integrity/CheckIntegrity.h"

namespace zentaro::testing {
namespace {

using DictList = DictionaryFixture;

std::vector<std::string> RowNames(const DictListLogic& list, int sortColumn = 0) {
    std::vector<std::string> names;
    for (const DictRow& row : list.Rows(sortColumn)) {
        names.push_back(row.name);
    }
    return names;
}

// Returns the list's own copy, so a test can change it in place as an editor would. The reference
// is good only until that type is deleted. An unknown name throws, so a misspelt one fails the
// test at once.
TDict_item& Working(DictListLogic& list, const std::string& name) {
    for (const auto& type : list.WorkingTypes()) {
        if (type->NAME == name) {
            return *type;
        }
    }
    throw std::runtime_error("no working type " + name);
}

class CollectedLines : public IntegrityLog {
public:
    // The text is copied, since a string_view need not outlive the call.
    void Writeln(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

TEST_F(DictList, RowsShowTheSqlTypeSortedByTheChosenColumn) {
    money.DICTNAME = "b_money";
    DictListLogic list(p.model, false, 0);
    const std::vector<DictRow> rows = list.Rows(0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Code");
    EXPECT_EQ(rows[0].dataType, "VARCHAR(8)");
    EXPECT_EQ(rows[1].dataType, "DECIMAL(12,2)");
    // Both other columns put Money first: column 1 by the physical name "b_money" set above,
    // column 2 because DECIMAL sorts before VARCHAR.
    EXPECT_EQ(RowNames(list, 1), (std::vector<std::string>{"Money", "Code"}));
    EXPECT_EQ(RowNames(list, 2), (std::vector<std::string>{"Money", "Code"}));
    // Comparing by character code would put "Code" first. As equal keys they stay in the order of
    // the list, where the former Money stands before Code.
    Working(list, "Money").NAME = "code";  // as text: case aside, equal keys keep their order
    EXPECT_EQ(RowNames(list, 0), (std::vector<std::string>{"code", "Code"}));
}

// Every way of deleting that ends without OK leaves the model as it was, byte for byte.
TEST_F(DictList, DeletingAndCancellingLeavesTheModelUntouched) {
    struct Case {
        const char* type;
        std::deque<PromptAnswer> answers;  // to "in use", then to the discard question
        bool deleted;
    };
    const Case cases[] = {
        {"Code", {PromptAnswer::Yes}, true},                      // unused: only the discard question
        {"Money", {PromptAnswer::No}, false},                     // in use, No
        {"Money", {PromptAnswer::Yes, PromptAnswer::Yes}, true},  // in use, Yes, then Cancel
    };
    const std::string before = ModelXml();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Prompt().shown.clear();
        Prompt().answers = c.answers;
        // A new list per case starts again from the unchanged model, so a deletion in one case
        // does not reach the next.
        DictListLogic list(p.model, false, 0);
        EXPECT_EQ(list.Delete(Working(list, c.type)), c.deleted);
        EXPECT_EQ(list.Changed(), c.deleted);
        EXPECT_EQ(list.WorkingTypes().size(), c.deleted ? 1u : 2u);
        EXPECT_TRUE(list.MayClose());
        // Equal counts mean that each question took one answer. After No to the first question the
        // list is unchanged, so MayClose has nothing to ask and "Money" needs a single answer
        // there.
        EXPECT_EQ(Prompt().shown.size(), c.answers.size());
        EXPECT_EQ(ModelXml(), before);
        EXPECT_FALSE(p.model.IsModified());
    }
    // The prompt was cleared at the start of each case, so this is the first question of the last
    // one.
    EXPECT_EQ(Shown().front(),
              "Dictionary item Moneyis in use.\rShould attributes using this item\r"
              "be transformed into the default form ?\rThis change is irreversible !");
}

TEST_F(DictList, OkAfterDeletingATypeInUseConvertsItsAttributes) {
    Prompt().answers = {PromptAnswer::Yes};
    DictListLogic list(p.model, false, 0);
    // The conversion takes the type as the list holds it.
    Working(list, "Money").LENGTH = 14;
    // The single queued answer goes to the question about use. After Ok, MayClose asks nothing
    // more.
    ASSERT_TRUE(list.Delete(Working(list, "Money")));
    EXPECT_EQ(balance.DICTTYPEID, money.ID);  // nothing before OK
    ASSERT_TRUE(list.Ok());
    EXPECT_TRUE(list.Accepted());
    EXPECT_TRUE(list.MayClose());
    // The link to the dictionary type is gone and the attribute carries the type's data itself:
    // length 14 from the changed copy, not the 12 the model held, with the 2 decimals unchanged.
    EXPECT_EQ(balance.DICTTYPEID, 0);
    EXPECT_EQ(balance.DATATYPEID, kNumberType);
    EXPECT_EQ(balance.LENGTH, 14);
    EXPECT_EQ(balance.DECIMAL, 2);
    ASSERT_EQ(p.model.DictTypes.Count(), 1);
    EXPECT_EQ(p.model.DictTypes.GetItem(0)->NAME, "Code");
    EXPECT_TRUE(p.model.IsModified());
}

TEST_F(DictList, OkKeepsIdsSoAttributesStillResolveTheirTypes) {
    // Id and GUID are noted first and the type is looked up again after Ok, so the test does not
    // count on the model keeping the same object.
    const int32_t moneyId = money.ID;
    const Guid moneyGuid = money.GUID;
    DictListLogic list(p.model, false, 0);
    Working(list, "Money").NAME = "Amount";
    ASSERT_TRUE(list.Ok());
    const TDict_item* amount = p.model.DictTypes.FindById(moneyId);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->NAME, "Amount");
    EXPECT_EQ(amount->GUID, moneyGuid);
    // The attribute holds only the id of its type, so the sizes can appear here only if that id
    // still leads to the renamed type.
    EXPECT_EQ(p.model.FormatAttributeType(balance), "Number(12,2)");
    CollectedLines integrity;
    CheckIntegrity(p.model, integrity);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(integrity.lines.empty()) << integrity.lines.front();
}

// Names are compared trimmed and with case aside. The first two cases clash by name; the third has
// a free name and is refused for its physical name alone. Both parts must be free for Ok to pass.
TEST_F(DictList, DuplicateNamesAreRefused) {
    struct Case {
        const char* name;
        const char* physicalName;
        bool refused;
    };
    const Case cases[] = {
        {" money ", "other", true},
        {"MONEY", "other", true},
        {"Other", "  MONEY", true},
        {"Other", "other", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prompt().shown.clear();
        DictListLogic list(p.model, false, 0);
        TDict_item& changed = Working(list, "Code");
        changed.NAME = c.name;
        changed.DICTNAME = c.physicalName;
        EXPECT_EQ(list.Ok(), !c.refused);
        EXPECT_EQ(Shown(), c.refused ? std::vector<std::string>{"Dictionary contains duplicate names."}
                                     : std::vector<std::string>{});
    }
}

TEST_F(DictList, ATypeOfAnotherDatabaseIsHiddenButKept) {
    // 99 is a data type that the model's database does not have, which keeps the row out of the
    // list. Saving and Ok must still carry the type along, or editing the dictionary would lose
    // it.
    TDict_item& foreign = p.build.DictType("Foreign", 99);
    DictListLogic list(p.model, false, 0);
    EXPECT_EQ(RowNames(list), (std::vector<std::string>{"Code", "Money"}));
    ASSERT_TRUE(list.SaveToFile(folder / "all.dd2"));
    EXPECT_NE(ReadFile(folder / "all.dd2").find("<NAME>Foreign</NAME>"), std::string::npos);
    const int32_t foreignId = foreign.ID;
    ASSERT_TRUE(list.Ok());
    ASSERT_NE(p.model.DictTypes.FindById(foreignId), nullptr);
    EXPECT_EQ(p.model.DictTypes.FindById(foreignId)->DATATYPEID, 99);
}

TEST_F(DictList, AnAddedTypeJoinsTheModelOnlyOnOk) {
    DictListLogic list(p.model, false, 0);
    std::unique_ptr<TDict_item> added = list.NewType();
    added->NAME = "Flag";
    added->DICTNAME = "flag";
    added->DATATYPEID = kIntegerType;
    // Noted before the move, because added is null once the list has taken ownership.
    const int32_t id = added->ID;
    list.AddItem(std::move(added));
    EXPECT_EQ(p.model.DictTypes.FindById(id), nullptr);
    ASSERT_TRUE(list.Ok());
    EXPECT_EQ(p.model.DictTypes.FindById(id)->NAME, "Flag");
}

}  // namespace
}  // namespace zentaro::testing
