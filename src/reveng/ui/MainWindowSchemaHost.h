#pragma once

#include "reveng/schema/SchemaRun.h"

namespace zentaro {

class Tf_mdimain;

// The reverse engineering's models open in the main window: a diagram window of their own, added
// to the frame and made active (so the model becomes the current one), laid out on the grid when
// asked; the schema dump is saved where the user says.
class MainWindowSchemaHost final : public SchemaRunHost {
public:
    explicit MainWindowSchemaHost(Tf_mdimain& main) : main_(main) {}

    bool OpenModelWindow(std::unique_ptr<TProjekt>& model, bool autoLayout) override;
    std::optional<std::filesystem::path> ChooseDumpFile() override;
    void SpreadOverlappingEntities(TProjekt& model) override;

private:
    Tf_mdimain& main_;
};

}  // namespace zentaro
