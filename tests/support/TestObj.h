#pragma once

#include <string>
#include <vector>

#include "model/base/FieldTable.h"
#include "model/base/ModelContext.h"
#include "model/base/TBase.h"
#include "model/lists/TTypedList.h"

// A small model class with fields of several kinds, stored through a field table as the real
// model classes are, and its typed list.
namespace zentaro::testing {

class TTestObj : public TBase {
public:
    static constexpr uint16_t kClassToken = 150;

    using TBase::TBase;
    const char* ClassName() const override { return "TTestObj"; }
    std::string GetInterfaceName() const override { return "ITestObj"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;
    bool IsEqual(const TBase& other) const override;
    const std::string& GetPhysicalName() const override { return PHNAME; }
    int32_t GetCountUserEditors() const override;
    Variant GetUserEditors(int32_t index) const override;

    int32_t COUNT = 0;
    std::string PHNAME;
    std::string TEXT;
    bool FLAG = true;
    uint8_t KIND = 0;
    StringList LINES;
    Point POS;
    std::vector<Point> POINTS;
};

// Without a type-library interface.
class TTestObj2 : public TBase2 {
public:
    using TBase2::TBase2;
    const char* ClassName() const override { return "TTestObj2"; }
};

class TList_test : public TTypedList<TTestObj> {
public:
    using TTypedList::TTypedList;
    const char* ClassName() const override { return "TList_test"; }
    std::string GetXmlElementName() const override { return "TESTOBJS"; }

protected:
    void InitNewItem(TTestObj& item) override { item.KIND = 9; }
    void InitAddedItem(TTestObj& item) override { item.NAME = Format("Obj%d", item.ID); }
};

// A list without an item class and without an element.
class TList_none : public TListCleared {
public:
    using TListCleared::TListCleared;
    const char* ClassName() const override { return "TList_none"; }
};

}  // namespace zentaro::testing
