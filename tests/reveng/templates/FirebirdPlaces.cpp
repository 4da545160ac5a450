#include "reveng/templates/FirebirdPlaces.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "reveng/support/OdbcTestConfig.h"

namespace zentaro::testing {

FirebirdPlaces::FirebirdPlaces() : values_(ServerValues("ZENTARO_TEST_FIREBIRD")) {}

FirebirdPlaces::~FirebirdPlaces() {
    for (const std::string& address : made_) {
        Isql(address, "DROP DATABASE;\n");
    }
}

std::string FirebirdPlaces::Create(const std::string& stem, const std::string& script) {
    const std::string server = values_.database.substr(0, values_.database.find(':') + 1);
    const std::string folder = values_.database.substr(server.size(), values_.database.rfind('/') + 1 - server.size());
    const std::string address = server + folder + stem + "_" + std::to_string(getpid()) + ".fdb";
    Isql(address, "DROP DATABASE;\n");
    const ProgramResult created = Isql("", "CREATE DATABASE '" + address + "' DEFAULT CHARACTER SET UTF8;\n" + script);
    EXPECT_EQ(created.exitCode, 0) << created.output;
    made_.push_back(address);
    return address;
}

RoundTripPlace FirebirdPlaces::Make(const std::string& stem, const std::string& script) {
    const std::string address = Create("zt_fbrt_" + stem, script);
    RoundTripPlace place;
    place.name = address;
    place.run = [address](const std::string& text) { return Isql(address, text); };
    place.session = [this, address] {
        auto s = std::make_unique<TemplateSession>("Firebird");
        s->Login(0, "ConString=" + address, values_.user, values_.password);
        return s;
    };
    return place;
}

ProgramResult FirebirdPlaces::Isql(const std::string& address, const std::string& script) {
    const access::ConnectValues v = ServerValues("ZENTARO_TEST_FIREBIRD");
    std::vector<std::string> argv{"isql-fb", "-q", "-bail", "-ch", "UTF8"};
    if (!address.empty()) {
        argv.push_back(address);
    }
    return RunProgram(argv, script, {{"ISC_USER", v.user}, {"ISC_PASSWORD", v.password}});
}

}  // namespace zentaro::testing
