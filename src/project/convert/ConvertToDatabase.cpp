/*
 * Rewrites a model in place for another database, in an order that matters. Types are converted
 * first, through TypeConversion, then user type texts are judged against the new types, and only
 * then are names adapted and the properties the target lacks cleared. Text objects are matched by
 * the name of their kind, and the model ends with new GUIDs. The model must still be on its source
 * database on entry, since its data types, database ID and type set are read as the source's.
 */
#include <string>

#include "project/convert/ConvertToDatabase.h"
#include "project/convert/TypeConversion.h"
#include "project/convert/UserTypeConversion.h"
#include "project/definitions/DefinitionStore.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

// Moving a model (still on its source database) to another target database.
namespace zentaro {

namespace {

// The naming rule comes as a member pointer, so tables, columns and indexes share this wrapper.
// The result is built in a string of its own, which lets a caller assign it back to the very field
// that name refers to.
std::string Adapted(const ttyp_sady& target, void (ttyp_sady::*make)(std::string_view, std::string&) const,
                    const std::string& name) {
    std::string result;
    (target.*make)(name, result);
    return result;
}

// The target's capabilities, from its own variables only: the model's overrides describe the
// source, and the customisation is the user's, not the database's.
struct TargetFlags {
    explicit TargetFlags(ttyp_sady& t)
        : atrDefault(t.GetAtrDefaultSupp()),
          atrCheck(t.GetAtrCheckSupp()),
          atrNotNull(t.GetAtrNotNullSupp()),
          pkNotNull(t.GetPkNotNull()),
          indexDescend(t.GetIndexDescendSupp()),
          indexCaseSensitive(t.GetIndexCaseSensitive()),
          indexUnique(t.GetIndexUniqueSupp()),
          indexCluster(t.GetIndexClusterSupp()),
          indexItemDescend(t.GetIndexItDescendSupp()),
          indexStand(t.GetIndexStandSupp()),
          dri(t.GetDRISupp()),
          cardinality(t.GetCardinalitySupp()) {}

    bool atrDefault;
    bool atrCheck;
    bool atrNotNull;
    bool pkNotNull;
    bool indexDescend;
    bool indexCaseSensitive;
    bool indexUnique;
    bool indexCluster;
    bool indexItemDescend;
    bool indexStand;
    bool dri;
    bool cardinality;
};

void ClearIntegrityGeneration(TRelace& r) {
    // The choices are separate fields of the relation, so their addresses are listed to reset them
    // in one loop; a field missing from the list would carry the source's choice over to the
    // target.
    for (uint8_t* choice : {&r.LDRIPARUPDRESTRICT, &r.LDRIPARUPDCASCADE, &r.LDRIPARUPDSETNULL, &r.LDRIPARUPDSETDEFAULT,
                            &r.LDRIPARDELRESTRICT, &r.LDRIPARDELCASCADE, &r.LDRIPARDELSETNULL, &r.LDRIPARDELSETDEFAULT,
                            &r.LDRICHILDINSRESTRICT, &r.LDRICHILDUPDRESTRICT}) {
        *choice = 0;
    }
}

}  // namespace

void ConvertToDatabase(TProjekt& project, ttyp_sady& target, StringList& log) {
    log.clear();
    ttyp_sady* source = project.TypeSet();
    // The first two arguments describe the source, because the model has not been moved yet. The
    // last is the target's default type, the fallback for types that neither a mapping nor a
    // transform rule covers.
    const TypeConversion types(project.DataTypes(), project.DATABASEID, target,
                               project.Global().Definitions().CustomTypeSets.ConversionMaps,
                               target.DataTypes.FindById(target.DEFAULTTYPEID));
    const TargetFlags flags(target);

    log.push_back("Converting dictionary");
    for (TDict_item* dictType : project.DictTypes.Items()) {
        types.Convert(*dictType);
    }
    log.push_back("Converting attributes");
    for (TAtribut* attribute : project.Attributes.Items()) {
        // A column with a dictionary type follows that type, which the loop above has converted;
        // only columns with a type of their own are converted here.
        if (attribute->DICTTYPEID == 0) {
            types.Convert(*attribute);
        }
    }
    // Has to follow both type loops: it looks up each object's new type in the target, and by now
    // lists of values have become lengths and checks where the new type does not take them.
    ClearForeignUserTypes(project, target, source, log);
    log.push_back("Converting entities");
    for (TEntita* entity : project.Entities.Items()) {
        entity->TABLENAME = Adapted(target, &ttyp_sady::MakeTableName, entity->TABLENAME);
    }

    for (TDict_item* dictType : project.DictTypes.Items()) {
        if (!flags.atrDefault) {
            dictType->DEFAULT.clear();
        }
        // Runs after the type conversion, which may have added a check built from a list of
        // values; for a target without checks that one goes too.
        if (!flags.atrCheck) {
            dictType->CHECK.clear();
        }
    }
    for (TAtribut* a : project.Attributes.Items()) {
        a->COLNAME = Adapted(target, &ttyp_sady::MakeColumnName, a->COLNAME);
        // The order settles the case where both rules apply: a key column is made NOT NULL first,
        // and a target without NOT NULL support then clears it again like any other column.
        if (a->PK && flags.pkNotNull) {
            a->NOTNULL = true;
        }
        if (!flags.atrNotNull) {
            a->NOTNULL = false;
        }
        if (!flags.atrDefault) {
            a->DEFAULT.clear();
        }
        if (!flags.atrCheck) {
            a->CHECK.clear();
        }
    }
    for (TIndex* index : project.Indexes.Items()) {
        index->NAME = Adapted(target, &ttyp_sady::MakeIndexName, index->NAME);
        // A property survives only if the index had it and the target supports it; the conversion
        // never switches one on.
        index->DESCENDING = index->DESCENDING && flags.indexDescend;
        index->CASESENSITIVE = index->CASESENSITIVE && flags.indexCaseSensitive;
        index->UNIQUE = index->UNIQUE && flags.indexUnique;
        index->CLUSTERED = index->CLUSTERED && flags.indexCluster;
    }
    for (TIndex_item* item : project.IndexItems.Items()) {
        item->DESCENDING = item->DESCENDING && flags.indexItemDescend;
    }
    for (TRelace* relation : project.Relations.Items()) {
        ClearIntegrityGeneration(*relation);
        if (!flags.cardinality) {
            relation->CARDINALITYNVALUE = -1;
        }
    }
    if (!flags.dri) {
        ClearRelationIntegrity(project);
    }
    // Both definitions must report the support; a model without a source definition loses its
    // indexes as well.
    if (source == nullptr || !source->GetIndexStandSupp() || !flags.indexStand) {
        ClearIndexes(project);
        log.push_back("Indexes cannot be converted");
    }

    // Runs backwards because objects are deleted by position: a deletion at i shifts only objects
    // already handled.
    for (int i = project.TextObjects.Count() - 1; i >= 0; --i) {
        TTextObject& object = *project.TextObjects.GetItem(i);
        const TTextObjectType* sourceKind = nullptr;
        if (source != nullptr) {
            for (const TTextObjectType* kind : source->TextObjectTypes.Items()) {
                if (kind->TEXTOBJECTTYPE == object.TYPE) {
                    sourceKind = kind;
                    break;
                }
            }
        }
        // The type number is resolved within the source definition, and the kind's name, compared
        // without case, leads to the target's own number. If either step finds nothing, the object
        // is logged and removed.
        const TTextObjectType* targetKind =
            sourceKind != nullptr ? target.TextObjectTypes.FindByNameIgnoreCase(sourceKind->NAME) : nullptr;
        if (targetKind != nullptr) {
            object.TYPE = targetKind->TEXTOBJECTTYPE;
        } else {
            // Logged before the deletion, since object refers to the item about to be freed.
            log.push_back(Format("Text object \"%s\" cannot be converted", object.NAME.c_str()));
            project.TextObjects.DeleteAndFree(i);
        }
    }

    project.ModelGuid = project.Global().GetGuidGenerator().NewGuid();
    project.InstanceGuid = project.Global().GetGuidGenerator().NewGuid();
}

}  // namespace zentaro
