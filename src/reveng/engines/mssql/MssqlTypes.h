#pragma once

#include <cstdint>

namespace zentaro::mssql {

// The data type ids of the SQL Server definitions for the server's own type codes; 0 when the
// code has no row.
int32_t MapXType(int32_t xtype);                                  // 7 and 2000
int32_t MapUserType65(int32_t userType);                          // 6.5; 0 for user type 0
int32_t MapStorageType65(int32_t storageType, int32_t userType);  // 6.5

// Types whose length the model keeps (prec), and those with a length and a scale.
bool HasTypeLength(int32_t dataTypeId);
bool HasTypeScale(int32_t dataTypeId);

}  // namespace zentaro::mssql
