#pragma once

#include <string>
#include <string_view>

namespace zentaro {

struct GenerationContext;

// Which object of the generation's current ones a name belongs to, for messages: "column
// customer.name", "index ix_a of table t", "role r" ...; the current table ("an object of table t")
// when none of them has that name, empty text without a current table.
std::string NameOwner(const GenerationContext& context, std::string_view name);

}  // namespace zentaro
