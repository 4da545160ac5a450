#include "support/project/FakeGlobal.h"
#include "support/SourceFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zentaro::testing {

ttyp_sady& FakeGlobal::AddDefinition(int32_t id, const std::string& name) {
    auto* definition = static_cast<ttyp_sady*>(definitions.TypeSets.AddNew());
    definition->ID = id;
    definition->NAME = name;
    definitions.TypeSets.RaiseLastId(id);
    auto* custom = static_cast<TCustom_Typ_Sady*>(definitions.CustomTypeSets.AddNew());
    custom->ID = id;
    custom->NAME = name;
    definitions.CustomTypeSets.RaiseLastId(id);
    return *definition;
}

TCustom_Typ_Sady& FakeGlobal::Customisation(int32_t id) {
    TCustom_Typ_Sady* custom = definitions.CustomTypeSets.FindTypeSet(id);
    if (custom == nullptr) {
        throw std::logic_error("the test made no customisation of that database");
    }
    return *custom;
}

ttyp_sady& FakeGlobal::AddTestDefinition() {
    ttyp_sady& d = AddDefinition(kTestDatabaseId, "Test SQL");
    d.DataTypes.AddType(kIntegerType, "Integer", false, false, 0, 0, 0, 0, 0, 0)->PHNAME = "INTEGER";
    d.DataTypes.AddType(kStringType, "String", true, false, 255, 1, 20, 0, 0, 0)->PHNAME = "VARCHAR";
    d.DataTypes.AddType(kNumberType, "Number", true, true, 38, 1, 10, 10, 0, 2)->PHNAME = "DECIMAL";
    TTyp* counter = d.DataTypes.AddType(kCounterType, "Counter", false, false, 0, 0, 0, 0, 0, 0);
    counter->PHNAME = "SERIAL";
    counter->EXPORTTO = kIntegerType;
    d.DEFAULTTYPEID = kStringType;
    d.DEFAULTCHAR = "_";
    d.INVALIDCHARACTERS = " -";
    d.MAXLENGTHTABLENAME = 30;
    d.MAXLENGTHCOLNAME = 30;
    d.MAXLENGTHINDEXNAME = 30;
    d.DEFAULTFOREIGNKEYNAME = "fk_%childtablename%_%parenttablename%";
    d.KEYWORDS = {"SELECT", "TABLE", "ORDER"};
    return d;
}

DefinitionLoadResult FakeGlobal::LoadShippedDefinitions(const std::filesystem::path& userFolder) {
    definitionSettings.folders.shipped = SourceFolder() / "data";
    definitionSettings.folders.user =
        userFolder.empty() ? definitionSettings.folders.shipped / "no user folder" : userFolder;
    DefinitionLoadResult result = definitions.LoadDefinitionFiles();
    if (!result.systemFileFound) {
        throw std::runtime_error(result.MissingFileMessage());
    }
    return result;
}

}  // namespace zentaro::testing
