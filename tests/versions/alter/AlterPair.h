#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "project/settings/GlobalSettings.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/host/TScriptEngine.h"
#include "scripting/objects/ObjectsFixture.h"
#include "support/TempFolder.h"
#include "support/project/OrderModel.h"
#include "versions/compare/TProjZmeny.h"

// The pair of models the alter scripts are proven on: A, the order model of a shipped definition
// with a few more objects, and B, A written, read back and changed by one change of each kind.
namespace zentaro::testing {

// A: the order model, product.price numeric(10,2), customer_order.remark, and the table
// audit_entry on its own.
void BuildAlterOld(ShippedProject& p, const std::string& login);

// B from A: category renamed product_category, customer.name to full_name, product.name longer,
// order_line.quantity bigint, product.price numeric(12,2), customer.phone added, customer_order.status
// added NOT NULL with a default, customer_order.remark dropped, ix_product_name added and
// ix_customer_order_customer dropped, ak_category_name added, the product's category deleted by
// cascade, the view and the trigger edited, shipment added as a child of customer_order,
// audit_entry dropped; with domains, amount's check changed.
void ChangeToAlterNew(TProjekt& b);

// An entity by its name, an attribute by its entity's and its own (or else its column's: a model read
// from a database names a foreign-key column after the parent's); throw when there is none.
TEntita& EntityNamed(TProjekt& model, const std::string& name);
TAtribut& AttributeNamed(TProjekt& model, const std::string& entity, const std::string& name);

// A fresh model of the same program holding the model as its file would give it back.
std::unique_ptr<TProjekt> ReadBack(TProjekt& model);

// Runs the shipped "AlterScript" of the new model's database over a comparison of the two models
// (mode 0) with the chosen entities ticked; the script goes to a file named by "AlterScriptFile".
struct AlterRun {
    AlterRun(TProjekt& oldModel, TProjekt& newModel);
    // Ticks every changed entity whose table name passes; answers the script's text ("" when none
    // was written).
    std::string Run(const std::function<bool(const std::string& table)>& tick = {});
    // The file the script is written to; with chooseFile the model names none and the user
    // chooses it in the save dialog.
    std::filesystem::path File() const { return folder.Path() / "alter.sql"; }
    bool chooseFile = false;

    TempFolder folder;
    FakeUiPrompt prompt;
    TListScriptLang languages{std::filesystem::path("/nonexistent/ScriptList.ini")};
    SteadyScriptClock clock;
    GlobalSettings settings;
    FakeScriptUi ui;
    FakeDateFormatter dates;
    ScriptingContext context{prompt, languages, clock, settings, [] {}};
    TProjekt& oldModel;
    TProjekt& newModel;
    TProjZmeny changes{prompt};
    std::vector<std::string> log;
    std::vector<std::string> errors;
};

}  // namespace zentaro::testing
