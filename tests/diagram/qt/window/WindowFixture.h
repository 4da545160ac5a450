#pragma once

#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "diagram/qt/DrawingPanel.h"
#include "diagram/qt/window/tf_design.h"
#include "model/common/Cp1250.h"
#include "support/TempFolder.h"
#include "support/project/ModelBuilder.h"

// Diagram windows on the offscreen platform over models saved by the tests, with the prompt
// answered by the fake global.
namespace zentaro::testing {

// A model on the test database: Customer -> Order -> Line, a note and a title block in the main
// model, a submodel "Orders" with Order and Line and their relationship.
inline void BuildShop(TestProject& p) {
    TEntita& customer = p.build.Entity("Customer");
    TAtribut& customerId = p.build.Key(customer, "CustomerId", kIntegerType);
    TEntita& order = p.build.Entity("Order");
    TAtribut& orderId = p.build.Key(order, "OrderId", kIntegerType);
    TEntita& line = p.build.Entity("Line");
    p.build.Key(line, "LineNo", kIntegerType);
    customer.POSITION = {40, 40};
    order.POSITION = {300, 40};
    line.POSITION = {300, 300};
    TRelace& places = p.build.Relation(customer, order, TRelace::kNonIdentifying);
    p.build.ForeignKey(order, customerId, places);
    TRelace& holds = p.build.Relation(order, line);
    p.build.ForeignKey(line, orderId, holds);
    p.model.EnsureMainSubmodel();
    TSubmodel& main = *p.model.Submodels.FindById(0);
    p.build.Place(main, p.build.Note("Orders of the shop"), {40, 300});
    p.build.Place(main, p.build.TitleBlockItem({600, 500}), {600, 500});
    TSubmodel& orders = p.build.Submodel("Orders");
    p.build.Place(orders, order, {50, 50});
    p.build.Place(orders, line, {50, 300});
    p.build.Place(orders, holds);
}

struct WindowFixture {
    WindowFixture() { BuildShop(p); }
    ~WindowFixture() { delete window; }

    // The model saved under that name and opened again in a window.
    tf_design& Open(const std::string& name = "shop.dm2") {
        const std::filesystem::path file = folder / name;
        EXPECT_TRUE(p.model.SaveModelToFile(file));
        window = tf_design::OpenModelFile(nullptr, p.global, file);
        EXPECT_NE(window, nullptr);
        window->resize(600, 400);
        window->show();
        window->ChooseSaveFile = [this](const tf_design::FileRequest& request) {
            requests.push_back(request);
            return chosenFile;
        };
        return *window;
    }
    int Count(int kind) const {
        int n = 0;
        for (const tlistbase* list : {&window->Controller().Shapes(), &window->Controller().Connectors()}) {
            for (const TGraph_Base* o : *list) {
                n += o->GetKind() == kind ? 1 : 0;
            }
        }
        return n;
    }
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const auto& shown : p.global.prompt.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    TestProject p;
    TempFolder folder;
    tf_design* window = nullptr;
    std::vector<tf_design::FileRequest> requests;
    std::string chosenFile;
};

}  // namespace zentaro::testing
