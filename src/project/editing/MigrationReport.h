#pragma once

#include <string>

namespace zentaro {

class TProjekt;

// Collects what key migration has to tell the user while editing operations run, nested or not,
// and shows it in one error box when the outermost of them ends: a half-done pass never stops
// to ask, and the user hears about a damaged model once.
class MigrationReport {
public:
    explicit MigrationReport(TProjekt& model);
    ~MigrationReport();
    MigrationReport(const MigrationReport&) = delete;
    MigrationReport& operator=(const MigrationReport&) = delete;

    // Valid while an operation of the model runs (a MigrationReport of it exists).
    static void Add(TProjekt& model, std::string message);

private:
    TProjekt& model_;
};

}  // namespace zentaro
