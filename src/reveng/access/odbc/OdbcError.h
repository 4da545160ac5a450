#pragma once

#include "reveng/access/AccessError.h"

namespace zentaro::access {

// An ODBC call failed; the text is the driver's diagnostics.
class EOdbcError : public EAccessError {
public:
    using EAccessError::EAccessError;
};

// A data source refused the connection, or a fetch failed.
class EOdbcConnectError : public EOdbcError {
public:
    using EOdbcError::EOdbcError;
};

}  // namespace zentaro::access
