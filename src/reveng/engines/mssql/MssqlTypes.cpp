/*
 * Translates the server's type codes into the model's data type ids by linear search through two
 * constant tables. From version 7 on one code is enough; for 6.5 the user type and the storage
 * type are looked up separately or as a pair. A result of 0 means that no row matched.
 */
#include "reveng/engines/mssql/MssqlTypes.h"

namespace zentaro::mssql {

namespace {

struct XTypeRow {
    int32_t xtype;
    int32_t dataTypeId;
};

// Searched first to last.
constexpr XTypeRow kXTypeMap[] = {
    {127, 47},   // bigint
    {173, 130},  // binary
    {104, 150},  // bit
    {175, 10},   // char
    {61, 160},   // datetime
    {106, 100},  // decimal
    {62, 50},    // float
    {34, 120},   // image
    {56, 30},    // int
    {60, 70},    // money
    {239, 15},   // nchar
    {99, 115},   // ntext
    {108, 90},   // numeric
    {231, 25},   // nvarchar
    {59, 60},    // real
    {58, 170},   // smalldatetime
    {52, 40},    // smallint
    {122, 80},   // smallmoney
    {98, 190},   // sql_variant
    {35, 110},   // text
    {189, 180},  // timestamp
    {48, 45},    // tinyint
    {36, 185},   // uniqueidentifier
    {165, 140},  // varbinary
    {167, 20},   // varchar
};

struct TypeRow65 {
    int32_t userType;
    int32_t storageType;
    int32_t dataTypeId;
};

// In this order; rows of user type 0 are reached through the storage type alone.
constexpr TypeRow65 kTypeMap65[] = {
    {1, 47, 10},   {0, 47, 15},  {2, 39, 20},   {0, 39, 25},   {3, 45, 130},  {4, 37, 140},  {5, 48, 45},
    {6, 52, 40},   {7, 56, 30},  {8, 62, 50},   {10, 63, 90},  {11, 60, 70},  {12, 61, 160}, {16, 50, 150},
    {19, 35, 110}, {0, 35, 115}, {20, 34, 120}, {21, 122, 80}, {22, 58, 170}, {23, 59, 60},  {24, 55, 100},
    {80, 45, 180}, {0, 36, 185}, {0, 63, 47},   {0, 39, 190},
};

}  // namespace

int32_t MapXType(int32_t xtype) {
    for (const XTypeRow& row : kXTypeMap) {
        if (row.xtype == xtype) {
            return row.dataTypeId;
        }
    }
    return 0;
}

int32_t MapUserType65(int32_t userType) {
    // Several rows have user type 0; without this test such a type would always hit the first of
    // them, {0, 47, 15}.
    if (userType == 0) {
        return 0;
    }
    for (const TypeRow65& row : kTypeMap65) {
        if (row.userType == userType) {
            return row.dataTypeId;
        }
    }
    return 0;
}

// An exact pair wins; otherwise the first row with the storage type decides, so the row order
// matters. Storage type 39 with user type 0 gives 25, but with user type 100, which has no row, it
// gives 20 from {2, 39, 20}.
int32_t MapStorageType65(int32_t storageType, int32_t userType) {
    for (const TypeRow65& row : kTypeMap65) {
        if (row.userType == userType && row.storageType == storageType) {
            return row.dataTypeId;
        }
    }
    for (const TypeRow65& row : kTypeMap65) {
        if (row.storageType == storageType) {
            return row.dataTypeId;
        }
    }
    return 0;
}

bool HasTypeLength(int32_t dataTypeId) {
    switch (dataTypeId) {
        case 10:
        case 15:
        case 20:
        case 25:
        case 130:
        case 140:
            return true;
        // Types with a scale have a length too, so 90 and 100 also return true.
        default:
            return HasTypeScale(dataTypeId);
    }
}

bool HasTypeScale(int32_t dataTypeId) {
    return dataTypeId == 90 || dataTypeId == 100;
}

}  // namespace zentaro::mssql
