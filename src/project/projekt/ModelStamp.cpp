/*
 * Gathers the change count and eight list revisions into one value, so that a reader can compare
 * two stamps instead of walking the lists.
 */
#include "project/projekt/ModelStamp.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

ModelStamp ModelStamp::Of(const TProjekt& model) {
    return {model.ChangeCount(),
            {model.Entities.Revision(), model.Attributes.Revision(), model.Relations.Revision(),
             model.Indexes.Revision(), model.IndexItems.Revision(), model.DictTypes.Revision(),
             model.AlterKeys.Revision(), model.AlterKeyItems.Revision()}};
}

}  // namespace zentaro
