#pragma once

#include <string>
#include <vector>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "support/DispatchCalls.h"
#include "support/VariantValues.h"
#include "support/project/FullModel.h"

// The model of every list, with at least one item in each list a model reaches (the target
// definition's and the global template lists included), and calls into it.
namespace zentaro::testing {

struct FullModelFixture {
    FullModelFixture() {
        BuildFullModel(p);
        p.global.Definitions().TypeSets.SystemTemplates.AddNew();
        p.global.Definitions().CustomTypeSets.SystemTemplates.AddNew();
        p.definition.Templates.AddNew();
        p.definition.TextObjectTypes.AddNew();
        p.global.Customisation(kTestDatabaseId).Templates.AddNew();
        p.model.SetModified(false);
    }
    TestProject p;
};

// The object a call answered; nullptr for an empty reference or no object at all.
inline const TZNAO* ObjectOf(const DispResult& result) {
    EXPECT_TRUE(result.Succeeded()) << result.excepInfo.description;
    return result.value.Type() == VariantType::Dispatch ? result.value.AsDispatch().Get() : nullptr;
}

// A call by dispatch id, as a client bound to the interface makes it.
inline DispResult CallId(TZNAO& object, DispId id, uint16_t flags, const std::vector<Variant>& args = {},
                         bool resultWanted = true) {
    return object.Invoke(id, flags, args, resultWanted);
}

inline void ExpectIndexError(const DispResult& result, int32_t index, int32_t count, const std::string& member) {
    ExpectScriptError(result, Format("Index %d out of range %d..%d", index, 0, count - 1), cp1250::UpperAscii(member));
}

}  // namespace zentaro::testing
