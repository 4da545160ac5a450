#pragma once

#include <cstdint>
#include <string>

#include "support/project/OrderModel.h"

// A model as a user designs it on a shipped definition, in capitals and accented letters that the
// database folds or keeps as written, every constraint named by the model:
//   Zákazník (key Id named by the model's rule "pk_%tablename%"; Email NOT NULL with the alternate key "AK Email";
//   Jméno), Objednávka (key Číslo; Stav varchar(20) defaulting to 'nová'; Cena numeric(10,2) with the check CK_Cena
//   "%colname% >= 0"; Množství of the dictionary type Kladné_množství (integer, default 1,
//   "%value% > 0", a domain where the database has domains, else Množství holds them itself);
//   an index IX_Stav on Stav and Množství with a comment; where the database has domains, Sleva of the dictionary
//   type Kladná_cena (numeric(10,2), "%value% >= 0"); on PostgreSQL Platba of the enum type platba_t
//   (a text object) as its user type over the integer type the attribute's editor gave it;
//   child of Zákazník through FK_Objednávka_Zákazník),
//   the view labelled "Přehled objednávek" whose text makes Přehled_objednávek of Číslo, the customer's
//   Email and the computed s_dph (Cena * 1.21), the function labelled "Počet objednávek" (počet_objednávek,
//   the number of a customer's orders) where the database has functions and the procedure labelled
//   "Zlevni objednávky" (zlevni_objednávky, lowers a customer's prices by 0.9) where it has procedures, each
//   written as the database gives its text back; a procedure and (where the database has functions) a
//   function switched off, whose texts are no SQL; on SQLite, which has none, a procedure.
// Names are Windows-1250, as the model holds them.
namespace zentaro::testing {

struct DesignedShopNames {
    std::string customer;        // Zákazník
    std::string order;           // Objednávka
    std::string price;           // Cena
    std::string viewLabel;       // Přehled objednávek
    std::string viewName;        // as the view's text makes it
    std::string functionLabel;   // Počet objednávek
    std::string functionName;    // as its text makes it
    std::string procedureLabel;  // Zlevni objednávky
    std::string procedureName;
};

const DesignedShopNames& TheDesignedShopNames(int32_t databaseId);

void BuildDesignedShopModel(ShippedProject& p);

}  // namespace zentaro::testing
