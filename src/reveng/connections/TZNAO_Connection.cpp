/*
 * Gives scripts a database connection: the settings are stored first, Connect builds a session
 * from them, and queries, properties and commands then go through that session. Whether
 * connection_ is set is the whole connected state; it is filled once the session's own Connect has
 * succeeded and emptied by Disconnect. Queries are owned in queries_ and stay there after a
 * disconnect, closed, until this object is destroyed.
 */
#include "reveng/connections/TZNAO_Connection.h"

#include "model/automation/CallContext.h"
#include "model/common/Cp1250.h"
#include "reveng/connections/CommaText.h"
#include "reveng/connections/TZNAO_Query.h"

namespace zentaro::reveng {

TZNAO_Connection::TZNAO_Connection(ConnectionServices services) : services_(services) {}

TZNAO_Connection::~TZNAO_Connection() {
    // Queries may still hold cursors of the session, so they go first. The reset then runs
    // DoneConnection through the pointer's deleter.
    queries_.clear();
    connection_.reset();
}

const MemberTable& TZNAO_Connection::ClassMembers() {
    using Self = TZNAO_Connection;
    // Built once, on the first call, on top of the table of TZNAO2. Script arguments count from 1,
    // and the two DefineQuery and two Execute entries differ by their parameter lists.
    static const MemberTable table = MemberTable::Build<Self>(&TZNAO2::ClassMembers(), [](MemberTableBuilder<Self>& b) {
        b.AddProperty(
            "DatabaseId", ZNST_INT, [](Self& o, CallContext& ctx) { o.SetDatabaseId(ctx.ArgAsInt(1)); },
            [](Self& o, CallContext& ctx) { ctx.ReturnInt(o.databaseId_); });
        b.AddProperty(
            "ConnectionType", ZNST_INT, [](Self& o, CallContext& ctx) { o.SetConnectionType(ctx.ArgAsInt(1)); },
            [](Self& o, CallContext& ctx) { ctx.ReturnInt(o.connectionType_); });
        b.AddProperty(
            "Connected", ZNST_BOOL,
            [](Self& o, CallContext& ctx) {
                if (ctx.ArgAsBool(1)) {
                    // The answer is dropped here: an abandoned connect raises nothing on this
                    // path, and the script sees it by reading Connected back as false.
                    o.Connect();
                } else {
                    o.Disconnect();
                }
            },
            [](Self& o, CallContext& ctx) { ctx.ReturnBool(o.Connected()); });
        b.AddProperty(
            "Params", ZNST_STRING, [](Self& o, CallContext& ctx) { o.ReplaceParams(ctx.ArgAsString(1)); },
            [](Self& o, CallContext& ctx) { ctx.ReturnString(o.ParamsText()); });
        b.AddProperty(
            "UserName", ZNST_STRING, [](Self& o, CallContext& ctx) { o.SetUserName(ctx.ArgAsString(1)); },
            [](Self& o, CallContext& ctx) { ctx.ReturnString(o.userName_); });
        b.AddProperty(
            "Password", ZNST_STRING, [](Self& o, CallContext& ctx) { o.SetPassword(ctx.ArgAsString(1)); },
            [](Self& o, CallContext& ctx) { ctx.ReturnString(o.password_); });
        b.AddFunction("Connect", {}, [](Self& o, CallContext& ctx) { ctx.ReturnBool(o.Connect()); });
        b.AddProcedure("Disconnect", {}, [](Self& o, CallContext&) { o.Disconnect(); });
        b.AddFunction("DefineQuery", {}, [](Self& o, CallContext& ctx) { ctx.ReturnObject(&o.DefineQuery({})); });
        b.AddFunction("DefineQuery", {ZNST_STRING},
                      [](Self& o, CallContext& ctx) { ctx.ReturnObject(&o.DefineQuery(ctx.ArgAsString(1))); });
        b.AddFunction("Property", {ZNST_STRING},
                      [](Self& o, CallContext& ctx) { ctx.SetResult(o.Property(ctx.ArgAsString(1))); });
        b.AddFunction("Execute", {ZNST_STRING},
                      [](Self& o, CallContext& ctx) { ctx.SetResult(o.Execute(ctx.ArgAsString(1), {})); });
        b.AddFunction("Execute", {ZNST_STRING, ZNST_STRING}, [](Self& o, CallContext& ctx) {
            ctx.SetResult(o.Execute(ctx.ArgAsString(1), ctx.ArgAsString(2)));
        });
    });
    return table;
}

void TZNAO_Connection::RefuseWhileConnected(const char* message) const {
    // A lost session still counts as connected, so the settings guarded here stay locked until
    // Disconnect.
    if (Connected()) {
        throw ZNAO_Exception(message);
    }
}

void TZNAO_Connection::SetDatabaseId(int32_t id) {
    RefuseWhileConnected("Unable to change the database type.\r\nYou are connected to database.");
    databaseId_ = id;
}

void TZNAO_Connection::SetConnectionType(int32_t type) {
    RefuseWhileConnected("Unable to change the connection type.\r\nYou are connected to database.");
    // Type 1 passes this check of 0 to 10 but has no session class, so it is refused later, in
    // Connect, with the same message.
    if (type < 0 || type > kLastConnectionType) {
        throw ZNAO_Exception("Invalid connection type.");
    }
    connectionType_ = type;
}

void TZNAO_Connection::SetUserName(const std::string& name) {
    RefuseWhileConnected("Unable to change user. You are connected to database.");
    userName_ = name;
}

void TZNAO_Connection::SetPassword(const std::string& password) {
    RefuseWhileConnected("Unable to change password. You are connected to database.");
    password_ = password;
}

std::string TZNAO_Connection::ParamsText() const {
    return ToCommaText(params_);
}

void TZNAO_Connection::SetParams(const std::string& commaText) {
    RefuseWhileConnected("Unable to change connection parameters. You are connected to database.");
    ReplaceParams(commaText);
}

void TZNAO_Connection::ReplaceParams(const std::string& commaText) {
    params_ = FromCommaText(commaText);
}

std::string TZNAO_Connection::GetParam(const std::string& name) const {
    return ValueOfName(params_, name);
}

bool TZNAO_Connection::Connect() {
    if (Connected()) {
        return true;
    }
    // A local holds the new session until it is connected. If its Connect throws, the deleter
    // frees it and connection_ stays null, so a later attempt starts afresh with the values set by
    // then.
    ConnectionPtr connection = CreateConnectionOfType(connectionType_, *this);
    if (!connection) {
        throw ZNAO_Exception("Invalid connection type.");
    }
    try {
        connection->Connect();
    } catch (const EConnectAbandoned&) {
        return false;
    }
    connection_ = std::move(connection);
    return true;
}

void TZNAO_Connection::Disconnect() {
    if (!connection_) {
        return;
    }
    // The queries let go of their cursors before the session they read from closes.
    for (const auto& query : queries_) {
        // Queries of earlier sessions are in the list too; they are already closed and skip the
        // work.
        query->ConnectionClosed();
    }
    // Moving the session out first makes Connected() false at once. Even if the session's
    // Disconnect throws, this object counts as disconnected and the local frees the session.
    ConnectionPtr connection = std::move(connection_);
    connection->Disconnect();
}

TZNAO_Query& TZNAO_Connection::DefineQuery(const std::string& sql) {
    if (!Connected()) {
        throw ZNAO_Exception("Unable to create query. You aren't connected to database.");
    }
    std::unique_ptr<TZNAO_Query> query = connection_->CreateQuery();
    if (!query) {
        throw ZNAO_Exception("Unable to create query. This connection type has no queries.");
    }
    if (!sql.empty()) {
        query->SetSQLText(sql);
    }
    // The vector holds pointers, so the returned reference stays valid when the vector grows. A
    // query whose SetSQLText threw is freed without being listed.
    queries_.push_back(std::move(query));
    return *queries_.back();
}

Variant TZNAO_Connection::Property(const std::string& name) {
    if (!Connected()) {
        throw ZNAO_Exception("Unable to get property. You aren't connected to database.");
    }
    // The kind gets the upper-cased name, while the message below keeps the script's spelling. A
    // kind must not answer Empty for a name it knows, or it is reported as invalid.
    Variant value = connection_->GetProperty(cp1250::UpperCase(name));
    if (value.IsEmpty()) {
        throw ZNAO_Exception("'" + name + "' is an invalid property name.");
    }
    return value;
}

Variant TZNAO_Connection::Execute(const std::string& command, const std::string& argument) {
    if (!Connected()) {
        throw ZNAO_Exception("Unable to execute command. You aren't connected to database.");
    }
    // The argument goes on as written; the command alone is upper-cased. A command with nothing to
    // report still has to answer something other than Empty, or this raises after it has run.
    Variant value = connection_->ExecuteCommand(cp1250::UpperCase(command), argument);
    if (value.IsEmpty()) {
        throw ZNAO_Exception("'" + command + "' in an invalid command name.");
    }
    return value;
}

}  // namespace zentaro::reveng
