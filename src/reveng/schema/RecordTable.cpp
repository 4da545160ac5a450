/*
 * Puts the dump of a record class together from its base's table, its own fields and an optional
 * explicit order, and writes a record by running the dump's writers in turn.
 */
#include "reveng/schema/RecordTable.h"

#include <algorithm>

namespace zentaro {

namespace {

using DumpField = RecordTable::DumpField;

const DumpField* FindField(const std::vector<DumpField>& fields, const std::string& element) {
    const auto found =
        std::find_if(fields.begin(), fields.end(), [&element](const DumpField& f) { return f.element == element; });
    return found == fields.end() ? nullptr : &*found;
}

}  // namespace

RecordTable::RecordTable(const RecordTable* base, RecordNames names, MemberTable members, std::vector<DumpField> fields,
                         std::optional<std::vector<std::string>> dumpOrder)
    : names_(std::move(names)), members_(std::move(members)) {
    if (base != nullptr) {
        dumpable_ = base->dumpable_;
        dump_ = base->dump_;
    }
    for (DumpField& field : fields) {
        // Inherited elements and those added before are both in dumpable_, so no element name can
        // occur twice.
        if (FindField(dumpable_, field.element) != nullptr) {
            throw std::logic_error(names_.className + " dumps " + field.element + " twice");
        }
        // The copy comes first, since the field may be moved into dump_ below.
        dumpable_.push_back(field);
        if (!dumpOrder) {
            dump_.push_back(std::move(field));
        }
    }
    // An explicit order extends the inherited dump: naming an element that is already in it
    // throws, and fields left unnamed are not dumped.
    for (const std::string& element : dumpOrder.value_or(std::vector<std::string>{})) {
        const DumpField* field = FindField(dumpable_, element);
        if (field == nullptr || FindField(dump_, element) != nullptr) {
            throw std::logic_error(names_.className + " has no further field to dump as " + element);
        }
        dump_.push_back(*field);
    }
}

void RecordTable::WriteFields(const TReTable& record, StringList& lines) const {
    for (const DumpField& field : dump_) {
        field.write(record, lines);
    }
}

}  // namespace zentaro
