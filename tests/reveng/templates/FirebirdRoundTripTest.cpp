#include <gtest/gtest.h>

#include <unistd.h>

#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/TemplateFixtures.h"
#include "support/ServerClients.h"

// Firebird read into a model through the shipped template, generated and read again, on databases of
// the test server.
namespace zentaro::testing {
namespace {

// New UTF8 databases next to the test server's database, each a place of the round trip; dropped
// with the object.
class FirebirdPlaces {
public:
    FirebirdPlaces() : values_(ServerValues("ZENTARO_TEST_FIREBIRD")) {}
    ~FirebirdPlaces() {
        for (const std::string& address : made_) {
            Isql(address, "DROP DATABASE;\n");
        }
    }

    bool Available() const { return !values_.user.empty(); }

    // A new empty database; the script, when given, runs there first.
    RoundTripPlace Make(const std::string& suffix, const std::string& script = {}) {
        const std::string server = values_.database.substr(0, values_.database.find(':') + 1);
        const std::string folder =
            values_.database.substr(server.size(), values_.database.rfind('/') + 1 - server.size());
        const std::string address = server + folder + "zt_fbrt_" + std::to_string(getpid()) + "_" + suffix + ".fdb";
        Isql(address, "DROP DATABASE;\n");
        const ProgramResult created =
            Isql("", "CREATE DATABASE '" + address + "' DEFAULT CHARACTER SET UTF8;\n" + script);
        EXPECT_EQ(created.exitCode, 0) << created.output;
        made_.push_back(address);
        RoundTripPlace place;
        place.name = address;
        place.run = [this, address](const std::string& text) { return Isql(address, text); };
        place.session = [this, address] {
            auto s = std::make_unique<TemplateSession>("Firebird");
            s->Login(0, "ConString=" + address, values_.user, values_.password);
            return s;
        };
        return place;
    }

    // Runs a script with isql, stopping at the first error.
    ProgramResult Isql(const std::string& address, const std::string& script) const {
        std::vector<std::string> argv{"isql-fb", "-q", "-bail", "-ch", "UTF8"};
        if (!address.empty()) {
            argv.push_back(address);
        }
        return RunProgram(argv, script, {{"ISC_USER", values_.user}, {"ISC_PASSWORD", values_.password}});
    }

private:
    access::ConnectValues values_;
    std::vector<std::string> made_;
};

class FirebirdRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
        }
    }

    FirebirdPlaces places_;
};

TEST_F(FirebirdRoundTrip, TheShopComesBackAsItWasTwiceInARow) {
    const RoundTripPlace source = places_.Make("shop", FixtureText("firebird_shop.sql"));
    const RoundTripPlace copy = places_.Make("copy");
    const RoundTrip first = RunRoundTrip(source, copy);
    ExpectSameModels(first);
    ASSERT_NE(first.second.model, nullptr);
    const RoundTrip second = RunRoundTrip(copy, places_.Make("again"));
    ExpectSameModels(second);
    EXPECT_EQ(FirstDifference(first.firstText, second.secondText), "");
    EXPECT_EQ(first.script, second.script);
}

}  // namespace
}  // namespace zentaro::testing
