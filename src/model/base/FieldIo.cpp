#include "model/base/FieldIo.h"

#include <utility>

#include "model/base/ModelContext.h"
#include "model/common/TextPool.h"

namespace zentaro::fieldio {

void TakeReadText(const TBase& object, std::string_view text, CompactText& field) {
    const ModelContext* model = object.Owner();
    TextPool* pool = model != nullptr ? model->ReadingPool() : nullptr;
    field = pool != nullptr ? pool->Share(text) : CompactText(text);
}

void AssignReadText(std::string& field, std::string_view text) {
    if (text.size() > field.capacity()) {
        field = std::string(text);  // assign would take twice the old room
    } else {
        field.assign(text);
    }
}

void WritePointList(XmlLines& out, std::string_view name, const std::vector<Point>& points) {
    if (points.empty()) {
        return;
    }
    out.Open(name);
    for (const Point& p : points) {
        out.Point("POINT", p);
    }
    out.Close(name);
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
