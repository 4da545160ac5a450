#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "diagram/controller/EntityBoxSizes.h"
#include "diagram/layout/TAutoLayout.h"

namespace zentaro::testing {
namespace {

// A model as reverse engineering leaves it: one parent with two children and two tables without
// relationships, columns whose types make every box far wider in the physical view than in the
// logical one (where the boxes of the primary keys fit their cells).
struct ReadDatabase : ControllerFixture {
    ReadDatabase() {
        TEntita& customer = p.build.Entity("cust");
        const TAtribut& key = p.build.Key(customer, "cust_code", kNumberType);
        for (const char* name : {"orders", "invoices"}) {
            TEntita& child = p.build.Entity(name);
            p.build.ForeignKey(child, key, p.build.Relation(customer, child));
        }
        for (const char* name : {"audit", "notes"}) {
            TEntita& entity = p.build.Entity(name);
            p.build.Key(entity, "entry_no", kStringType);
        }
        for (TEntita* entity : p.model.Entities.Items()) {
            for (int i = 0; i < 6; ++i) {
                p.build.Attribute(*entity, "note_" + std::to_string(i), kStringType);
            }
        }
    }
    // The boxes of every entity shape as the diagram shows them in the view.
    std::vector<Rect> BoxesIn(bool physical) {
        controller.View().settings.flags.Set(ViewFlag::PhysicalView, physical);
        Build();
        std::vector<Rect> boxes;
        for (TGraph_Base* shape : controller.Shapes()) {
            if (dynamic_cast<tgraph_entita*>(shape) != nullptr) {
                boxes.push_back(shape->GetBounds());
            }
        }
        return boxes;
    }
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct ViewCase {
    const char* name;
    DisplayLevel level;
    bool aligned;
};

class GridLayoutBothViews : public ::testing::TestWithParam<ViewCase> {};

TEST_P(GridLayoutBothViews, LeavesNoEntityBoxOverTheNextInEitherView) {
    ReadDatabase f;
    ErdViewSettings& settings = f.controller.View().settings;
    settings.displayLevel = GetParam().level;
    settings.flags.Set(ViewFlag::AlignInColumns, GetParam().aligned);
    f.Build();
    TAutoLayout layout;
    layout.LoadModel(f.p.model, nullptr);
    layout.SetBoxSizes(EntityBoxSizesInBothViews(f.controller));
    EXPECT_FALSE(settings.On(ViewFlag::PhysicalView));
    layout.Execute();
    for (const bool physical : {false, true}) {
        SCOPED_TRACE(physical ? "physical view" : "logical view");
        const std::vector<Rect> boxes = f.BoxesIn(physical);
        ASSERT_EQ(boxes.size(), 5U);
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << "boxes " << i << " and " << j;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, GridLayoutBothViews,
                         ::testing::Values(ViewCase{"KeysInPlainRows", DisplayLevel::PrimaryKeys, false},
                                           ViewCase{"AllAttributesInColumns", DisplayLevel::Attributes, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentaro::testing
