#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/common/Text.h"

namespace zentaro::reveng {

// Where the driver manager keeps its data sources and drivers: the user's odbc.ini ($ODBCINI,
// else ~/.odbc.ini), the system's ($ODBCSYSINI/odbc.ini, else /etc/odbc.ini) and the drivers'
// odbcinst.ini beside it.
struct OdbcIniFiles {
    std::filesystem::path user;
    std::filesystem::path system;
    std::filesystem::path drivers;
    static OdbcIniFiles FromEnvironment();
};

// One data source: its name, driver and the further name=value attributes.
struct OdbcDataSource {
    std::string name;
    std::string driver;
    StringList attributes;
    bool system = false;
};

// The user's data sources, then the system's, each in file order; a file that cannot be read
// lists none.
std::vector<OdbcDataSource> ListOdbcDataSources(const OdbcIniFiles& files);
// The installed drivers' names, in file order.
StringList ListOdbcDrivers(const OdbcIniFiles& files);

// Writes a user data source, in place of the one named `replaced` (when given) or of one with its
// name. The file is replaced whole (a temporary file renamed over it); an error leaves it as it
// was and passes on. A name or attribute that would break the file is refused.
void SaveUserDataSource(const OdbcIniFiles& files, const OdbcDataSource& source, const std::string& replaced = {});
void RemoveUserDataSource(const OdbcIniFiles& files, const std::string& name);

}  // namespace zentaro::reveng
