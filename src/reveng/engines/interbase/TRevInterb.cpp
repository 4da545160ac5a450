#include "reveng/engines/interbase/TRevInterb.h"

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTyp.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/interbase/InterbaseRows.h"
#include "reveng/engines/interbase/InterbaseTypes.h"

namespace zentaro::interbase {

bool IsSystemName(std::string_view name) {
    return cp1250::UpperCase(name.substr(0, 4)) == "RDB$";
}

bool IsServerMadeName(std::string_view name) {
    const std::string_view trimmed = TrimBlanksView(name);
    if (IsSystemName(trimmed)) {
        return true;
    }
    constexpr std::string_view kInteg = "INTEG_";
    return trimmed.size() > kInteg.size() && trimmed.substr(0, kInteg.size()) == kInteg &&
           trimmed.find_first_not_of("0123456789", kInteg.size()) == std::string_view::npos;
}

std::string WithoutEnclosingParentheses(const std::string& text) {
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') {
        return text;
    }
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0 && i + 1 < text.size()) {
            return text;
        }
    }
    return depth == 0 ? TrimBlanks(text.substr(1, text.size() - 2)) : text;
}

std::string StripKeyword(std::string_view text, std::string_view keyword, bool atStart) {
    const std::string upper = cp1250::UpperCase(text);
    const size_t at = upper.find(keyword);
    if (at == std::string::npos || (atStart && at != 0)) {
        return std::string(text);
    }
    return TrimBlanks(text.substr(at + keyword.size()));
}

std::string SqlString(std::string_view text) {
    return "'" + ReplaceTextAll(text, "'", "''") + "'";
}

void AppendText(std::vector<std::string>& lines, std::string_view text) {
    for (std::string& line : SplitLines(text)) {
        lines.push_back(std::move(line));
    }
}

std::vector<TRVList*> tRevInterb::AllLists() {
    return {&Relations,      &Views,          &RelationFields,   &Fields,     &RelationConstraints,
            &RefConstraints, &IndexSegments,  &Indices,          &Triggers,   &Generators,
            &Exceptions,     &Collations,     &CheckConstraints, &Procedures, &ProcedureParameters,
            &Roles,          &UserPrivileges, &Dependencies};
}

void tRevInterb::Clear() {
    for (TRVList* list : AllLists()) {
        list->Clear();
    }
    DatabaseCharacterSet.clear();
}

void tRevInterb::Log(const std::string& text) const {
    if (OnLog) {
        OnLog(text);
    }
}

void tRevInterb::Pump() const {
    if (ProcessEvents) {
        ProcessEvents();
    }
}

void tRevInterb::Run() {
    madeNames_.clear();
    ConvertDomains();
    ConvertTables();
    ConvertPrimaryKeys();
    if (LoadIndexes) {
        ConvertIndexes();
    }
    ConvertExceptions();
    const std::vector<const RelationConstraint*> constraints = ConstraintsInStableOrder();
    ConvertConstraints(constraints);
    ConvertForeignKeys(constraints);
    if (LoadTriggers) {
        ConvertTriggers();
    }
    ConvertGenerators();
    if (LoadProcedures) {
        ConvertProcedures();
    }
    if (LoadViews) {
        ConvertViews();
    }
    if (LoadPermissions) {
        ConvertPermissions();
    }
    Model->RecalcMaxIds();
}

MappedType tRevInterb::MapType(const Field& field, std::string_view owner) const {
    MappedType type = MapFieldType(field, InterbaseType);
    constexpr int32_t kBooleanField = 23;
    const ttyp_sady* target = Model != nullptr ? Model->TypeSet() : nullptr;
    if (field.fieldType == kBooleanField && target != nullptr) {
        // A copy of the definition may have the boolean the InterBase versions lack.
        if (const TTyp* boolean = target->DataTypes.FindByTransformCode("BOOL")) {
            return {boolean->ID, 0, 0, boolean->NAME, {}};
        }
    }
    if (!type.unknownName.empty()) {
        Log(Format("%s: the type %s (%d) becomes Char(20)", std::string(owner).c_str(), type.unknownName.c_str(),
                   field.fieldType));
    }
    constexpr int32_t kDefaultSegment = 80;
    if (type.dataTypeId == kTextBlob && field.segmentLength != 0 && field.segmentLength != kDefaultSegment) {
        Log(Format("%s: the segment size %d of a text blob is left out", std::string(owner).c_str(),
                   field.segmentLength));
    }
    return type;
}

std::string tRevInterb::MadeName(const std::string& base) {
    std::string name = base;
    for (int n = 2; !madeNames_.insert(name).second; ++n) {
        name = base + "_" + std::to_string(n);
    }
    return name;
}

std::string tRevInterb::Name(std::string_view name) const {
    if (InterbaseType != kDialect3) {
        return std::string(name);
    }
    return "\"" + ReplaceTextAll(name, "\"", "\"\"") + "\"";
}

const Relation* tRevInterb::FindTable(std::string_view name) const {
    for (const Relation* table : Rows<Relation>(Relations)) {
        if (SameTextTrim(table->relationName, name)) {
            return table;
        }
    }
    return nullptr;
}

const Relation* tRevInterb::FindSelectedTable(std::string_view name) const {
    for (const Relation* table : Rows<Relation>(Relations)) {
        if (table->selected && SameTextTrim(table->relationName, name)) {
            return table;
        }
    }
    return nullptr;
}

TEntita* tRevInterb::FindEntity(std::string_view name, bool last) const {
    TEntita* found = nullptr;
    for (TEntita* entity : Model->Entities.Items()) {
        if (SameTextTrim(entity->NAME, name)) {
            found = entity;
            if (!last) {
                break;
            }
        }
    }
    return found;
}

TAtribut* tRevInterb::FindAttribute(const TEntita& entity, std::string_view name, bool byColumn, bool last) const {
    TAtribut* found = nullptr;
    for (TAtribut* attribute : Model->Attributes.Items()) {
        if (attribute->ENTITYID == entity.ID && SameTextTrim(byColumn ? attribute->COLNAME : attribute->NAME, name)) {
            found = attribute;
            if (!last) {
                break;
            }
        }
    }
    return found;
}

const Collation* tRevInterb::FindCollation(int32_t characterSetId, int32_t collationId) const {
    for (const Collation* collation : Rows<Collation>(Collations)) {
        if (collation->characterSetId == characterSetId && collation->collationId == collationId) {
            return collation;
        }
    }
    return nullptr;
}

}  // namespace zentaro::interbase
