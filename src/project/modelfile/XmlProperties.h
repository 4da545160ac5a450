#pragma once

#include <functional>
#include <span>
#include <string>

#include "model/common/Text.h"

namespace zentaro {

class TProjekt;
class TXmlElement;

// The model's properties in the XML model file's "PROPERTIES" element: the title block's fields,
// the model's settings and, after them, the properties the binary file keeps beyond the XML
// file's original list (model GUID, DFD view, tree panel, report files, check options, the
// remaining generation options, the title block's identity).
struct XmlProperty {
    std::string name;
    std::function<void(const TProjekt& model, StringList& lines)> write;  // empty: read only
    std::function<void(TProjekt& model, const TXmlElement& element)> read;
};

// In the order written; older element names that are only read come last.
std::span<const XmlProperty> XmlProperties();
// The entry of that element name (exact); nullptr for any other.
const XmlProperty* FindXmlProperty(const std::string& name);

}  // namespace zentaro
