#include <gtest/gtest.h>

#include <unistd.h>

#include "reveng/support/OdbcTestConfig.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/TemplateFixtures.h"
#include "support/ServerClients.h"

// PostgreSQL read into a model, generated and read again, on databases of the test server.
namespace zentaro::testing {
namespace {

// Databases of the test server made for one test and dropped after it, each a place of the round trip.
class PostgresPlaces {
public:
    PostgresPlaces() : admin_(MakePostgresClient()) {}
    ~PostgresPlaces() {
        if (admin_ == nullptr) {
            return;
        }
        for (const std::string& database : made_) {
            admin_->Execute("DROP DATABASE IF EXISTS " + database + " WITH (FORCE);", false);
        }
        for (const std::string& role : roles_) {
            admin_->Execute("DROP ROLE IF EXISTS " + role + ";", false);
        }
    }

    bool Available() const { return admin_ != nullptr; }

    // A new empty database.
    RoundTripPlace Make(const std::string& suffix) {
        const std::string database = "zt_rt_" + std::to_string(getpid()) + "_" + suffix;
        admin_->Execute("DROP DATABASE IF EXISTS " + database + " WITH (FORCE);\nCREATE DATABASE " + database + ";",
                        true);
        made_.push_back(database);
        RoundTripPlace place;
        place.name = database;
        place.run = [database](const std::string& script) {
            return MakePostgresClient(database)->Execute(script, true);
        };
        place.session = [database] {
            auto s = std::make_unique<TemplateSession>("PostgreSQL");
            const access::ConnectValues v = ServerValues("ZENTARO_TEST_PG");
            s->Login(0, "ConString=" + v.host + ":" + database + "\nPort=" + v.port, v.user, v.password);
            return s;
        };
        return place;
    }

    ServerClient& Admin() { return *admin_; }
    // Roles of the server that a test made, dropped after its databases.
    void DropAtEnd(std::vector<std::string> roles) { roles_ = std::move(roles); }

private:
    std::unique_ptr<ServerClient> admin_;
    std::vector<std::string> made_;
    std::vector<std::string> roles_;
};

class PostgresRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_PG is not set: start the servers with scripts/test-services.sh";
        }
    }

    PostgresPlaces places_;
};

TEST_F(PostgresRoundTrip, TablesKeysAndIndexesComeBackAsTheyWere) {
    const RoundTripPlace source = places_.Make("a");
    ASSERT_EQ(source
                  .run("CREATE TABLE customer (id integer NOT NULL PRIMARY KEY, name varchar(40) NOT NULL);\n"
                       "CREATE TABLE orders (id integer NOT NULL PRIMARY KEY, customer_id integer REFERENCES "
                       "customer (id) ON DELETE CASCADE, placed date DEFAULT CURRENT_DATE);\n"
                       "CREATE INDEX orders_placed_ix ON orders (placed);\n")
                  .exitCode,
              0);
    const RoundTrip trip = RunRoundTrip(source, places_.Make("b"));
    ExpectSameModels(trip);
}

// The shop of four schemas: read, generated and read again gives the same model, and so does the
// database the script made, read, generated and read once more.
TEST_F(PostgresRoundTrip, AShopInFourSchemasComesBackTheSameTwiceInARow) {
    places_.DropAtEnd({"zt_rt_ann", "zt_rt_bob", "zt_rt_clerk", "zt_rt_reader"});
    const RoundTripPlace source = places_.Make("a");
    const ProgramResult made = source.run(FixtureText("postgresql-shop.sql"));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const RoundTripPlace copy = places_.Make("b");
    const RoundTrip first = RunRoundTrip(source, copy);
    ExpectSameModels(first);
    const RoundTrip second = RunRoundTrip(copy, places_.Make("c"));
    ExpectSameModels(second);
}

}  // namespace
}  // namespace zentaro::testing
