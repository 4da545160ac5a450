#pragma once

#include <vector>

#include "model/common/SqlTextParts.h"

namespace zentaro {

class TTrigger;

// The views in an order a script can make them in: each after the views its text names (by the
// names their texts make, read with the lexicon), else as given. Of views that name each other in
// a ring, which no order can make, each still comes after the others it names but one.
std::vector<TTrigger*> ViewsInMakingOrder(const std::vector<TTrigger*>& views, const SqlLexicon& lexicon);

}  // namespace zentaro
