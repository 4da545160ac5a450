#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/automation/TZNAO.h"
#include "model/common/Text.h"
#include "reveng/connections/ConnectionServices.h"
#include "reveng/connections/TConnection.h"

namespace zentaro::reveng {

class TZNAO_Query;

// The "Database" script object: the values a connection needs, one session of the chosen kind
// at a time, and the queries made on it. Every object has a session of its own, so several can
// be connected at once.
class TZNAO_Connection : public TZNAO2 {
public:
    static constexpr int32_t kLastConnectionType = 10;

    explicit TZNAO_Connection(ConnectionServices services);
    ~TZNAO_Connection() override;

    const char* ClassName() const override { return "TZNAO_Connection"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    const ConnectionServices& Services() const { return services_; }

    // The setters refuse while connected, with the script's messages.
    int32_t DatabaseId() const { return databaseId_; }
    void SetDatabaseId(int32_t id);
    int32_t ConnectionType() const { return connectionType_; }
    void SetConnectionType(int32_t type);
    const std::string& UserName() const { return userName_; }
    void SetUserName(const std::string& name);
    const std::string& Password() const { return password_; }
    void SetPassword(const std::string& password);

    const StringList& Params() const { return params_; }
    std::string ParamsText() const;
    // The wizard's setter: refused while connected.
    void SetParams(const std::string& commaText);
    // The script's setter: taken also while connected, used at the next connect.
    void ReplaceParams(const std::string& commaText);
    std::string GetParam(const std::string& name) const;

    bool Connected() const { return connection_ != nullptr; }
    // False when the kind abandoned the connect after its own box; other failures raise. A
    // connected object stays as it is and answers true.
    bool Connect();
    void Disconnect();

    TZNAO_Query& DefineQuery(const std::string& sql);
    Variant Property(const std::string& name);
    Variant Execute(const std::string& command, const std::string& argument);

    const std::vector<std::unique_ptr<TZNAO_Query>>& Queries() const { return queries_; }
    // Connected, but the server or the network ended the session: only a disconnect is left.
    bool Lost() const { return connection_ && connection_->Lost(); }
    // The session of the chosen kind while connected, else nullptr.
    TConnection* Session() const { return connection_.get(); }
    // The texts the session read in another form than the server's; none without a session.
    std::vector<access::LossyText> LossyTexts() const {
        return connection_ ? connection_->LossyTexts() : std::vector<access::LossyText>{};
    }

private:
    void RefuseWhileConnected(const char* message) const;

    ConnectionServices services_;
    int32_t databaseId_ = 0;
    int32_t connectionType_ = 0;
    StringList params_;
    std::string userName_;
    std::string password_;
    ConnectionPtr connection_;
    std::vector<std::unique_ptr<TZNAO_Query>> queries_;  // freed before the session
};

}  // namespace zentaro::reveng
