/*
 * Gives each comparison picture its icon, loaded by name at the first request and then kept in an
 * array under the picture's number.
 */
#include "versions/ui/ComparisonIcons.h"

#include "shell/common/Icons.h"

namespace zentaro {

namespace {

const char* ComparePictureName(ComparePicture picture) {
    switch (picture) {
        case ComparePicture::Added:
            return "compare-added";
        case ComparePicture::Removed:
            return "compare-removed";
        case ComparePicture::Changed:
            return "compare-changed";
        case ComparePicture::PartList:
            return "compare-list";
        case ComparePicture::Dictionary:
            return "tree-dictionary";
        case ComparePicture::Root:
            break;
    }
    return "tree-folder";
}

}  // namespace

const QIcon& ComparePictureIcons::Of(ComparePicture picture) {
    QIcon& icon = icons_.at(static_cast<size_t>(picture));
    // A null icon marks a slot not loaded yet; should loading yield a null icon, the next call
    // tries again.
    if (icon.isNull()) {
        icon = ProgramIcon(ComparePictureName(picture));
    }
    return icon;
}

}  // namespace zentaro
