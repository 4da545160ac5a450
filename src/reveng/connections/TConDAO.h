#pragma once

#include <string>

#include "reveng/connections/TConnection.h"

namespace zentaro::reveng {

// The connect string of a database password: ";pwd=" and the password, empty without one.
std::string DaoConnectString(const std::string& databasePassword);

// Types 6 and 7: MS Access databases through DAO, which this system does not have. The connect
// checks its parameters as DAO would (an empty DbName ends in its box), then refuses.
class TConDAO : public TConnection {
public:
    TConDAO(TZNAO_Connection& owner, std::string engineName) : TConnection(owner), engine_(std::move(engineName)) {}

    void Connect() override;
    void Disconnect() override {}
    void InitConnection() override {}
    void DoneConnection() override {}
    std::unique_ptr<TZNAO_Query> CreateQuery() override { return nullptr; }

    const std::string& EngineName() const { return engine_; }

private:
    std::string engine_;
};

}  // namespace zentaro::reveng
