#pragma once

#include <memory>
#include <vector>

#include "project/projekt/TProjekt.h"
#include "reveng/schema/SchemaRun.h"

namespace zentaro::testing {

// A window host that keeps the models it is given, in place of their windows.
class KeepingRunHost : public SchemaRunHost {
public:
    bool OpenModelWindow(std::unique_ptr<TProjekt>& model, bool /*autoLayout*/) override {
        if (refuse) {
            return false;
        }
        models.push_back(std::move(model));
        return true;
    }
    std::optional<std::filesystem::path> ChooseDumpFile() override { return std::nullopt; }

    bool refuse = false;
    std::vector<std::unique_ptr<TProjekt>> models;
};

}  // namespace zentaro::testing
