/*
 * Builds the two HTML texts of a bookmark, the anchor and the link to it. Both write the name
 * unchanged, so that the link's fragment matches the anchor.
 */
#include "scripting/reports/THTMLBookMark.h"

#include "scripting/reports/HtmlText.h"
#include "scripting/reports/THTMLDocument.h"

namespace zentaro {

std::string THTMLBookMark::TargetText(int index) const {
    return "<a name = \"" + At(index).name + "\"></a>";
}

std::string THTMLBookMark::ReferenceText(int index) const {
    const rBookMark& mark = At(index);
    return "<a href=\"" + HtmlFileLink(page_.FrameFileName(THTMLDocument::kBody)) + "#" + mark.name +
           "\"target=\"body\">" + mark.text + "</a>";
}

}  // namespace zentaro
