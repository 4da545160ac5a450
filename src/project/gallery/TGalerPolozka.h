#pragma once

#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Text.h"
#include "project/clipboard/TSchranka.h"

namespace zentaro {

// One gallery item: a named, described model fragment that the user can drop onto a diagram.
// Element "GALERITEM": NAME, ID, GUID, AUTHOR, DESCRIPTION, CREATED, then the fragment's text form.
class TGalerPolozka : public TBase2 {
public:
    // No owner model; CREATED is now.
    explicit TGalerPolozka(ModelContext* owner);

    const char* ClassName() const override { return "TGalerPolozka"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // The base fields, AUTHOR, DESCRIPTION and the fragment (replacing this item's); CREATED stays.
    void Assign(const TBase& source) override;
    void WriteXmlFields(StringList& lines) const override;
    // The item's fields, then the same element as the fragment's content.
    void ReadXmlFields(const TXmlElement& element) override;

    bool IsSingleObject() const { return Fragment.IsSingleObject(); }

    std::string AUTHOR;
    StringList DESCRIPTION;
    double CREATED = 0;
    TSchranka Fragment;
};

}  // namespace zentaro
