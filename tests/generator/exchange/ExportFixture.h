#pragma once

#include <gtest/gtest.h>

#include <string>

#include "project/definitions/DefinitionStore.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {

// A second database beside the test one; templates and editors at every level, a few ticked.
class ExportFixture : public ::testing::Test {
protected:
    ExportFixture() {
        p.global.AddDefinition(200, "Other SQL");
        TCustom_Typ_Sady& user = p.global.Customisation(kTestDatabaseId);
        TTemplate& system = Add(p.global.definitions.TypeSets.SystemTemplates, TTemplate::kSystem, "sysReport");
        Add(p.definition.Templates, TTemplate::kDatabase, "createdatabase").Selected = true;
        Add(p.global.definitions.CustomTypeSets.SystemTemplates, TTemplate::kUserSystem, "userReport", "Main();");
        Add(user.Templates, TTemplate::kUserDatabase, "userCreate", "create table x;");
        Add(user.Templates, TTemplate::kUserDatabase, "notTicked").Selected = false;
        Add(p.global.Customisation(200).Templates, TTemplate::kUserDatabase, "otherCreate");
        Add(p.model.ModelTemplates, TTemplate::kModel, "modelReport");
        Add(p.model.ModelTemplates, TTemplate::kEntity, "entityTemplate");
        AddEditor(p.model.UserEditors, "modelField");
        AddEditor(user.UserEdits, "userField");
        AddEditor(p.definition.UserEdits, "systemField");
        AddEditor(p.global.Customisation(200).UserEdits, "otherField").Selected = false;
        system.Selected = true;
    }

    TTemplate& Add(TTemplateList& list, uint8_t level, const std::string& name, const std::string& text = {}) {
        TTemplate& t = *list.AddNew();
        Fix(t);
        t.NAME = name;
        t.LEVEL = level;
        t.CREATED = 46000.25;
        t.MODIFIED = 46001.5;
        t.VALUE = SplitLines(text);
        t.Selected = true;
        return t;
    }
    TUserEdit& AddEditor(TList_UserEdit& list, const std::string& name) {
        TUserEdit& e = *list.AddNew();
        Fix(e);
        e.NAME = name;
        e.CAPTION = name + " caption";
        e.Selected = true;
        return e;
    }
    // The files compare byte for byte: GUIDs in the order made.
    void Fix(TBase& object) { object.GUID = Guid{++made, 0, 0, {}}; }
    void Untick() {
        for (TTemplateList* list :
             {&p.global.definitions.TypeSets.SystemTemplates, &p.definition.Templates,
              &p.global.definitions.CustomTypeSets.SystemTemplates, &p.global.Customisation(kTestDatabaseId).Templates,
              &p.global.Customisation(200).Templates, &p.model.ModelTemplates}) {
            for (int i = 0; i < list->Count(); ++i) {
                list->GetItem(i)->Selected = false;
            }
        }
        for (TList_UserEdit* list : {&p.model.UserEditors, &p.global.Customisation(kTestDatabaseId).UserEdits,
                                     &p.definition.UserEdits, &p.global.Customisation(200).UserEdits}) {
            for (int i = 0; i < list->Count(); ++i) {
                list->GetItem(i)->Selected = false;
            }
        }
    }

    TestProject p;
    uint32_t made = 0;
};

}  // namespace zentaro::testing
