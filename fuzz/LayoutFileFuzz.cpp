// Reads arbitrary text as a layout file and applies it to a small model: every input must be read
// or refused with a message naming the file, a refused one leaves the records and the model as
// they were, and what is applied leaves every submodel placement on an entity and a submodel of
// the model, with IDs unique per list. The model's layout written then reads back; once what the
// tag text cannot keep is gone, writing, reading and applying again changes nothing.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "ModelFuzzSupport.h"
#include "diagram/layout/TLayOut.h"
#include "model/objects/TSubmodel.h"
#include "project/projekt/TProjekt.h"
#include "support/project/ModelBuilder.h"

using namespace zentaro;
using zentaro::fuzzing::Check;

namespace {

// Two related entities in the main model, one of them placed in a submodel too.
struct LayoutModel {
    LayoutModel() {
        TEntita& orders = p.build.Entity("Orders");
        TEntita& lines = p.build.Entity("Lines");
        orders.TABLENAME = "ORDERS";
        lines.TABLENAME = "LINES";
        orders.POSITION = {10, 20};  // positions read are at least 1
        lines.POSITION = {30, 40};
        p.build.Relation(orders, lines);
        p.model.EnsureMainSubmodel();
        p.build.Place(p.build.Submodel("Sub"), lines, {5, 6});
        p.model.UpdateSubmodelItems();
    }
    testing::TestProject p;
};

template <class List>
void CheckUniqueIds(const List& list) {
    std::set<int32_t> ids;
    for (const auto* item : list.Items()) {
        Check(ids.insert(item->ID).second);
    }
}

void CheckPlacements(TProjekt& model) {
    CheckUniqueIds(model.Submodels);
    CheckUniqueIds(model.SubmodelItems);
    for (const Tsubmod_item* item : model.SubmodelItems.Items()) {
        Check(model.Submodels.FindById(item->SUBMODELID) != nullptr);
        if (item->OBJECTTYPE == Tsubmod_item::kEntity) {
            Check(model.Entities.FindById(item->OBJECTID) != nullptr);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LayoutModel m;
    TLayOut layout(m.p.model);
    const std::string before = layout.WriteLayoutTags();
    try {
        layout.ReadLayoutTags(std::string(reinterpret_cast<const char*>(data), size), "fuzz.la2");
    } catch (const ELayoutFileError& e) {
        Check(std::string(e.what()).find("fuzz.la2") != std::string::npos);
        Check(layout.Entities().empty() && layout.Submodels().empty());
        Check(layout.WriteLayoutTags() == before);
        return 0;
    }
    layout.ApplyLayout();
    CheckPlacements(m.p.model);

    std::string written = layout.WriteLayoutTags();
    for (int round = 0; round < 2; ++round) {
        TLayOut again(m.p.model);
        again.ReadLayoutTags(written, "written.la2");
        again.ApplyLayout();
        CheckPlacements(m.p.model);
        std::string next = again.WriteLayoutTags();
        if (round == 1) {
            Check(next == written);
        }
        written = std::move(next);
    }
    return 0;
}
