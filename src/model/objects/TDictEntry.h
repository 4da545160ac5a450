#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

// An entry of the model's default dictionary or check dictionary: three texts that attributes
// and dictionary types refer to by ID. The two kinds differ only in their record token and
// element name ("DEFAULTDICT", "CHECKDICT": the XML model file keeps them as additional elements).
class TDictEntry : public TBase2 {
public:
    using TBase2::TBase2;

    void Assign(const TBase& source) override;
    // Frame and the three texts (exact); an entry of the other kind is never equal.
    bool IsEqual(const TBase& other) const override;
    const std::string& GetPhysicalName() const override { return Text1; }

    std::string Text1;
    std::string Text2;
    std::string Text3;

protected:
    template <class T>
    static FieldTable BuildFields(uint16_t classToken, const char* xmlElement);
};

class TDefaultDict : public TDictEntry {
public:
    using TDictEntry::TDictEntry;
    const char* ClassName() const override { return "TDefaultDict"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }
};

class TCheckDict : public TDictEntry {
public:
    using TDictEntry::TDictEntry;
    const char* ClassName() const override { return "TCheckDict"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }
};

}  // namespace zentaro
