/*
 * Runs ChoosePopup over a table of selection count, object kind and diagram kind, and compares the
 * popup it returns.
 */
#include <gtest/gtest.h>

#include "diagram/controller/PopupChoice.h"
#include "diagram/objects/TGraph_Base.h"

namespace zentaro {
namespace {

TEST(PopupChoice, SeveralSelectedThenTheFocusedKindThenTheDiagram) {
    using P = DiagramPopup;
    constexpr DiagramKind erd = DiagramKind::Erd, dfd = DiagramKind::Dfd;
    // The rows fix the precedence. A count of 2 gives the Selected popup even though a kind is
    // present; otherwise the kind decides, and with no kind, or one such as 42 that has no popup
    // of its own, the diagram's popup is expected.
    const struct {
        int count;
        std::optional<int> kind;
        DiagramKind diagram;
        DiagramPopup popup;
    } cases[] = {
        {0, std::nullopt, erd, P::Diagram},
        {0, std::nullopt, dfd, P::DiagramDfd},
        {2, graph_kind::kEntity, erd, P::Selected},
        {2, graph_kind::kProcess, dfd, P::SelectedDfd},
        {1, graph_kind::kEntity, erd, P::Entity},
        {1, graph_kind::kTitleBlock, erd, P::TitleBlock},
        {1, graph_kind::kNote, erd, P::Note},
        {1, graph_kind::kRelationship, erd, P::Relationship},
        {1, graph_kind::kProcess, dfd, P::Process},
        {1, graph_kind::kDataStore, dfd, P::DataStore},
        {1, graph_kind::kTerminator, dfd, P::Terminator},
        {1, graph_kind::kDataFlow, dfd, P::DataFlow},
        {0, graph_kind::kDataFlow, dfd, P::DataFlow},  // focused without a selection
        {1, 42, erd, P::Diagram},
    };
    for (const auto& c : cases) {
        // An absent kind shows as -1 in the failure message.
        EXPECT_EQ(ChoosePopup(c.count, c.kind, c.diagram), c.popup) << c.count << " " << c.kind.value_or(-1);
    }
}

}  // namespace
}  // namespace zentaro
