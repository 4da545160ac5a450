#pragma once

#include "scripting/reports/TBookMarks.h"

namespace zentaro {

class THTMLDocument;

// HTML bookmarks: an anchor marks the place; the link, shown in the page's left menu, opens the
// anchor in the body frame.
class THTMLBookMark : public TBookMarks {
public:
    explicit THTMLBookMark(const THTMLDocument& page) : page_(page) {}

    std::string TargetText(int index) const override;
    std::string ReferenceText(int index) const override;

private:
    const THTMLDocument& page_;
};

}  // namespace zentaro
