/*
 * Picks the right-click menu by falling through three tests: several selected objects, the focused
 * object's kind, then the diagram itself.
 */
#include "diagram/controller/PopupChoice.h"

#include "diagram/objects/TGraph_Base.h"

namespace zentaro {

DiagramPopup ChoosePopup(int selectedCount, std::optional<int> focusedKind, DiagramKind diagram) {
    const bool dfd = diagram == DiagramKind::Dfd;
    // A count of exactly 1 is no multiple selection and goes on to the focused kind. With 3
    // selected entities the result is Selected, whatever has the focus.
    if (selectedCount > 1) {
        return dfd ? DiagramPopup::SelectedDfd : DiagramPopup::Selected;
    }
    if (focusedKind) {
        switch (*focusedKind) {
            case graph_kind::kEntity:
                return DiagramPopup::Entity;
            case graph_kind::kTitleBlock:
                return DiagramPopup::TitleBlock;
            case graph_kind::kNote:
                return DiagramPopup::Note;
            case graph_kind::kRelationship:
                return DiagramPopup::Relationship;
            case graph_kind::kProcess:
                return DiagramPopup::Process;
            case graph_kind::kDataStore:
                return DiagramPopup::DataStore;
            case graph_kind::kTerminator:
                return DiagramPopup::Terminator;
            case graph_kind::kDataFlow:
                return DiagramPopup::DataFlow;
            // A kind without a menu of its own ends up at the diagram's menu, as if nothing were
            // focused.
            default:
                break;
        }
    }
    return dfd ? DiagramPopup::DiagramDfd : DiagramPopup::Diagram;
}

}  // namespace zentaro
