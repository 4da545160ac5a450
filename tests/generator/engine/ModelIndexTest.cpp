#include <gtest/gtest.h>

#include <vector>

#include "generator/engine/ModelIndex.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

// The columns of two tables stand interleaved in the model, so their groups hold them in another
// order than the model does; two share an ID and the IDs are out of order. A lookup by ID finds
// the first column of that ID in model order, as the list itself does, and a column deleted after
// the index was made is found no more.
TEST(ModelIndex, FindsAColumnByIdAsTheModelListDoes) {
    TestProject p;
    TEntita& a = p.build.Entity("A");
    TEntita& b = p.build.Entity("B");
    TAtribut& a1 = p.build.Attribute(a, "a1");
    TAtribut& b1 = p.build.Attribute(b, "b1");
    TAtribut& a2 = p.build.Attribute(a, "a2");
    TAtribut& b2 = p.build.Attribute(b, "b2");
    TAtribut& a3 = p.build.Attribute(a, "a3");
    a1.ID = 40;
    b1.ID = 10;
    a2.ID = 30;
    b2.ID = 10;
    a3.ID = 20;

    const ModelIndex index(p.model);
    EXPECT_EQ(index.Attribute(40), &a1);
    EXPECT_EQ(index.Attribute(10), &b1);
    EXPECT_EQ(index.Attribute(30), &a2);
    EXPECT_EQ(index.Attribute(20), &a3);
    EXPECT_EQ(index.Attribute(15), nullptr);
    EXPECT_EQ(index.AttributesOf(a.ID), (std::vector<TAtribut*>{&a1, &a2, &a3}));
    EXPECT_EQ(index.AttributesOf(b.ID), (std::vector<TAtribut*>{&b1, &b2}));
    EXPECT_EQ(index.Entity(b.ID), &b);

    p.model.Attributes.DeleteAndFree(p.model.Attributes.IndexOf(&a2));
    EXPECT_EQ(index.Attribute(30), nullptr);
    EXPECT_EQ(index.Attribute(20), &a3);
    EXPECT_EQ(index.AttributesOf(a.ID), (std::vector<TAtribut*>{&a1, &a3}));
}

}  // namespace
}  // namespace zentaro::testing
