/*
 * Holds how one data type converts to another and applies that to a length and scale. The type IDs
 * and sizes go to XML, while the resolved types are handles set separately, so a mapping just read
 * has to be resolved before ApplyTo can use it. Assign copies the handles along with the IDs.
 */
#include "project/definitions/TPrevodSadyMapDataType.h"

#include <algorithm>

#include "model/lists/ListXml.h"
#include "model/objects/TTyp.h"

namespace zentaro {

const FieldTable& TPrevodSadyMapDataType::Fields() {
    static const FieldTable table =
        FieldTable::Build<TPrevodSadyMapDataType>(nullptr, [](FieldTableBuilder<TPrevodSadyMapDataType>& t) {
            t.XmlElement("DATATYPE");
            t.Xml("IDFROMDATATYPE", &TPrevodSadyMapDataType::IDFROMDATATYPE, XmlForm::Int);
            t.Xml("IDTODATATYPE", &TPrevodSadyMapDataType::IDTODATATYPE, XmlForm::Int);
            t.Xml("LENGTH", &TPrevodSadyMapDataType::LENGTH, XmlForm::Int);
            t.Xml("DECIMAL", &TPrevodSadyMapDataType::DECIMAL, XmlForm::Int);
        });
    return table;
}

void TPrevodSadyMapDataType::Assign(const TBase& source) {
    TBase2::Assign(source);
    const auto& s = dynamic_cast<const TPrevodSadyMapDataType&>(source);
    IDFROMDATATYPE = s.IDFROMDATATYPE;
    IDTODATATYPE = s.IDTODATATYPE;
    Changed = s.Changed;
    LENGTH = s.LENGTH;
    DECIMAL = s.DECIMAL;
    sourceType_ = s.sourceType_;
    targetType_ = s.targetType_;
}

void TPrevodSadyMapDataType::ReadXmlFields(const TXmlElement& element) {
    TBase2::ReadXmlFields(element);
    // The flag has no XML field of its own; being in the file is what marks a mapping as chosen.
    Changed = true;
}

TTyp* TPrevodSadyMapDataType::SourceType() const {
    return dynamic_cast<TTyp*>(sourceType_.Get());
}

TTyp* TPrevodSadyMapDataType::TargetType() const {
    return dynamic_cast<TTyp*>(targetType_.Get());
}

void TPrevodSadyMapDataType::SetSourceType(const TTyp* type) {
    sourceType_ = type != nullptr ? type->GetDispatch() : DispatchHandle();
}

void TPrevodSadyMapDataType::SetTargetType(const TTyp* type) {
    targetType_ = type != nullptr ? type->GetDispatch() : DispatchHandle();
}

bool TPrevodSadyMapDataType::ApplyTo(int32_t& length, int32_t& scale) const {
    const TTyp* target = TargetType();
    if (target == nullptr) {
        return false;
    }
    if (target->LLENGTH) {
        // The mapping's LENGTH, or the current length when it is -1, is raised to the minimum and
        // then cut to the maximum. With limits 1 to 255, a current 500 and LENGTH -1 give 255,
        // while LENGTH 50 gives 50.
        length = std::min(target->MAXLENGTH, std::max(LENGTH == -1 ? length : LENGTH, target->MINLENGTH));
    } else {
        length = target->DEFAULTLENGTH;
    }
    if (target->LDECIMAL) {
        // Same order for the scale: DECIMAL 4 with limits 0 to 2 gives 2.
        scale = std::min(target->MAXDECIMAL, std::max(DECIMAL == -1 ? scale : DECIMAL, target->MINDECIMAL));
    } else {
        scale = target->DEFAULTDECIMAL;
    }
    return true;
}

void TListPrevodSadyDataType::ReadXml(const TXmlElement& element) {
    AddItemsFromXml(*this, element, "DATATYPE");
}

}  // namespace zentaro
