#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "model/automation/Variant.h"
#include "reveng/access/TextBridge.h"
#include "reveng/connections/TZNAO_Query.h"

namespace zentaro::reveng {

class TZNAO_Connection;

// Ends a connect that a kind abandoned after telling the user in its own box: the connect
// answers false and nothing further is said.
class EConnectAbandoned : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// One open session of a connection kind; it reads the owner's values when it connects.
class TConnection {
public:
    explicit TConnection(TZNAO_Connection& owner) : owner_(owner) {}
    virtual ~TConnection() = default;
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    // Builds the kind's access parts; run once right after construction.
    virtual void InitConnection() = 0;
    // Frees them; run once before destruction.
    virtual void DoneConnection() = 0;
    // A new query bound to this session; nullptr for kinds without queries.
    virtual std::unique_ptr<TZNAO_Query> CreateQuery() = 0;
    // Names come upper-cased. An Empty answer means the name is unknown.
    virtual Variant GetProperty(const std::string& name);
    virtual Variant ExecuteCommand(const std::string& command, const std::string& argument);
    // The texts this session read in another form than the server's (TextBridge).
    virtual std::vector<access::LossyText> LossyTexts() const { return {}; }
    // Whether the server or the network ended this session (see DbLink::Lost).
    virtual bool Lost() const { return false; }

protected:
    TZNAO_Connection& Owner() const { return owner_; }

private:
    TZNAO_Connection& owner_;
};

// Runs DoneConnection before the object goes.
struct ConnectionDone {
    void operator()(TConnection* connection) const noexcept;
};
using ConnectionPtr = std::unique_ptr<TConnection, ConnectionDone>;

// The session object of a connection type, initialised; nullptr for type 1 and any unknown one.
// An InitConnection failure (an unknown database id of type 0) frees it and passes the error on.
ConnectionPtr CreateConnectionOfType(int32_t type, TZNAO_Connection& owner);

}  // namespace zentaro::reveng
