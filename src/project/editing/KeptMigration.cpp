/*
 * Stores a migration pass in the model along with a stamp of the model's state, and gives it back
 * only while a fresh stamp still equals the stored one. Keep replaces the stored pass, Take
 * empties the place, and an Unaffected object moves the stamp along with an edit.
 */
#include "project/editing/KeptMigration.h"

#include "project/editing/MigrationPass.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

KeptMigration::KeptMigration(std::unique_ptr<MigrationPass> pass, const TProjekt& model)
    : pass_(std::move(pass)), stamp_(ModelStamp::Of(model)) {}

// Defined here because destroying pass_ needs the complete MigrationPass, which the header only
// declares.
KeptMigration::~KeptMigration() = default;

std::unique_ptr<MigrationPass> KeptMigration::Take(TProjekt& model) {
    // Moving it out empties the model's place in either case, so a stale pass is destroyed on
    // return.
    std::shared_ptr<KeptMigration> kept = std::move(model.keptMigration_);
    if (kept == nullptr || kept->stamp_ != ModelStamp::Of(model)) {
        return nullptr;
    }
    return std::move(kept->pass_);
}

void KeptMigration::Keep(TProjekt& model, std::unique_ptr<MigrationPass> pass) {
    model.keptMigration_.reset();
    if (pass != nullptr && pass->CanBeKept()) {
        model.keptMigration_ = std::make_shared<KeptMigration>(std::move(pass), model);
    }
}

void KeptMigration::Drop(TProjekt& model) {
    model.keptMigration_.reset();
}

bool KeptMigration::Holds(const TProjekt& model) {
    return model.keptMigration_ != nullptr && model.keptMigration_->stamp_ == ModelStamp::Of(model);
}

KeptMigration::Unaffected::Unaffected(TProjekt& model) : model_(model), start_(ModelStamp::Of(model)) {}

// The change count alone is taken over: a list changed meanwhile still makes the pass stale.
KeptMigration::Unaffected::~Unaffected() {
    // A pass that was stale at the start, or was replaced by one with another stamp, is left
    // alone. With a count of 12 at the start and 15 now, a matching stamp takes over 15.
    if (model_.keptMigration_ != nullptr && model_.keptMigration_->stamp_ == start_) {
        model_.keptMigration_->stamp_.changeCount = model_.ChangeCount();
    }
}

}  // namespace zentaro
