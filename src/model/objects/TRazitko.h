#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Text.h"

namespace zentaro {

// The title block: the descriptive data of the whole model. Each model holds exactly one, outside
// any list. Its XML form is the model file's properties (the model file writes them), so the
// element holds the frame only.
class TRazitko : public TBase2 {
public:
    // CREATED and MODIFIED are the owner's clock (the default clock without one).
    explicit TRazitko(ModelContext* owner);

    const char* ClassName() const override { return "TRazitko"; }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;
    // Frame, PROJECTNAME, AUTHOR, COMPANY, VERSION, CREATED, MODIFIED, DESCRIPTION; not MODELNAME
    // or STORAGE.
    bool IsEqual(const TBase& other) const override;
    // The model reader hands the title block the end tag of its record too; it is taken silently.
    void ReadTag(ByteReader& reader, uint16_t tag) override;

    std::string PROJECTNAME;
    std::string MODELNAME;
    std::string AUTHOR;
    std::string COMPANY;
    std::string VERSION;
    double CREATED = 0;
    double MODIFIED = 0;  // the binary model writer sets it to the moment of the save
    StringList DESCRIPTION;
    StringList STORAGE;  // the model's default storage clause
};

}  // namespace zentaro
