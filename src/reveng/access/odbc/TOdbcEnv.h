#pragma once

#include <memory>
#include <vector>

#include "model/common/Services.h"
#include "model/common/Text.h"
#include "reveng/access/odbc/OdbcApi.h"
#include "reveng/access/odbc/OdbcData.h"

namespace zentaro::access {

class TOdbcConnect;

enum class TOdbcVerze { OdbcVer2, OdbcVer3 };

// The ODBC environment and the names of the data sources it lists. Driver messages go to the
// prompt as warning boxes.
class TOdbcEnv {
public:
    TOdbcEnv(std::shared_ptr<const OdbcLibraries> odbc, UiPrompt& prompt);
    ~TOdbcEnv();
    TOdbcEnv(const TOdbcEnv&) = delete;
    TOdbcEnv& operator=(const TOdbcEnv&) = delete;

    bool Active() const { return handle_.IsAllocated(); }
    // true: allocate, apply the version, list the data sources; false: free (with the handles of
    // the connections that use this environment). Setting the current value does nothing.
    void SetActive(bool active);
    SQLHENV Handle() const { return handle_.Get(); }

    TOdbcVerze Verze() const { return verze_; }
    // Applied at the next activation.
    void SetVerze(TOdbcVerze verze) { verze_ = verze; }

    // The data source names of the last listing, in the driver manager's order (Windows-1250).
    const StringList& DataSources() const { return dataSources_; }
    void ListDataSources();

    const OdbcApi& Api() const { return odbc_->Api(); }
    UiPrompt& Prompt() const { return prompt_; }

private:
    friend class TOdbcConnect;
    void Attach(TOdbcConnect* connect);
    void Detach(TOdbcConnect* connect);
    void ApplyVersion();

    std::shared_ptr<const OdbcLibraries> odbc_;
    UiPrompt& prompt_;
    OdbcHandle handle_;
    TOdbcVerze verze_ = TOdbcVerze::OdbcVer2;
    StringList dataSources_;
    std::vector<TOdbcConnect*> users_;
};

}  // namespace zentaro::access
