#pragma once

#include <string>
#include <string_view>

#include "project/verify/TVerify.h"
#include "project/verify/VerifyModel.h"
#include "support/project/ModelBuilder.h"

// A model on the test database with a verification bound to it: the ERD rules and warnings on,
// the rest off, as each test then sets.
namespace zentaro::testing {

struct CheckedModel : TestProject {
    CheckedModel() {
        verify.Model = &model;
        verify.ErdChecks = true;
        verify.ShowWarnings = true;
    }

    // An entity that passes every rule: one NOT NULL key "<name>Id".
    TEntita& Table(std::string_view name) {
        TEntita& entity = build.Entity(name);
        build.Key(entity, std::string(name) + "Id").NOTNULL = true;
        return entity;
    }
    TAtribut& KeyOf(const TEntita& entity) { return *model.Attributes.FindByName(entity.NAME + "Id"); }

    // The check with the process numbers cached as the diagram window has them; the lines written.
    StringList Run() {
        model.UpdateSubmodelItems();
        VerifyModel(model, verify);
        return verify.Lines;
    }

    TVerify verify;
};

}  // namespace zentaro::testing
