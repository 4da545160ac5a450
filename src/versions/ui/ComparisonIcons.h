#pragma once

#include <QIcon>
#include <array>

#include "versions/comparison/ComparisonTree.h"

namespace zentaro {

// The icons of the comparison pictures (a pair's change, a part list, the dictionary, a root), each
// read from its file on its first use: a tree of many thousand pairs shows a handful of pictures.
class ComparePictureIcons {
public:
    const QIcon& Of(ComparePicture picture);

private:
    std::array<QIcon, static_cast<size_t>(ComparePicture::Root) + 1> icons_;  // by the picture's number
};

}  // namespace zentaro
