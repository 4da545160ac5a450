#include "model/xml/XmlParser.h"

#include "model/xml/XmlScanner.h"
#include "model/xml/XmlStream.h"

namespace zentaro {

TXmlParser::TXmlParser() : root_(std::make_unique<TXmlElement>()) {}

void TXmlParser::Parse() {
    root_ = std::make_unique<TXmlElement>();
    CheckXmlText(text_);
    root_ = TXmlStream(text_).ReadDocument();
}

}  // namespace zentaro
