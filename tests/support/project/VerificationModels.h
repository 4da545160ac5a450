#pragma once

#include "project/projekt/TProjekt.h"
#include "support/project/FakeGlobal.h"
#include "support/project/ModelBuilder.h"

// Models for the model check by script, on the shipped definitions (the Firebird 3.0 / 4.0 target,
// whose names may have 31 characters): a clean one, one with faults of the built-in check and of
// the shipped verification template, and one with a data-flow diagram.
namespace zentaro::testing {

inline constexpr int32_t kVerificationDatabaseId = 520;

// A new model on the shipped definitions' program object.
struct VerificationProject {
    VerificationProject();

    FakeGlobal global;
    TProjekt model{global};
};

// Each builder sets the model's target to the database above (its program object must hold the
// shipped definitions) and fills it.
// Customers and their orders: keys, a foreign key, an index, an alternate key, a used dictionary type.
void BuildCleanModel(TProjekt& model);
// The clean model with an empty entity, a nullable key, an entity without a key, an attribute
// without a type, a name over the limit and an unused dictionary type.
void BuildFaultyModel(TProjekt& model);
// The clean model with processes, data stores and flows, some of them faulty.
void BuildDfdModel(TProjekt& model);

}  // namespace zentaro::testing
