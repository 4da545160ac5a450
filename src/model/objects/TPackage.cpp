/*
 * Maps a package to its XML element and copies it. The table registers XML entries only, with no
 * class token or binary numbers, so a new field needs an XML entry here and a line in Assign.
 */
#include "model/objects/TPackage.h"

namespace zentaro {

const FieldTable& TPackage::Fields() {
    static const FieldTable table = FieldTable::Build<TPackage>(nullptr, [](FieldTableBuilder<TPackage>& t) {
        t.XmlElement("PACKAGE");
        t.Xml("DATABASEID", &TPackage::DATABASEID, XmlForm::Int);
        t.Xml("ENABLED", &TPackage::ENABLED, XmlForm::Bool);
        t.Xml("AUTHOR", &TPackage::AUTHOR, XmlForm::Text);
        t.Xml("COMPANY", &TPackage::COMPANY, XmlForm::Text);
        t.Xml("VERSION", &TPackage::VERSION, XmlForm::Text);
        t.Xml("FILENAME", &TPackage::FILENAME, XmlForm::Text);
        t.Xml("DESCRIPTION", &TPackage::DESCRIPTION, XmlForm::CData);
    });
    return table;
}

// Throws std::bad_cast when the source is not a TPackage; the base part has been copied by then.
void TPackage::Assign(const TBase& source) {
    TBase2::Assign(source);
    const auto& s = dynamic_cast<const TPackage&>(source);
    ENABLED = s.ENABLED;
    COMPANY = s.COMPANY;
    AUTHOR = s.AUTHOR;
    VERSION = s.VERSION;
    FILENAME = s.FILENAME;
    DESCRIPTION = s.DESCRIPTION;
    DATABASEID = s.DATABASEID;
}

}  // namespace zentaro
