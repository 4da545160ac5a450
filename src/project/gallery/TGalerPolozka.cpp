#include "project/gallery/TGalerPolozka.h"

#include "model/base/ModelContext.h"
#include "model/common/SystemClock.h"

namespace zentaro {

TGalerPolozka::TGalerPolozka(ModelContext* owner) : TBase2(owner) {
    CREATED = owner != nullptr ? owner->GetClock().Now() : DefaultClock().Now();
}

const FieldTable& TGalerPolozka::Fields() {
    static const FieldTable table = FieldTable::Build<TGalerPolozka>(nullptr, [](FieldTableBuilder<TGalerPolozka>& t) {
        t.XmlElement("GALERITEM");
        t.Xml("AUTHOR", &TGalerPolozka::AUTHOR, XmlForm::Text);
        t.Xml("DESCRIPTION", &TGalerPolozka::DESCRIPTION, XmlForm::CData, {"DESCR"});
        t.Xml("CREATED", &TGalerPolozka::CREATED, XmlForm::DateTime);
    });
    return table;
}

void TGalerPolozka::Assign(const TBase& source) {
    TBase2::Assign(source);
    const auto& s = dynamic_cast<const TGalerPolozka&>(source);
    AUTHOR = s.AUTHOR;
    DESCRIPTION = s.DESCRIPTION;
    Fragment.Assign(s.Fragment);
}

void TGalerPolozka::WriteXmlFields(StringList& lines) const {
    TBase2::WriteXmlFields(lines);
    Fragment.WriteXml(lines);
}

void TGalerPolozka::ReadXmlFields(const TXmlElement& element) {
    TBase2::ReadXmlFields(element);
    Fragment.ReadXml(element);
}

}  // namespace zentaro
