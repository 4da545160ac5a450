/*
 * Takes a snapshot of the model's change count and eight list revisions; two snapshots are equal
 * only if every value matches, position by position.
 */
#include "shell/logic/explorer/ExplorerStamp.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

ExplorerStamp ExplorerStamp::Of(const TProjekt& model) {
    return {model.ChangeCount(),
            {model.Entities.Revision(), model.Attributes.Revision(), model.Relations.Revision(),
             model.Indexes.Revision(), model.IndexItems.Revision(), model.DictTypes.Revision(),
             model.AlterKeys.Revision(), model.AlterKeyItems.Revision()}};
}

}  // namespace zentaro
