#pragma once

#include <cstdint>
#include <string>

#include "support/project/OrderModel.h"

// A model on a shipped definition named in the letters of its users' code page, as in Czech:
//   Zákazník (key id, name, Příjmení; in its "Others" an index named after the table through the
//   placeholder, ix_%tablename%_name, where the database takes the accented name bare),
//   Objednávka (key číslo, Částka with a check and an index, child of Zákazník) and
//   "Položky objednávky" (identifying child of Objednávka; a blank in its name, so always delimited).
// Keys are migrated by the model's own key migration.
// Names are Windows-1250, as the model holds them.
namespace zentaro::testing {

struct AccentedNames {
    std::string customer;  // Zákazník
    std::string surname;   // Příjmení
    std::string order;     // Objednávka
    std::string number;    // číslo
    std::string amount;    // Částka
    std::string items;     // Položky objednávky
    std::string quantity;  // množství
    std::string amountIndex;
};

const AccentedNames& TheAccentedNames();

// The "Others" line of Zákazník: an index named after the table.
inline constexpr const char* kAccentedOthers = "CREATE INDEX ix_%tablename%_name ON %tablename% (name);";

// withOthers: Zákazník has the "Others" line (not where accented names need delimiters, as on
// Firebird: there a placeholder inside a name cannot be written).
void BuildAccentedModel(ShippedProject& p, bool withOthers);

}  // namespace zentaro::testing
