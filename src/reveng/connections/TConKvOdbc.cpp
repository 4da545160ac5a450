#include "reveng/connections/TConKvOdbc.h"

#include "reveng/connections/TZNAO_Connection.h"
#include "reveng/connections/TZNAO_QueryKvOdbc.h"

namespace zentaro::reveng {

void TConKvOdbc::InitConnection() {
    UiPrompt& prompt = Owner().Services().prompt;
    odbc_ = std::make_shared<access::OdbcLibraries>(Owner().Services().loader, prompt);
    env_ = std::make_unique<access::TOdbcEnv>(odbc_, prompt);
    connect_ = std::make_unique<access::TOdbcConnect>(env_.get());
}

void TConKvOdbc::DoneConnection() {
    connect_.reset();
    env_.reset();
    odbc_.reset();
}

void TConKvOdbc::Connect() {
    const TZNAO_Connection& owner = Owner();
    connect_->Password = owner.Password();
    connect_->User = owner.UserName();
    connect_->Source = owner.GetParam("DSN");
    env_->SetVerze(owner.GetParam("Version") == "3" ? access::TOdbcVerze::OdbcVer3 : access::TOdbcVerze::OdbcVer2);
    env_->SetActive(true);
    connect_->SetActive(true);
    connect_->Open();
}

void TConKvOdbc::Disconnect() {
    connect_->Close();
    env_->SetActive(false);
}

std::unique_ptr<TZNAO_Query> TConKvOdbc::CreateQuery() {
    return std::make_unique<TZNAO_QueryKvOdbc>(*connect_);
}

}  // namespace zentaro::reveng
