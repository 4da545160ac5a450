#pragma once

#include <string>

#include "model/automation/TZNAO.h"

namespace zentaro::reveng {

// A query of a connection: set the statement, open, read named columns of the current row,
// step to the next row until the end. Each connection kind has its own subclass over its access
// part. Once the connection that made it is closed, every member refuses.
class TZNAO_Query : public TZNAO2 {
public:
    const char* ClassName() const override { return "TZNAO_Query"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    virtual void SetActive(bool active) = 0;
    virtual bool GetActive() = 0;
    virtual void SetSQLText(const std::string& text) = 0;
    virtual std::string GetSQLText() = 0;
    virtual Variant ReadFieldValue(const std::string& name) = 0;
    virtual Variant ReadFieldValue2(const std::string& name) { return ReadFieldValue(name); }
    virtual void MoveNext() = 0;
    // Sends the statement to the server ahead of Open where the access part can.
    virtual void SendAhead() {}
    virtual bool IsEof() = 0;
    virtual void SetUniDirectional(bool) {}
    virtual bool GetUniDirectional() { return false; }

    // The session of the connection goes: the access part is let go of first.
    void ConnectionClosed();
    bool IsConnectionClosed() const { return closed_; }

protected:
    // Frees the access part (cursor, statement) while its session still exists.
    virtual void ReleaseAccess() = 0;

private:
    template <class F>
    static auto Guarded(F f);

    bool closed_ = false;
};

}  // namespace zentaro::reveng
