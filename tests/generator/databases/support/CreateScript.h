#pragma once

#include <functional>
#include <string>
#include <vector>

#include "generator/job/GenerationChoices.h"
#include "project/projekt/TProjekt.h"

namespace zentaro::testing {

struct CreateScript {
    std::string text;                   // as written: UTF-8, CR LF
    std::vector<std::string> messages;  // the generator's messages (SHOWMESSAGE)
};

// The script of the "Script Generating" run on the model with every choice (ChooseEverything);
// adjust may change the choices before the run. Throws when the run writes no script.
CreateScript GenerateCreateScript(TProjekt& model, const std::function<void(GenerationChoices&)>& adjust = {});

// A customer without a key and an order of it: rows for the identity, the trigger and the view.
inline constexpr const char* kOrderRows =
    "INSERT INTO customer (name) VALUES ('Ann');\n"
    "INSERT INTO customer_order (order_id, order_no, order_date, customer_id) VALUES (1, 'A1', '2026-01-02', 1);\n";

// The script's lines without blank ones, each without trailing blanks, "," and ";".
std::vector<std::string> ScriptItems(const std::string& text);

}  // namespace zentaro::testing
