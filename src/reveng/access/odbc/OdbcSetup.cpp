#include "reveng/access/odbc/OdbcSetup.h"

#include "model/common/Cp1250.h"

namespace zentaro::access {

StringList InstalledOdbcDrivers(const OdbcApi& api) {
    std::string buffer(65536, '\0');
    WORD length = 0;
    StringList drivers;
    if (!api.SQLGetInstalledDrivers(buffer.data(), static_cast<WORD>(buffer.size() - 1), &length)) {
        return drivers;
    }
    // Names each ended by a zero byte, the list by a second one.
    for (size_t pos = 0; pos < buffer.size() && buffer[pos] != '\0';) {
        const size_t end = buffer.find('\0', pos);
        drivers.push_back(cp1250::FromUtf8(std::string_view(buffer).substr(pos, end - pos)));
        pos = end + 1;
    }
    return drivers;
}

bool WriteOdbcDataSource(const OdbcApi& api, const std::string& dsn, const std::string& driver) {
    return api.SQLWriteDSNToIni(cp1250::ToUtf8(dsn).c_str(), cp1250::ToUtf8(driver).c_str());
}

bool RemoveOdbcDataSource(const OdbcApi& api, const std::string& dsn) {
    return api.SQLRemoveDSNFromIni(cp1250::ToUtf8(dsn).c_str());
}

bool WriteOdbcProfileString(const OdbcApi& api, const std::string& section, const std::string& key,
                            const std::string& value, const std::string& file) {
    return api.SQLWritePrivateProfileString(cp1250::ToUtf8(section).c_str(), cp1250::ToUtf8(key).c_str(),
                                            cp1250::ToUtf8(value).c_str(), cp1250::ToUtf8(file).c_str());
}

std::string ReadOdbcProfileString(const OdbcApi& api, const std::string& section, const std::string& key,
                                  const std::string& defaultValue, const std::string& file) {
    std::string buffer(4096, '\0');
    const int length = api.SQLGetPrivateProfileString(cp1250::ToUtf8(section).c_str(), cp1250::ToUtf8(key).c_str(),
                                                      cp1250::ToUtf8(defaultValue).c_str(), buffer.data(),
                                                      static_cast<int>(buffer.size()), cp1250::ToUtf8(file).c_str());
    buffer.resize(static_cast<size_t>(std::max(length, 0)));
    return cp1250::FromUtf8(buffer.c_str());
}

}  // namespace zentaro::access
