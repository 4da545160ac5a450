#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "project/projekt/TProjekt.h"
#include "support/project/ModelBuilder.h"
#include "versions/compare/TProjZmeny.h"

// The pair of models the comparison tests run on: the old model A built in code, and B, which is
// A written, read back (so the project and every object keep their GUIDs) and then changed.
namespace zentaro::testing {

// The object of that name in the list; std::logic_error when there is none.
template <class TList>
auto& Named(TList& list, std::string_view name) {
    auto* item = list.FindByName(name);
    if (item == nullptr) {
        throw std::logic_error("no object named " + std::string(name));
    }
    return *item;
}

// The test definition's text-object types: 1 "Sequence" and 2 "Synonym".
void AddTextObjectTypes(ttyp_sady& definition);

// The old model (on a TestProject with AddTextObjectTypes applied):
//   dictionary types Money, Code (with a check), Flag (with a check);
//   Customer: Id, Name, Phone, Age (Integer), Fax, Region (Code), Active (Flag), ParentId (role
//     Boss); index ix_name (Name, Phone), index ix_phone (Phone); trigger tr_customer;
//   Supplier: Id;  Legacy: Id, index ix_legacy, alternate key ak_legacy;  Product (no parts);
//   procedure calc, view v_customers, text objects seq_customer (type 1) and odd (type 9).
void BuildOldModel(TestProject& p);

// A fresh model of the same program holding the model as its file would give it back.
std::unique_ptr<TProjekt> Reloaded(TProjekt& model);

// The changes from A to B: Customer's Name renamed FullName (same column), Phone retyped to
// Number, Age given a length its type does not take, Fax dropped, Email added with a new
// alternate key ak_email, Active taking its own copy of Flag's check, ParentId renamed with the
// role " boss "; ix_name's columns swapped, ix_phone dropped; Supplier renamed Vendor; Legacy
// removed; Product renamed PRODUCT; Invoice added with No, ix_invoice and ak_invoice; tr_customer
// renamed tr_client; v_customers edited; Code given a new check.
void ChangeToNewModel(TProjekt& b);

// One line per item of every list, entity parts indented under their entity:
// "Entities [Customer] 3", "  Attributes [Id] 0".
std::vector<std::string> Rows(const TProjZmeny& changes);

// The rows of the items that changed, the models compared in the default mode.
std::vector<std::string> ChangedRows(TProjekt& newModel, TProjekt& oldModel);

// A comparison of the two models in the mode.
struct Comparison {
    Comparison(TProjekt& newModel, TProjekt& oldModel, uint8_t mode);
    FakeUiPrompt prompt;
    TProjZmeny changes{prompt};
};

}  // namespace zentaro::testing
