/*
 * Builds the tree by checking the stored text, then letting a stream read it whole.
 */
#include "model/xml/XmlParser.h"

#include "model/xml/XmlScanner.h"
#include "model/xml/XmlStream.h"

namespace zentaro {

TXmlParser::TXmlParser() : root_(std::make_unique<TXmlElement>()) {}

void TXmlParser::Parse() {
    // Both results are reset before anything can throw.
    root_ = std::make_unique<TXmlElement>();
    zeroBytes_ = {};
    CheckXmlText(text_);
    TXmlStream in(text_);
    root_ = in.ReadDocument();
    zeroBytes_ = in.ZeroBytesLeftOut();
}

}  // namespace zentaro
