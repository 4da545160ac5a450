/*
 * Turns a mark looked up by index into RTF, with the same name in both forms so that the field
 * finds its bookmark.
 */
#include "scripting/reports/TRtfBookmarks.h"

namespace zentaro {

std::string TRtfBookmarks::TargetText(int index) const {
    const rBookMark& mark = At(index);
    return "{\\*\\bkmkstart " + mark.name + "}" + mark.text + "{\\*\\bkmkend " + mark.name + "}";
}

// The field instruction reads: REF name\h\*MERGEFORMAT.
std::string TRtfBookmarks::ReferenceText(int index) const {
    const rBookMark& mark = At(index);
    // Two backslashes reach the document because RTF reads a doubled one as a literal backslash.
    return "{\\field {\\*\\fldinst REF " + mark.name + "\\\\h\\\\*MERGEFORMAT }{\\fldrslt " + mark.text + "}}";
}

}  // namespace zentaro
