#pragma once

#include <string>

#include "model/common/Text.h"
#include "reveng/access/odbc/OdbcApi.h"

// The installer functions through which the program's data-source dialog lists drivers and
// writes or removes data sources in the user's odbc.ini. Texts are Windows-1250.
namespace zentaro::access {

StringList InstalledOdbcDrivers(const OdbcApi& api);
// False when the driver manager refuses.
bool WriteOdbcDataSource(const OdbcApi& api, const std::string& dsn, const std::string& driver);
bool RemoveOdbcDataSource(const OdbcApi& api, const std::string& dsn);
bool WriteOdbcProfileString(const OdbcApi& api, const std::string& section, const std::string& key,
                            const std::string& value, const std::string& file);
std::string ReadOdbcProfileString(const OdbcApi& api, const std::string& section, const std::string& key,
                                  const std::string& defaultValue, const std::string& file);

}  // namespace zentaro::access
