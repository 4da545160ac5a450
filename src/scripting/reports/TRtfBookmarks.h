#pragma once

#include "scripting/reports/TBookMarks.h"

namespace zentaro {

// RTF bookmarks: the marked text between bookmark start and end, and a REF field as the link.
class TRtfBookmarks : public TBookMarks {
public:
    std::string TargetText(int index) const override;
    std::string ReferenceText(int index) const override;
};

}  // namespace zentaro
