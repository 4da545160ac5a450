#include "support/TestObj.h"

namespace zentaro::testing {

const FieldTable& TTestObj::Fields() {
    static const FieldTable table = FieldTable::Build<TTestObj>(nullptr, [](FieldTableBuilder<TTestObj>& t) {
        t.ClassToken(kClassToken);
        t.XmlElement("TESTOBJ");
        t.Binary(1000, &TTestObj::COUNT);
        t.Binary(1001, &TTestObj::TEXT);
        t.Binary(1002, &TTestObj::FLAG);
        t.Binary(1003, &TTestObj::KIND);
        t.Binary(1004, &TTestObj::LINES);
        t.Binary(1005, &TTestObj::POS);
        t.BinaryUserVariables(1006);
        t.Binary(1007, &TTestObj::PHNAME);
        // An older form of TEXT: read, never written.
        t.BinaryCustom(1008, nullptr, [](TTestObj& o, ByteReader& r) { o.TEXT = "old:" + r.ReadStr(); });

        t.Xml("PHNAME", &TTestObj::PHNAME, XmlForm::Text, {"PHYSNAME"});
        t.Xml("COUNT", &TTestObj::COUNT, XmlForm::Int);
        t.Xml("TEXT", &TTestObj::TEXT, XmlForm::CData, {"TXT"});
        t.Xml("FLAG", &TTestObj::FLAG, XmlForm::Bool);
        t.Xml("KIND", &TTestObj::KIND, XmlForm::Int);
        t.Xml("LINES", &TTestObj::LINES, XmlForm::CData);
        t.Xml("POS", &TTestObj::POS, XmlForm::Point);
        t.Xml("POINTS", &TTestObj::POINTS, XmlForm::PointList);
        t.XmlUserVariables();
    });
    return table;
}

void TTestObj::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TTestObj&>(source);
    COUNT = s.COUNT;
    PHNAME = s.PHNAME;
    TEXT = s.TEXT;
    FLAG = s.FLAG;
    KIND = s.KIND;
    LINES = s.LINES;
    POS = s.POS;
    POINTS = s.POINTS;
}

bool TTestObj::IsEqual(const TBase& other) const {
    const auto* o = dynamic_cast<const TTestObj*>(&other);
    return o != nullptr && TBase::IsEqual(other) && COUNT == o->COUNT && TEXT == o->TEXT;
}

int32_t TTestObj::GetCountUserEditors() const {
    return CountUserEditors(UserEditMask(UserEditLevel::Entity));
}

Variant TTestObj::GetUserEditors(int32_t index) const {
    return UserEditorAt(index, UserEditMask(UserEditLevel::Entity));
}

}  // namespace zentaro::testing
