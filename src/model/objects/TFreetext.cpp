/*
 * Gives the diagram note its storage layout, copy and comparison. The field table maps each member
 * to a binary number and an XML element; Assign and IsEqual name their members by hand, so a new
 * member needs a decision in each place.
 */
#include "model/objects/TFreetext.h"

namespace zentaro {

const FieldTable& TFreetext::Fields() {
    static const FieldTable table = FieldTable::Build<TFreetext>(nullptr, [](FieldTableBuilder<TFreetext>& t) {
        t.ClassToken(108);
        t.XmlElement("FREETEXT");
        t.Binary(1000, &TFreetext::TEXT);
        t.Binary(1001, &TFreetext::POS);
        t.Binary(1002, &TFreetext::FrameOnMonitor);
        t.Binary(1003, &TFreetext::FrameOnPrinter);
        t.Xml("POS", &TFreetext::POS, XmlForm::Point);
        t.Xml("TEXT", &TFreetext::TEXT, XmlForm::CData);
        // Kept by the binary record, so the XML form keeps them too; readers that do not know
        // these elements skip them.
        t.Xml("FRAMEONMONITOR", &TFreetext::FrameOnMonitor, XmlForm::Bool);
        t.Xml("FRAMEONPRINTER", &TFreetext::FrameOnPrinter, XmlForm::Bool);
    });
    return table;
}

void TFreetext::Assign(const TBase& source) {
    TBase2::Assign(source);
    const auto& s = dynamic_cast<const TFreetext&>(source);
    TEXT = s.TEXT;
    POS = s.POS;
    FrameOnMonitor = s.FrameOnMonitor;
    FrameOnPrinter = s.FrameOnPrinter;
}

// The pointer cast gives null for an object of another class, which then compares unequal instead
// of throwing. The null test must stay first because the later terms read through o.
bool TFreetext::IsEqual(const TBase& other) const {
    const auto* o = dynamic_cast<const TFreetext*>(&other);
    return o != nullptr && TBase2::IsEqual(other) && POS == o->POS && TEXT == o->TEXT;
}

}  // namespace zentaro
