#pragma once

#include <memory>

#include "reveng/connections/TConnection.h"
#include "reveng/connections/dbisam/TDBISAMConnection.h"

namespace zentaro::reveng {

// Types 8 (local tables in the folders of param Paths) and 9 (a DBISAM server: params Host and
// Database, with the user and password). Without a DBISAM engine the connect fails.
class TConDBISAM : public TConnection {
public:
    TConDBISAM(TZNAO_Connection& owner, bool local) : TConnection(owner), local_(local) {}

    void InitConnection() override;
    void DoneConnection() override { connection_.reset(); }
    void Connect() override;
    void Disconnect() override;
    std::unique_ptr<TZNAO_Query> CreateQuery() override;
    // Every command is taken and answers false.
    Variant ExecuteCommand(const std::string& command, const std::string& argument) override;

private:
    bool local_;
    std::unique_ptr<TDBISAMConnection> connection_;
};

}  // namespace zentaro::reveng
