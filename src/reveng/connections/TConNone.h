#pragma once

#include "reveng/connections/TConnection.h"

namespace zentaro::reveng {

// Type 10: no database. Connecting always succeeds and there are no queries.
class TConNone : public TConnection {
public:
    using TConnection::TConnection;

    void Connect() override {}
    void Disconnect() override {}
    void InitConnection() override {}
    void DoneConnection() override {}
    std::unique_ptr<TZNAO_Query> CreateQuery() override { return nullptr; }
};

}  // namespace zentaro::reveng
