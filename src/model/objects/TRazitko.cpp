/*
 * Sets up, stores, copies and compares the title block of a model. Both times start from a clock
 * reading, and Assign replaces them with those of the source. The table has binary numbers for the
 * fields but only the element name for XML.
 */
#include "model/objects/TRazitko.h"

#include "model/base/ModelContext.h"
#include "model/common/SystemClock.h"

namespace zentaro {

TRazitko::TRazitko(ModelContext* owner) : TBase2(owner) {
    // The clock is read once, so a new block has exactly equal CREATED and MODIFIED; two readings
    // could differ.
    const double now = owner != nullptr ? owner->GetClock().Now() : DefaultClock().Now();
    CREATED = now;
    MODIFIED = now;
}

const FieldTable& TRazitko::Fields() {
    static const FieldTable table = FieldTable::Build<TRazitko>(nullptr, [](FieldTableBuilder<TRazitko>& t) {
        t.ClassToken(3);
        t.XmlElement("STAMP");
        t.Binary(1000, &TRazitko::PROJECTNAME);
        t.Binary(1001, &TRazitko::MODELNAME);
        t.Binary(1002, &TRazitko::AUTHOR);
        t.Binary(1003, &TRazitko::COMPANY);
        t.Binary(1004, &TRazitko::VERSION);
        t.Binary(1005, &TRazitko::CREATED);
        t.Binary(1006, &TRazitko::MODIFIED);
        t.Binary(1007, &TRazitko::DESCRIPTION);
        t.Binary(1008, &TRazitko::STORAGE);
    });
    return table;
}

void TRazitko::Assign(const TBase& source) {
    TBase2::Assign(source);
    const auto& s = dynamic_cast<const TRazitko&>(source);
    PROJECTNAME = s.PROJECTNAME;
    MODELNAME = s.MODELNAME;
    AUTHOR = s.AUTHOR;
    COMPANY = s.COMPANY;
    VERSION = s.VERSION;
    CREATED = s.CREATED;
    MODIFIED = s.MODIFIED;
    DESCRIPTION = s.DESCRIPTION;
    STORAGE = s.STORAGE;
}

// The times are compared as exact doubles, so two blocks that differ only in the moment of their
// save are unequal.
bool TRazitko::IsEqual(const TBase& other) const {
    const auto* o = dynamic_cast<const TRazitko*>(&other);
    return o != nullptr && TBase2::IsEqual(other) && PROJECTNAME == o->PROJECTNAME && AUTHOR == o->AUTHOR &&
           COMPANY == o->COMPANY && VERSION == o->VERSION && CREATED == o->CREATED && MODIFIED == o->MODIFIED &&
           DESCRIPTION == o->DESCRIPTION;
}

void TRazitko::ReadTag(ByteReader& reader, uint16_t tag) {
    // Only the end tag is dropped here; other tags still go to the base reader.
    if (tag != kTagEnd) {
        TBase2::ReadTag(reader, tag);
    }
}

}  // namespace zentaro
