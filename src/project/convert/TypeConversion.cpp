#include "project/convert/TypeConversion.h"

#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TTyp.h"
#include "project/convert/ValueListType.h"
#include "project/definitions/TPrevodSadyMapGlobal.h"
#include "project/definitions/ttyp_sady.h"

namespace zentaro {

template <class TObject>
void TypeConversion::ConvertObject(TObject& object) const {
    const TTyp* source = sourceTypes_ != nullptr ? sourceTypes_->FindById(object.DATATYPEID) : nullptr;
    if (source == nullptr) {
        return;
    }
    if (ConvertType(object, *source)) {
        if (const TTyp* newType = target_.DataTypes.FindById(object.DATATYPEID)) {
            ResolveValueList(object, *source, *newType);
        }
    }
}

template <class TObject>
bool TypeConversion::ConvertType(TObject& object, const TTyp& source) const {
    // A mapping whose target type is not among the loaded definitions cannot be applied; the
    // type's own rule then decides as if there were no mapping.
    if (const TPrevodSadyMapDataType* mapping = maps_.FindMapping(sourceId_, target_.ID, source.ID)) {
        int32_t length = object.LENGTH;
        int32_t scale = object.DECIMAL;
        if (mapping->ApplyTo(length, scale)) {
            object.DATATYPEID = mapping->IDTODATATYPE;
            object.LENGTH = length;
            object.DECIMAL = scale;
            return true;
        }
    }
    if (const TTyp* transformTarget = target_.DataTypes.FindTransformTarget(source.TRANSFORMTO)) {
        object.ConvertDataType(source, *transformTarget);
        // Clamped for dictionary types too: a scale beyond the type's bounds makes an invalid column.
        source.ApplyTransformSize(*transformTarget, object.LENGTH, object.DECIMAL);
        return true;
    }
    if (defaultType_ != nullptr) {
        object.SetDataType(*defaultType_);
        return true;
    }
    return false;
}

void TypeConversion::Convert(TDict_item& dictType) const {
    ConvertObject(dictType);
}

void TypeConversion::Convert(TAtribut& attribute) const {
    ConvertObject(attribute);
}

}  // namespace zentaro
