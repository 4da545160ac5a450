/*
 * Drops user type texts that the target database would not understand. TakesUserTypesOf compares
 * the two SQL dialects once for the whole model; if they differ, dictionary types and then
 * attributes are walked, and Cleared decides for each object. The objects must already carry the
 * target's types, because Cleared looks them up there.
 */
#include "project/convert/UserTypeConversion.h"

#include "model/common/Cp1250.h"
#include "model/objects/TTyp.h"
#include "project/convert/ValueListType.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// Trimmed and upper-cased, so that spelling differences in case or outer blanks do not make two
// dialects; an empty result counts as no dialect named.
std::string DialectOf(ttyp_sady& definition) {
    return cp1250::UpperCase(TrimBlanks(definition.UserVariables().GetString("SqlDialect")));
}

// Clears the object's user type unless its new type lists values; the type the object keeps, or
// nullopt when nothing was cleared.
template <class TObject>
std::optional<std::string> Cleared(TObject& object, const ttyp_sady& target) {
    if (IsBlank(object.USERDATATYPE)) {
        return std::nullopt;
    }
    const TTyp* type = target.DataTypes.FindById(object.DATATYPEID);
    // For a type that lists values the text is the list itself, which the type needs, so it stays
    // whatever the dialect.
    if (type != nullptr && ValueListKindOf(*type) != ValueListKind::kNone) {
        return std::nullopt;
    }
    object.USERDATATYPE.clear();
    // If the target has no type with this ID the text is cleared all the same, and the log gets a
    // general wording instead of a formatted type.
    return type != nullptr ? type->FormatType(object.LENGTH, object.DECIMAL) : std::string("its type");
}

}  // namespace

bool TakesUserTypesOf(ttyp_sady& target, ttyp_sady* source) {
    // A missing source leaves nothing to compare. ClearForeignUserTypes relies on this answer:
    // once it gets past its check, source is not null and can be dereferenced.
    if (source == nullptr || source->ID == target.ID) {
        return true;
    }
    const std::string from = DialectOf(*source);
    const std::string to = DialectOf(target);
    return from.empty() || to.empty() || from == to;
}

void ClearForeignUserTypes(TProjekt& project, ttyp_sady& target, ttyp_sady* source, StringList& log) {
    if (TakesUserTypesOf(target, source)) {
        return;
    }
    const std::string reason = Format("%s does not take %s's types", target.NAME.c_str(), source->NAME.c_str());
    for (TDict_item* dictType : project.DictTypes.Items()) {
        // Copied before Cleared empties the field, because the log line quotes the old text.
        const std::string text = TrimBlanks(dictType->USERDATATYPE);
        if (const std::optional<std::string> kept = Cleared(*dictType, target)) {
            log.push_back(Format("Dictionary type \"%s\": the user type \"%s\" is cleared (%s); its type is %s",
                                 dictType->NAME.c_str(), text.c_str(), reason.c_str(), kept->c_str()));
        }
    }
    for (TAtribut* attribute : project.Attributes.Items()) {
        if (attribute->DICTTYPEID != 0) {
            continue;  // the dictionary type's user type is the column's
        }
        const std::string text = TrimBlanks(attribute->USERDATATYPE);
        if (const std::optional<std::string> kept = Cleared(*attribute, target)) {
            const TEntita* entity = project.Entities.FindById(attribute->ENTITYID);
            log.push_back(
                Format("Attribute \"%s\" of entity \"%s\": the user type \"%s\" is cleared (%s); its type is %s",
                       attribute->NAME.c_str(), entity != nullptr ? entity->NAME.c_str() : "?", text.c_str(),
                       reason.c_str(), kept->c_str()));
        }
    }
}

}  // namespace zentaro
