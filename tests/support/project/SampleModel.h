#pragma once

#include <cstdint>

#include "project/projekt/TProjekt.h"

// The sample model shipped as data/samples/sample.dm2: a small shop on the shipped PostgreSQL
// definition. Customers place orders of order lines, each naming a product; keys migrate through
// the model's own editing operations. The main model holds a note and the title block, the
// submodel "Orders" shows the orders and their lines. A data-flow diagram of two levels shows how
// orders are taken and shipped; "Take orders" is decomposed.
namespace zentaro::testing {

inline constexpr int32_t kSampleDatabaseId = 500;  // PostgreSQL

// Fills a new model whose database is the shipped PostgreSQL definition.
void BuildSampleModel(TProjekt& model);

}  // namespace zentaro::testing
