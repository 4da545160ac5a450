#pragma once

#include <cstdint>

namespace zentaro {

class TAtribut;
class TDict_item;
class TList_typ;
class TPrevodSadyMapGlobal;
class TTyp;
class ttyp_sady;

// How the conversion to another database gives a dictionary type or an attribute a type of the
// target: the user's explicit mapping of its source type, else the target type its source type's
// transform rule names (with the rule's length and scale, kept within that type's bounds), else
// the target's default type. An object whose type the source definition lacks keeps its type.
// Values listed in the user type text then become a length and a check (ResolveValueList).
class TypeConversion {
public:
    // sourceTypes: the source definition's types (nullptr: none); defaultType nullptr when the
    // target names none.
    TypeConversion(const TList_typ* sourceTypes, int32_t sourceId, const ttyp_sady& target,
                   const TPrevodSadyMapGlobal& maps, const TTyp* defaultType)
        : sourceTypes_(sourceTypes), sourceId_(sourceId), target_(target), maps_(maps), defaultType_(defaultType) {}

    void Convert(TDict_item& dictType) const;
    void Convert(TAtribut& attribute) const;

private:
    template <class TObject>
    void ConvertObject(TObject& object) const;
    // False when the object keeps its type: nothing names a target type.
    template <class TObject>
    bool ConvertType(TObject& object, const TTyp& source) const;

    const TList_typ* sourceTypes_;
    int32_t sourceId_;
    const ttyp_sady& target_;
    const TPrevodSadyMapGlobal& maps_;
    const TTyp* defaultType_;
};

}  // namespace zentaro
