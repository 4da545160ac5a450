/*
 * Fills the definition store of the fake program-wide object, either with a small definition built
 * by hand or with the shipped ones. The shipped files are read once into a static store, and a
 * fake whose store is empty and whose settings are at their defaults gets a copy of it; any other
 * fake reads the files itself. A built-in definition and its customisation are made as a pair
 * under one ID, which is how the second is found from the first.
 */
#include "support/project/FakeGlobal.h"
#include "support/SourceFolder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace zentaro::testing {

namespace {

// An empty userFolder becomes a path below the shipped folder, so the settings hold a non-empty
// path in either case.
DataFolders ShippedFolders(const std::filesystem::path& userFolder) {
    const std::filesystem::path shipped = SourceFolder() / "data";
    return {shipped, userFolder.empty() ? shipped / "no user folder" : userFolder};
}

// The shipped definitions loaded once per test program, with no user folder and the settings at
// their defaults; a FakeGlobal takes a copy, which it may change as it likes.
struct ShippedLoad {
    // Must stay declared before store, which is constructed from it: members are initialised in
    // the order of declaration.
    FakeDefinitionSettings settings;
    DefinitionStore store{settings};
    DefinitionLoadResult result;
};

// The static is filled on the first call only. A missing system file does not throw here; it stays
// in the kept result, and LoadShippedDefinitions throws for it on every call that uses the copy.
const ShippedLoad& ShippedLoadedOnce() {
    static const std::unique_ptr<ShippedLoad> load = [] {
        auto made = std::make_unique<ShippedLoad>();
        made->settings.folders = ShippedFolders({});
        made->result = made->store.LoadDefinitionFiles();
        return made;
    }();
    return *load;
}

// Looks at both lists, the shadowed definitions and the conversion maps, since one entry in any of
// them rules out the shared copy.
bool HoldsNothing(const DefinitionStore& store) {
    const auto empty = [](const tlist_sady_predek& list) {
        return list.Count() == 0 && list.SystemTemplates.Count() == 0 && list.Packages.Count() == 0;
    };
    return empty(store.TypeSets) && store.TypeSets.Shadowed().empty() && empty(store.CustomTypeSets) &&
           store.CustomTypeSets.ConversionMaps.Maps.Count() == 0;
}

}  // namespace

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
    // After the flags for length and scale come maximum, minimum and default of the length, then
    // the same for the scale: 38, 1, 10 and 10, 0, 2 give a length of 1 to 38, by default 10, and
    // a scale of 0 to 10, by default 2.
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
    definitionSettings.folders = ShippedFolders(userFolder);
    const bool asLoadedOnce = userFolder.empty() && definitionSettings.systemFile.empty() &&
                              definitionSettings.userFile.empty() && !definitionSettings.separateFiles &&
                              HoldsNothing(definitions);
    DefinitionLoadResult result;
    if (asLoadedOnce) {
        const ShippedLoad& load = ShippedLoadedOnce();
        definitions.CopyFrom(load.store);
        result = load.result;
    } else {
        result = definitions.LoadDefinitionFiles();
    }
    if (!result.systemFileFound) {
        throw std::runtime_error(result.MissingFileMessage());
    }
    return result;
}

}  // namespace zentaro::testing
