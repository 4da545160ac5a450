#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reveng/schema/TSchema.h"
#include "support/DispatchCalls.h"
#include "support/project/FakeGlobal.h"

namespace zentaro::testing {

// A schema on a fake program object, with its log collected.
struct SchemaFixture {
    SchemaFixture() {
        schema.OnLog = [this](TSchema& sender, const std::string& text) {
            EXPECT_EQ(&sender, &schema);
            log.push_back(text);
        };
    }

    // The record the script member (an Add member) answers.
    TReTable& Add(const std::string& addMember, const std::vector<Variant>& args = {}) {
        const DispResult r = CallMethod(schema, addMember, args);
        EXPECT_TRUE(r.Succeeded()) << addMember << ": " << r.excepInfo.description;
        EXPECT_EQ(r.value.Type(), VariantType::Dispatch) << addMember;
        TReTable* record = dynamic_cast<TReTable*>(r.value.AsDispatch().Get());
        if (record == nullptr) {
            throw std::runtime_error(addMember + " answered no record");
        }
        return *record;
    }

    FakeGlobal global;
    TSchema schema{global};
    std::vector<std::string> log;
};

// The Add members, one per list.
inline const std::vector<std::string> kAddMembers = {"AddDictType",
                                                     "AddTable",
                                                     "AddColumn",
                                                     "AddPrimaryKey",
                                                     "AddForeignKey",
                                                     "AddUniqueConstraint",
                                                     "AddIndex",
                                                     "AddColumnCheckConstraint",
                                                     "AddCheckConstraint",
                                                     "AddProcedure",
                                                     "AddView",
                                                     "AddTrigger",
                                                     "AddTextObject",
                                                     "AddUser",
                                                     "AddRole",
                                                     "AddRoleToUser",
                                                     "AddUserPermission",
                                                     "AddRolePermission"};

}  // namespace zentaro::testing
