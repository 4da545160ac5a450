#include "model/base/FieldIo.h"

namespace zentaro::fieldio {

void WritePointList(StringList& lines, std::string_view name, const std::vector<Point>& points) {
    if (points.empty()) {
        return;
    }
    lines.push_back("<" + std::string(name) + ">");
    for (const Point& p : points) {
        lines.push_back(XmlPoint("POINT", p));
    }
    lines.push_back("</" + std::string(name) + ">");
}

void ReadPointList(const TXmlElement& element, std::vector<Point>& points) {
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TXmlElement& child = *element.Child(i);
        if (child.GetKind() == TXmlElement::kElement && child.Name() == "POINT") {
            Point p;
            ReadXmlPoint(child, p);
            points.push_back(p);
        }
    }
}

}  // namespace zentaro::fieldio
