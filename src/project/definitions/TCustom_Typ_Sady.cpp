/*
 * Adds the user's own settings to the base definition's XML field table and to its copying, so a
 * new setting that is to be stored and copied needs a line in both Fields and Assign.
 */
#include "project/definitions/TCustom_Typ_Sady.h"

namespace zentaro {

const FieldTable& TCustom_Typ_Sady::Fields() {
    static const FieldTable table =
        FieldTable::Build<TCustom_Typ_Sady>(&TTyp_sady_predek::Fields(), [](FieldTableBuilder<TCustom_Typ_Sady>& t) {
            t.Xml("DISABLED", &TCustom_Typ_Sady::DISABLED, XmlForm::Int);
            t.Xml("DEFAULTTRIGGER", &TCustom_Typ_Sady::DEFAULTTRIGGER, XmlForm::CData);
            t.Xml("DEFAULTSTOREDPROCEDURE", &TCustom_Typ_Sady::DEFAULTSTOREDPROCEDURE, XmlForm::CData);
            t.Xml("DEFAULTVIEW", &TCustom_Typ_Sady::DEFAULTVIEW, XmlForm::CData);
            t.Xml("DEFAULTTYPEID", &TCustom_Typ_Sady::DEFAULTTYPEID, XmlForm::Int);
        });
    return table;
}

void TCustom_Typ_Sady::Assign(const TBase& source) {
    TTyp_sady_predek::Assign(source);
    // A source that is not a customisation gives only its base fields; the settings below then
    // keep their values.
    if (const auto* s = dynamic_cast<const TCustom_Typ_Sady*>(&source)) {
        DEFAULTTYPEID = s->DEFAULTTYPEID;
        DISABLED = s->DISABLED;
        DEFAULTTRIGGER = s->DEFAULTTRIGGER;
        DEFAULTSTOREDPROCEDURE = s->DEFAULTSTOREDPROCEDURE;
        DEFAULTVIEW = s->DEFAULTVIEW;
    }
}

}  // namespace zentaro
