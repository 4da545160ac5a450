#pragma once

#include <string>
#include <vector>

#include "model/common/Services.h"
#include "reveng/access/odbc/OdbcApi.h"

namespace zentaro::access {

class TextBridge;

// The message texts of a handle's diagnostic records, in order (Windows-1250).
std::vector<std::string> ReadOdbcDiagnostics(const OdbcApi& api, SQLSMALLINT handleType, SQLHANDLE handle);
// The same as one text, each message followed by a carriage return.
std::string GetOdbcDiagnostics(const OdbcApi& api, SQLSMALLINT handleType, SQLHANDLE handle);
// Each message in a warning box of its own.
void ShowOdbcDiagnostics(const OdbcApi& api, UiPrompt& prompt, SQLSMALLINT handleType, SQLHANDLE handle);

}  // namespace zentaro::access
