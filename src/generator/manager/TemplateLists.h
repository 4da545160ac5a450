#pragma once

#include <string>

#include "model/common/Guid.h"

namespace zentaro {

class DefinitionStore;
class TProjekt;
class TTemplate;
class TTemplateList;

// The six template levels the templates editor reaches for one model: the built-in and the
// user's system templates, the built-in definition of the model's database and the user's
// customisation of it, and the model's own list, which holds both model (4) and entity (5)
// templates.
class TemplateLists {
public:
    TemplateLists(DefinitionStore& definitions, TProjekt& model) : definitions_(definitions), model_(model) {}

    // The list of that level; nullptr when the model's database has no definition or no
    // customisation, or for a level outside 0..5.
    TTemplateList* ForLevel(int level) const;

    // The name of the package of that GUID, the user's packages first; empty for the null GUID,
    // "error" when no package has it.
    std::string PackageName(const Guid& guid) const;

    DefinitionStore& Definitions() const { return definitions_; }
    TProjekt& Model() const { return model_; }

private:
    DefinitionStore& definitions_;
    TProjekt& model_;
};

}  // namespace zentaro
