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

QIcon ComparePictureIcon(ComparePicture picture) {
    return ProgramIcon(ComparePictureName(picture));
}

}  // namespace zentaro
