#pragma once

#include <cstdint>

#include "model/automation/DispatchHandle.h"
#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/lists/TTypedList.h"

namespace zentaro {

class TTyp;

// How one data type of a source definition becomes a type of a target definition: the target type
// and the length and scale to give (-1 keeps the current value). NAME is the source type's name.
class TPrevodSadyMapDataType : public TBase2 {
public:
    using TBase2::TBase2;

    const char* ClassName() const override { return "TPrevodSadyMapDataType"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // Every field, the change flag and the resolved types included.
    void Assign(const TBase& source) override;
    // A stored mapping is one the user chose: reading sets the change flag.
    void ReadXmlFields(const TXmlElement& element) override;

    // Adapts a length and scale to the target type's limits, or gives its defaults where it takes
    // none. A mapping whose target type is not resolved changes nothing and answers false: the
    // caller must then keep the object's type as well.
    bool ApplyTo(int32_t& length, int32_t& scale) const;

    // The resolved types; nullptr when unresolved or when the definition holding them is gone.
    TTyp* SourceType() const;
    TTyp* TargetType() const;
    void SetSourceType(const TTyp* type);
    void SetTargetType(const TTyp* type);

    int32_t IDFROMDATATYPE = 0;
    int32_t IDTODATATYPE = 0;
    bool Changed = false;  // the user chose this mapping; only such mappings are stored
    int32_t LENGTH = -1;
    int32_t DECIMAL = -1;

private:
    // Weak, so a mapping never reaches a type of a definition that was freed or reloaded.
    DispatchHandle sourceType_;
    DispatchHandle targetType_;
};

class TListPrevodSadyDataType : public TTypedList<TPrevodSadyMapDataType> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TListPrevodSadyDataType"; }
    std::string GetXmlElementName() const override { return "DATATYPES"; }

    // Appends a mapping per DATATYPE child, keeping the stored IDs.
    void ReadXml(const TXmlElement& element) override;
    void WriteXml(StringList& lines) const override { ToXmlLines(lines); }
};

}  // namespace zentaro
