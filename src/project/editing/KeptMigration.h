#pragma once

#include <memory>

#include "project/projekt/ModelStamp.h"

namespace zentaro {

class MigrationPass;
class TProjekt;

// A migration pass kept from one added relationship to the next: its lookups and the model's
// transient links are brought in step with each addition instead of being made again for the
// whole model. It serves only while the model is as the last addition left it; any other change
// (a revision of a list the pass reads, the model's change count) makes it stale.
class KeptMigration {
public:
    // The pass kept for the model as it stands, taken out of the model; nullptr when there is
    // none or it is stale.
    static std::unique_ptr<MigrationPass> Take(TProjekt& model);
    // Keeps the pass for the model as it stands now, when the pass can be kept.
    static void Keep(TProjekt& model, std::unique_ptr<MigrationPass> pass);
    static void Drop(TProjekt& model);
    // Whether a pass is kept for the model as it stands.
    static bool Holds(const TProjekt& model);

    // An edit that changes nothing key migration reads (shapes moved, a line's points placed):
    // a pass kept when it starts stays kept when only the model's change count moved meanwhile.
    class Unaffected {
    public:
        explicit Unaffected(TProjekt& model);
        ~Unaffected();
        Unaffected(const Unaffected&) = delete;
        Unaffected& operator=(const Unaffected&) = delete;

    private:
        TProjekt& model_;
        ModelStamp start_;
    };

    KeptMigration(std::unique_ptr<MigrationPass> pass, const TProjekt& model);
    ~KeptMigration();
    KeptMigration(const KeptMigration&) = delete;
    KeptMigration& operator=(const KeptMigration&) = delete;

private:
    std::unique_ptr<MigrationPass> pass_;
    ModelStamp stamp_;
};

}  // namespace zentaro
