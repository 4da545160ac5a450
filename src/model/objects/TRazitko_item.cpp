/*
 * Stores and copies one placement of the title block; its XML element name, STAMP, is also that of
 * TRazitko, while the class tokens differ (109 against 3).
 */
#include "model/objects/TRazitko_item.h"

namespace zentaro {

const FieldTable& TRazitko_item::Fields() {
    static const FieldTable table = FieldTable::Build<TRazitko_item>(nullptr, [](FieldTableBuilder<TRazitko_item>& t) {
        t.ClassToken(109);
        t.XmlElement("STAMP");
        t.Binary(1000, &TRazitko_item::POS);
        t.Xml("POS", &TRazitko_item::POS, XmlForm::Point);
    });
    return table;
}

void TRazitko_item::Assign(const TBase& source) {
    TBase2::Assign(source);
    POS = dynamic_cast<const TRazitko_item&>(source).POS;
}

}  // namespace zentaro
