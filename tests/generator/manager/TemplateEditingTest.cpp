/*
 * Drives TemplateManager the way its window would: a node is selected, then a template is added,
 * edited, copied, moved or deleted. FieldChanged, Add and CopyFrom leave an edit pending; Store
 * writes the given fields into the template and Revert drops the edit. While an edit is pending,
 * another node can be selected only if quick edit stores it first. Changes to the user's or
 * built-in definitions are reported by UserDefinitionsChanged and those to the model by its own
 * modified flag, and built-in templates can be changed only in expert mode.
 */
#include <gtest/gtest.h>

#include "generator/manager/ConsoleLines.h"
#include "generator/manager/TemplateManagerFixture.h"

namespace zentaro::testing {
namespace {

// Adds the step that many tests share: changing fields as the controls would, without storing
// them.
class TemplateEditingTest : public TemplateManagerFixture {
protected:
    // The fields of the selection with one change made through the controls.
    TemplateFields EditSelected(const std::function<void(TemplateFields&)>& change) {
        // The change is made on a copy, so the template keeps its values until the caller passes
        // the result to Store. A template must be selected, as the pointer is dereferenced.
        TemplateFields fields = Manager().FieldsOf(*Manager().SelectedTemplate());
        change(fields);
        Manager().FieldChanged();
        return fields;
    }
};

TEST_F(TemplateEditingTest, AddOnAGroupOrAnEntityNodeMakesAPendingTemplateThatCancelRemoves) {
    // The node that is selected for Add, and the level, category and owner the new template must
    // take from it.
    struct Case {
        TemplateNode* parent;
        int level;
        int category;
        int32_t idParent;
    };
    TemplateTree& tree = Manager().Tree();
    // The two groups give templates without an owner, IDPARENT 0; the node of Customer passes on
    // the entity's ID.
    for (const Case& c :
         {Case{tree.Group(TTemplate::kUserDatabase, 4), 3, 4, 0}, Case{tree.Group(TTemplate::kModel, 7), 4, 7, 0},
          Case{tree.EntityNode(6, customer->ID), 5, 6, customer->ID}}) {
        Select(c.parent);
        TemplateNode* added = Manager().Add();
        ASSERT_NE(added, nullptr);
        TTemplate& templ = *added->templ;
        EXPECT_EQ(added->parent, c.parent);
        EXPECT_EQ(Manager().Selected(), added);
        EXPECT_TRUE(Manager().Modified());
        EXPECT_EQ(templ.LEVEL, c.level);
        EXPECT_EQ(templ.CATEGORY, c.category);
        EXPECT_EQ(templ.IDPARENT, c.idParent);
        // The default name comes from the ID: a template with ID 12 is called Template12.
        EXPECT_EQ(templ.NAME, Format("Template%d", templ.ID));
        TTemplateList& list = *Manager().Lists().ForLevel(c.level);
        // Counted after Add, so removing the new template must give one less.
        const int count = list.Count();

        Manager().Revert();
        EXPECT_EQ(list.Count(), count - 1) << "level " << c.level;
        // Only the address of templ is compared; the template has left the list and must not be
        // read any more.
        EXPECT_TRUE(c.parent->children.empty() || c.parent->children.back()->templ != &templ);
        EXPECT_EQ(Manager().Selected(), c.parent);
        EXPECT_FALSE(Manager().Modified());
    }
}

TEST_F(TemplateEditingTest, AnAddedTemplateStoredWithOkStays) {
    Select(Manager().Tree().Group(TTemplate::kModel, 0));
    TTemplate& templ = *Manager().Add()->templ;
    TemplateFields fields = Manager().FieldsOf(templ);
    fields.name = "afterCreate";
    Manager().Store(fields);
    // Store ended the pending state, so this has nothing to undo. Without that the new template
    // would be removed, as in the test above.
    Manager().Revert();
    EXPECT_EQ(p.model.ModelTemplates.FindByName("afterCreate"), &templ);
    EXPECT_EQ(Manager().Selected()->text, "afterCreate");
}

TEST_F(TemplateEditingTest, BuiltInGroupsOfferAddOnlyToExperts) {
    Select(Manager().Tree().Group(TTemplate::kSystem, 0));
    EXPECT_EQ(Manager().Add(), nullptr);
    // At entity level a template is added on the node of one entity, as in the first test, and not
    // on this group.
    Select(Manager().Tree().Group(TTemplate::kEntity, 0));
    EXPECT_EQ(Manager().Add(), nullptr);
    p.global.expertsOnly = true;
    // A manager of its own, created after expert mode was switched on. Nothing is pending in it,
    // so Select needs no function that delivers fields.
    TemplateManager expert(p.global, p.model, {});
    ASSERT_TRUE(expert.Select(expert.Tree().Group(TTemplate::kSystem, 0), {}));
    ASSERT_NE(expert.Add(), nullptr);
    EXPECT_TRUE(expert.UserDefinitionsChanged());
}

TEST_F(TemplateEditingTest, DeleteAsksAndRemovesFromTheTemplatesOwnList) {
    struct Case {
        const char* name;
        bool userFlag;
    };
    // The order matters: the changed flag stays set once a user template is deleted, so the
    // model's template, which must leave it false, has to come first.
    for (const Case& c : {Case{"entityTemplate", false}, Case{"userSysTemplate", true}, Case{"userDbTemplate", true}}) {
        TemplateNode& node = NodeOf(c.name);
        // Parent and list are fetched before the deletion, because the node cannot be asked for
        // them afterwards.
        TemplateNode* parent = node.parent;
        TTemplateList& list = *Manager().Lists().ForLevel(node.level);
        Select(&node);
        p.global.prompt.answers = {PromptAnswer::No};
        // With No the template stays, which the second Delete proves by succeeding.
        EXPECT_FALSE(Manager().Delete(p.global.prompt));
        p.global.prompt.answers = {PromptAnswer::Yes};
        ASSERT_TRUE(Manager().Delete(p.global.prompt));
        EXPECT_EQ(list.FindByName(c.name), nullptr);
        EXPECT_EQ(Manager().Selected(), parent);
        EXPECT_EQ(p.global.prompt.shown.back().text, Format("Are you sure you want to delete template %s ?", c.name));
        EXPECT_EQ(Manager().UserDefinitionsChanged(), c.userFlag) << c.name;
    }
    // Set by deleting entityTemplate, which belongs to the model.
    EXPECT_TRUE(p.model.IsModified());
}

TEST_F(TemplateEditingTest, BuiltInTemplatesCannotBeDeletedWithoutExpertMode) {
    Select(&NodeOf("createdatabase"));
    EXPECT_FALSE(Manager().MenuForSelection().deleteEnabled);
    EXPECT_FALSE(Manager().Delete(p.global.prompt));
    // The refusal comes before the question, so the user is not asked about something that cannot
    // be done.
    EXPECT_TRUE(p.global.prompt.shown.empty());
    EXPECT_NE(p.model.TypeSet()->Templates.FindByName("createdatabase"), nullptr);
}

TEST_F(TemplateEditingTest, CopyToMakesTheTemplateInTheTargetLevelsGroup) {
    TTemplate& source = *NodeOf("userSysTemplate").templ;
    // Properties that have to arrive in the copy; the language code also shows up in the text of
    // its node.
    source.LANGUAGE = 1;
    source.LANGUAGEWIN = "deu";
    source.MAINSCRIPT = true;
    source.VALUE = {"function Main() {}"};
    Select(&NodeOf("userSysTemplate"));
    EXPECT_EQ(Manager().CopyTo(TTemplate::kSystem), nullptr);  // experts only
    TemplateNode* copy = Manager().CopyTo(TTemplate::kUserDatabase);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent, Manager().Tree().Group(TTemplate::kUserDatabase, 1));
    EXPECT_EQ(copy->text, "userSysTemplate ( German (Germany) )");
    EXPECT_EQ(Manager().Selected(), copy);
    const TTemplate& made = *copy->templ;
    EXPECT_EQ(made.LEVEL, TTemplate::kUserDatabase);
    EXPECT_EQ(made.VALUE, source.VALUE);
    EXPECT_TRUE(made.MAINSCRIPT);
    // The copy is appended at the end of the target level's list.
    EXPECT_EQ(p.model.CustomTypeSet()->Templates.GetItem(p.model.CustomTypeSet()->Templates.Count() - 1), &made);
    EXPECT_TRUE(Manager().UserDefinitionsChanged());
}

TEST_F(TemplateEditingTest, UpAndDownExchangeInTheTreeAndTheListAndStopAtTheEnds) {
    // Both go into the group of modelTemplate, which is then the first of three.
    AddTo(TTemplate::kModel, "second", 3);
    AddTo(TTemplate::kModel, "third", 3);
    TemplateNode& group = *Manager().Tree().Group(TTemplate::kModel, 3);
    Select(&NodeOf("modelTemplate"));
    // The first in its group has nothing above it to change places with.
    EXPECT_FALSE(Manager().MoveUp());
    ASSERT_TRUE(Manager().MoveDown());
    EXPECT_EQ(Texts(group), (std::vector<std::string>{"second", "modelTemplate", "third"}));
    // The two exchange places in the list and are not just shifted by one. Another model template
    // from outside this group lies between them, so the distance is 2; a shift past the next entry
    // would not give that.
    EXPECT_EQ(p.model.ModelTemplates.IndexOf(p.model.ModelTemplates.FindByName("modelTemplate")),
              p.model.ModelTemplates.IndexOf(p.model.ModelTemplates.FindByName("second")) + 2);
    ASSERT_TRUE(Manager().MoveDown());
    // It is now the last of the group.
    EXPECT_FALSE(Manager().MoveDown());
    EXPECT_EQ(Texts(group), (std::vector<std::string>{"second", "third", "modelTemplate"}));
    EXPECT_TRUE(p.model.IsModified());

    Select(&NodeOf("createdatabase"));
    AddTo(TTemplate::kDatabase, "other", 2);
    EXPECT_FALSE(Manager().MoveDown());  // built-in, not an expert
}

TEST_F(TemplateEditingTest, CheckDuplicityReportsEnabledNamesEqualButForCaseAndBlanks) {
    // Differs from modelTemplate only in case and outer blanks and lies in another category, so it
    // is the one pair to be reported.
    AddTo(TTemplate::kModel, " MODELtemplate ", 4);
    // Has the same name again, but disabled templates do not count.
    AddTo(TTemplate::kModel, "modeltemplate", 3).ENABLED = false;
    AddTo(TTemplate::kUserSystem, "userSysTemplate", 0).LANGUAGEWIN = "deu";  // another language
    AddTo(TTemplate::kUserSystem, "off", 0).ENABLED = false;
    // Of the two templates called off only this one is enabled, which makes no pair.
    AddTo(TTemplate::kUserSystem, "off", 0);
    AddTo(TTemplate::kEntity, "entityTemplate", 5).IDPARENT = customer->ID + 1;  // another entity
    ConsoleLines log;
    EXPECT_TRUE(Manager().CheckDuplicity(log));
    // A list gets its heading even when nothing is found in it. The message gives the name in the
    // spelling of the first template, followed by the categories of both.
    EXPECT_EQ(log.Lines(), (StringList{"** Duplicity check in Model templates **",
                                       "Duplicate template names modelTemplate HTML reports RTF reports",
                                       "** Duplicity check in User-defined database templates **",
                                       "** Duplicity check in User-defined system templates **"}));
}

TEST_F(TemplateEditingTest, StoreWritesTheFieldsAndAChangedCategoryMovesTheNode) {
    Select(&NodeOf("entityTemplate"));
    const TemplateFields fields = EditSelected([](TemplateFields& f) {
        f.name = "renamed";
        f.category = 8;
        f.language = 1;
        f.languageCode = "enu";
        f.source = {"line"};
        f.position = {3, 4, 1};
    });
    // OK becomes available through the pending edit.
    EXPECT_TRUE(Manager().Commands(1).ok);
    Manager().Store(fields);
    TTemplate& templ = *Manager().SelectedTemplate();
    EXPECT_EQ(templ.NAME, "renamed");
    EXPECT_EQ(templ.CATEGORY, 8);
    EXPECT_EQ(templ.VALUE, StringList{"line"});
    EXPECT_EQ(templ.EditorPosition, (std::array<int32_t, 3>{3, 4, 1}));
    EXPECT_EQ(templ.MODIFIED, 45000.0);
    // The text of the node is the name plus the language, built again by Store.
    EXPECT_EQ(Manager().Selected()->text, "renamed ( English (United States) )");
    // With the new category the node moves below Customer's node in category 8; the owner stays
    // the same.
    EXPECT_EQ(Manager().Selected()->parent, Manager().Tree().EntityNode(8, customer->ID));
    EXPECT_FALSE(Manager().Modified());

    Select(&NodeOf("userDbTemplate"));
    // The fields are changed first, as the argument of Store, and then written.
    Manager().Store(EditSelected([](TemplateFields& f) { f.category = 0; }));
    EXPECT_EQ(Manager().Selected()->parent, Manager().Tree().Group(TTemplate::kUserDatabase, 0));
    EXPECT_TRUE(Manager().UserDefinitionsChanged());
}

TEST_F(TemplateEditingTest, BuiltInTemplatesKeepTheirPropertiesWithoutExpertMode) {
    Select(&NodeOf("createdatabase"));
    EXPECT_FALSE(Manager().Editable());
    // Has no effect on a template that is not editable, so no edit becomes pending.
    Manager().FieldChanged();
    EXPECT_FALSE(Manager().Modified());
    TemplateFields fields = Manager().FieldsOf(*Manager().SelectedTemplate());
    fields.name = "other";
    // Even fields handed directly to Store are ignored here, not just changes made through the
    // controls.
    Manager().Store(fields);
    EXPECT_EQ(Manager().SelectedTemplate()->NAME, "createdatabase");
}

TEST_F(TemplateEditingTest, APendingEditHoldsTheSelectionUnlessQuickEditStoresIt) {
    Select(&NodeOf("modelTemplate"));
    TemplateFields typed = EditSelected([](TemplateFields& f) { f.source = {"typed"}; });
    TemplateNode& other = NodeOf("userSysTemplate");
    // The function delivers what is in the controls. Without quick edit the selection is refused
    // with a beep.
    EXPECT_FALSE(Manager().Select(&other, [&] { return typed; }));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Manager().Selected(), &NodeOf("modelTemplate"));
    EXPECT_FALSE(Manager().MayCollapse());
    // Besides the selection, collapsing the tree and the context menu are blocked as well.
    EXPECT_EQ(Manager().MenuForSelection().kind, TemplateTreeMenu::Kind::None);

    Manager().quickEdit = true;
    // The same edit is still pending; now it is stored from the function's fields before the
    // selection moves on, and no further beep follows.
    EXPECT_TRUE(Manager().Select(&other, [&] { return typed; }));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(p.model.ModelTemplates.FindByName("modelTemplate")->VALUE, StringList{"typed"});
    EXPECT_FALSE(Manager().Modified());
}

TEST_F(TemplateEditingTest, FieldChangesWhileLoadingAreNoEdits) {
    Select(&NodeOf("modelTemplate"));
    {
        // Acts for as long as it lives: field changes are ignored until the end of this block and
        // count again after it.
        TemplateManager::Loading loading(Manager());
        Manager().FieldChanged();
    }
    EXPECT_FALSE(Manager().Modified());
    Manager().FieldChanged();
    EXPECT_TRUE(Manager().Modified());
}

TEST_F(TemplateEditingTest, CopyTemplateRenamesOnlyWithOk) {
    TTemplate& chosen = *NodeOf("userDbTemplate").templ;
    TTemplate& templ = *NodeOf("modelTemplate").templ;
    templ.VALUE = {"old"};
    chosen.VALUE = {"copied"};
    Select(&NodeOf("modelTemplate"));
    // Returns the fields as they would look after the copy and marks the edit as pending. The
    // template itself is not written.
    TemplateFields fields = Manager().CopyFrom(chosen, Manager().FieldsOf(templ));
    EXPECT_EQ(fields.name, "userDbTemplate");
    EXPECT_EQ(fields.source, StringList{"copied"});
    EXPECT_TRUE(Manager().Modified());
    EXPECT_EQ(templ.NAME, "modelTemplate");
    // Drops the copied fields; the template still has its old name and source.
    Manager().Revert();
    EXPECT_EQ(templ.NAME, "modelTemplate");
    EXPECT_EQ(templ.VALUE, StringList{"old"});

    // Now the name is taken over together with the source, since Store writes the fields returned
    // by CopyFrom.
    Manager().Store(Manager().CopyFrom(chosen, Manager().FieldsOf(templ)));
    EXPECT_EQ(templ.NAME, "userDbTemplate");
    EXPECT_EQ(Manager().Selected()->text, "userDbTemplate");
}

TEST_F(TemplateEditingTest, CommandsFollowThePendingEditAndTheTemplate) {
    TTemplate& templ = *NodeOf("modelTemplate").templ;
    Select(&NodeOf("modelTemplate"));
    EXPECT_FALSE(Manager().Commands(0).execute);  // internal
    EXPECT_FALSE(Manager().Commands(0).check);
    // Set directly on the template and not through the controls, so no edit is pending yet.
    templ.LANGUAGE = 1;
    // A script may be checked as soon as it has a script language, but running it also needs
    // MAINSCRIPT.
    EXPECT_FALSE(Manager().Commands(1).execute);  // not executable
    EXPECT_TRUE(Manager().Commands(1).check);
    templ.MAINSCRIPT = true;
    EXPECT_TRUE(Manager().Commands(1).execute);
    EXPECT_TRUE(Manager().Commands(1).generate);
    Manager().FieldChanged();
    // An edit turns the commands round: executing and generating wait until it is stored or
    // dropped, and OK is offered.
    const TemplateCommands pending = Manager().Commands(1);
    EXPECT_FALSE(pending.execute);
    EXPECT_FALSE(pending.generate);
    EXPECT_TRUE(pending.ok);
}

}  // namespace
}  // namespace zentaro::testing
