/*
 * Makes throwaway Firebird databases for round-trip tests and wraps each as a place with callbacks
 * to run scripts, query, open a session and read a model. Create records every address it returns,
 * and the destructor drops those databases, so a place is of use only while its FirebirdPlaces
 * lives. Make builds on Create and leaves the choice of reader to ReadBy, which installs
 * ReadByEngine for the engine or no read callback for the template.
 */
#include "reveng/templates/FirebirdPlaces.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "reveng/engines/interbase/InterbaseFrontEnd.h"
#include "reveng/support/KeepingRunHost.h"
#include "reveng/support/OdbcTestConfig.h"
#include "reveng/support/RefusingLoader.h"
#include "reveng/support/ServerScripts.h"
#include "support/ClientProgram.h"
#include "support/project/FakeGlobal.h"

namespace zentaro::testing {

namespace {

// What the engine's model needs after its run: the definitions it points into.
struct EngineReading {
    FakeGlobal global;
    RefusingLoader loader;
    // Declared last so that it is destroyed first: the models it keeps go before the definitions
    // they point into.
    KeepingRunHost host;
};

constexpr int kDialectThreeItem = 3;

ReadModel ReadByEngine(const std::string& address, const access::ConnectValues& values) {
    ReadModel read;
    auto reading = std::make_shared<EngineReading>();
    reading->global.LoadShippedDefinitions();
    interbase::InterbaseFrontEnd front(interbase::CatalogReader::Native, reading->global, reading->loader,
                                       reading->host);
    const auto login = front.Login(address, values.user, values.password, kDialectThreeItem);
    std::optional<std::string> run;
    if (!login) {
        interbase::InterbaseOptions options;
        options.collation = options.characterSet = options.permissions = true;
        run = front.Run(options, kDialectThreeItem);
    }
    for (const std::string& line : front.LogLines()) {
        read.log += line + "\n";
    }
    // A set login or run holds an error text; Run is skipped after a failed login. The caller then
    // gets a null model with the log filled.
    if (login || run || reading->host.models.empty()) {
        ADD_FAILURE() << "the engine made no model of " << address << ": " << login.value_or(run.value_or("")) << "\n"
                      << read.log;
        return read;
    }
    // The model is a bare pointer into the host, so the reader must travel with it to keep it
    // alive. Take the pointer before the move empties reading.
    read.model = reading->host.models.back().get();
    read.reader = std::move(reading);
    return read;
}

}  // namespace

FirebirdPlaces::FirebirdPlaces() : values_(ServerValues("ZENTARO_TEST_FIREBIRD")) {}

// One isql run drops them all; one a case dropped itself does not stop the others.
FirebirdPlaces::~FirebirdPlaces() {
    if (made_.empty()) {
        return;
    }
    std::string script = "SET BAIL OFF;\n";
    for (const std::string& address : made_) {
        script += "CONNECT '" + address + "';\nDROP DATABASE;\n";
    }
    Isql("", script);
}

std::string FirebirdPlaces::Create(const std::string& stem, const std::string& script) {
    // With "host:/data/test.fdb" the server is "host:" and the folder "/data/", so stem "shop" in
    // process 42 gives "host:/data/shop_42.fdb". Without a colon, npos + 1 wraps to 0 and the
    // server part is empty.
    const std::string server = values_.database.substr(0, values_.database.find(':') + 1);
    const std::string folder = values_.database.substr(server.size(), values_.database.rfind('/') + 1 - server.size());
    const std::string file = folder + stem + "_" + std::to_string(getpid()) + ".fdb";
    const std::string address = server + file;
    if (CopyEmptyFirebirdDatabase(FactsFromEnvironment("ZENTARO_TEST_FIREBIRD"), "utf8", file)) {
        // Recorded before the script runs, so a database whose script fails is still dropped.
        made_.push_back(address);
        if (!script.empty()) {
            const ProgramResult ran = Isql(address, script);
            EXPECT_EQ(ran.exitCode, 0) << ran.output;
        }
        return address;
    }
    const std::string create = "CREATE DATABASE '" + address + "' DEFAULT CHARACTER SET UTF8;\n" + script;
    ProgramResult created = Isql("", create);
    if (created.exitCode != 0 && created.output.find("File exists") != std::string::npos) {
        // Left by an earlier process of the same id that did not end cleanly.
        Isql(address, "DROP DATABASE;\n");
        created = Isql("", create);
    }
    EXPECT_EQ(created.exitCode, 0) << created.output;
    // Recorded even if creation failed; the destructor's script carries on past an address it
    // cannot connect to.
    made_.push_back(address);
    return address;
}

RoundTripPlace FirebirdPlaces::Make(const std::string& stem, const std::string& script, FirebirdReader reader) {
    const std::string address = Create("zt_fbrt_" + stem, script);
    RoundTripPlace place;
    place.name = address;
    place.run = [address](const std::string& text) { return Isql(address, text); };
    place.query = [address](const std::string& sql) {
        return OutputLines(Isql(address, "SET HEADING OFF;\n" + sql + ";\n").output);
    };
    // Captures this for the login values, unlike run and query, which hold only a copy of the
    // address.
    place.session = [this, address] {
        auto s = std::make_unique<TemplateSession>("Firebird");
        s->Login(0, "ConString=" + address, values_.user, values_.password);
        return s;
    };
    return ReadBy(place, reader);
}

RoundTripPlace FirebirdPlaces::ReadBy(const RoundTripPlace& place, FirebirdReader reader) const {
    RoundTripPlace read = place;
    // Cleared first so that a place made for the engine does not keep its engine callback when
    // asked for the template.
    read.read = nullptr;
    if (reader == FirebirdReader::Engine) {
        read.read = [address = place.name, values = values_] { return ReadByEngine(address, values); };
    }
    return read;
}

ProgramResult FirebirdPlaces::Isql(const std::string& address, const std::string& script) {
    return RunFirebirdScript(FactsFromEnvironment("ZENTARO_TEST_FIREBIRD"), address, script);
}

}  // namespace zentaro::testing
