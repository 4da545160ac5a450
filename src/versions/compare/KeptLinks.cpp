/*
 * Refreshes a model's links only when needed, stamping it after the refresh so that the refresh's
 * own changes count.
 */
#include "versions/compare/KeptLinks.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

void KeptLinks::Refresh(TProjekt& model) {
    if (model_.Get() == &model && stamp_ == ModelStamp::Of(model)) {
        return;
    }
    model.RefreshLinks();
    model_ = model.GetDispatch();
    stamp_ = ModelStamp::Of(model);
}

}  // namespace zentaro
