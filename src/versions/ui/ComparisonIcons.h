#pragma once

#include <QIcon>

#include "versions/comparison/ComparisonTree.h"

namespace zentaro {

// The icon of a comparison picture: a pair's change, a part list, the dictionary, a root.
QIcon ComparePictureIcon(ComparePicture picture);

}  // namespace zentaro
