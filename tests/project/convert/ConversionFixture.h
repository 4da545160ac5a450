#pragma once

#include <initializer_list>
#include <string>

#include "model/objects/TTextObject.h"
#include "model/objects/TTextObjectType.h"
#include "project/convert/ConvertToDatabase.h"
#include "project/definitions/DefinitionStore.h"
#include "support/project/ModelBuilder.h"

// A model on the test database and a second database to convert it to.
//
// Source types and their transform rules: Integer "INT" (no sizes), String "TEXT,500", Number
// "NUM,50,20", Counter "NOPE" (names no target type). The user mapped String explicitly to
// "nvarchar" keeping length and scale. Target "Other SQL": int4 (INT), text (TEXT, 1..200),
// numeric (NUM, 1..30 default 12, scale 0..8 default 3), nvarchar (1..100), varchar2 (the default,
// 1..100 default 40); names of at most 10 (tables), 8 (columns) and 6 (indexes) characters where a
// blank or "$" becomes "_". Text-object kinds: source 1 "Sequence" and 2 "Package", target
// 7 "SEQUENCE". Capabilities: the source supports column indexes; the target what Capable names.
namespace zentaro::testing {

inline constexpr int32_t kOtherDatabaseId = 200;
inline constexpr int32_t kInt4 = 11;
inline constexpr int32_t kText = 12;
inline constexpr int32_t kNumeric = 13;
inline constexpr int32_t kNvarchar = 16;
inline constexpr int32_t kVarchar2 = 15;

struct ConversionFixture : TestProject {
    ConversionFixture() : target(global.AddDefinition(kOtherDatabaseId, "Other SQL")) {
        TList_typ& source = definition.DataTypes;
        source.FindById(kIntegerType)->TRANSFORMTO = "INT";
        source.FindById(kStringType)->TRANSFORMTO = "TEXT,500";
        source.FindById(kNumberType)->TRANSFORMTO = "NUM,50,20";
        source.FindById(kCounterType)->TRANSFORMTO = "NOPE";
        definition.UserVariables().SetBoolean("lIndexStandSupp", true);
        AddKind(definition, 1, "Sequence");
        AddKind(definition, 2, "Package");

        target.DataTypes.AddType(kInt4, "int4", false, false, 0, 0, 0, 0, 0, 0)->TRANSFORMCODE = "INT";
        target.DataTypes.AddType(kText, "text", true, false, 200, 1, 50, 0, 0, 0)->TRANSFORMCODE = "TEXT";
        target.DataTypes.AddType(kNumeric, "numeric", true, true, 30, 1, 12, 8, 0, 3)->TRANSFORMCODE = "NUM";
        target.DataTypes.AddType(kNvarchar, "nvarchar", true, false, 100, 1, 30, 0, 0, 0);
        target.DataTypes.AddType(kVarchar2, "varchar2", true, false, 100, 1, 40, 0, 0, 0);
        target.DEFAULTTYPEID = kVarchar2;
        target.DEFAULTCHAR = "_";
        target.INVALIDCHARACTERS = " $";
        target.MAXLENGTHTABLENAME = 10;
        target.MAXLENGTHCOLNAME = 8;
        target.MAXLENGTHINDEXNAME = 6;
        target.DEFAULTFOREIGNKEYNAME = "fk_%relname%";
        AddKind(target, 7, "SEQUENCE ");

        TPrevodSadyMap& map = *global.definitions.CustomTypeSets.ConversionMaps.Maps.AddNew();
        map.IDFROM = kTestDatabaseId;
        map.IDTO = kOtherDatabaseId;
        TPrevodSadyMapDataType& mapping = *map.Mappings.AddNew();
        mapping.IDFROMDATATYPE = kStringType;
        mapping.IDTODATATYPE = kNvarchar;
        mapping.Changed = true;
        global.definitions.CustomTypeSets.ConversionMaps.ResolveTypes(global.definitions.TypeSets);
    }

    static void AddKind(ttyp_sady& d, int32_t code, const char* name) {
        TTextObjectType& kind = *d.TextObjectTypes.AddNew();
        kind.NAME = name;
        kind.TEXTOBJECTTYPE = code;
    }

    void Capable(std::initializer_list<const char*> flags) {
        for (const char* flag : flags) {
            target.UserVariables().SetBoolean(flag, true);
        }
    }

    TTextObject& TextObject(const char* name, int32_t type) {
        TTextObject& object = *model.TextObjects.AddNew();
        object.NAME = name;
        object.TYPE = type;
        return object;
    }

    // Converts the model in place, as the conversion run does on its copy.
    StringList Convert() {
        StringList log{"earlier"};
        ConvertToDatabase(model, target, log);
        return log;
    }

    ttyp_sady& target;
};

}  // namespace zentaro::testing
