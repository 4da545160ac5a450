#include "reveng/access/odbc/OdbcDiagnostics.h"

#include <algorithm>

#include "model/common/Cp1250.h"

namespace zentaro::access {

std::vector<std::string> ReadOdbcDiagnostics(const OdbcApi& api, SQLSMALLINT handleType, SQLHANDLE handle) {
    std::vector<std::string> messages;
    if (handle == SQL_NULL_HANDLE || !api.SQLGetDiagRec) {
        return messages;
    }
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        std::string text(1024, '\0');
        SQLSMALLINT length = 0;
        SQLRETURN result =
            api.SQLGetDiagRec(handleType, handle, record, state, &nativeError, reinterpret_cast<SQLCHAR*>(text.data()),
                              static_cast<SQLSMALLINT>(text.size()), &length);
        if (OdbcSucceeded(result) && length >= static_cast<SQLSMALLINT>(text.size())) {
            text.assign(static_cast<size_t>(length) + 1, '\0');
            result = api.SQLGetDiagRec(handleType, handle, record, state, &nativeError,
                                       reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLSMALLINT>(text.size()),
                                       &length);
        }
        if (!OdbcSucceeded(result)) {
            break;
        }
        text.resize(std::min<size_t>(static_cast<size_t>(std::max<SQLSMALLINT>(length, 0)), text.size()));
        messages.push_back(cp1250::FromUtf8(text));
    }
    return messages;
}

std::string GetOdbcDiagnostics(const OdbcApi& api, SQLSMALLINT handleType, SQLHANDLE handle) {
    std::string text;
    for (const std::string& message : ReadOdbcDiagnostics(api, handleType, handle)) {
        text += message + "\r";
    }
    return text;
}

void ShowOdbcDiagnostics(const OdbcApi& api, UiPrompt& prompt, SQLSMALLINT handleType, SQLHANDLE handle) {
    for (const std::string& message : ReadOdbcDiagnostics(api, handleType, handle)) {
        prompt.Ask(message, PromptIcon::Warning, PromptButtons::Ok);
    }
}

}  // namespace zentaro::access
