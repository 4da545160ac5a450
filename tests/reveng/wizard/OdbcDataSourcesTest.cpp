/*
 * Checks listing, saving and removing ODBC data sources on real ini files in a temporary folder.
 * OdbcFiles writes the user, system and driver files afresh for each test. The listing test reads
 * all three, while the editing test compares the complete text of the user file, so untouched
 * lines matter as much as the changed ones.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "reveng/wizard/OdbcDataSources.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

using namespace reveng;

struct OdbcFiles {
    OdbcFiles() {
        // Other has a section but no line under [ODBC Data Sources], and it still counts: with
        // Local and Shared it makes the three sources expected below.
        std::ofstream(files.user) << "; mine\n[ODBC Data Sources]\nLocal=SQLite3\n\n[Local]\nDriver = SQLite3\n"
                                     "Database = /tmp/a.db\n\n[Other]\nDriver=PostgreSQL\n";
        std::ofstream(files.system) << "[Shared]\nDriver=MariaDB\nServer=db1\n";
        // The [ODBC] section holds settings and must not show up among the drivers.
        std::ofstream(files.drivers) << "[ODBC]\nTrace=No\n[SQLite3]\nDriver=libsqlite3odbc.so\n[PostgreSQL]\n";
    }
    std::string UserText() const {
        std::ifstream in(files.user);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Must stay above files, whose initializer builds its paths from it.
    TempFolder root;
    OdbcIniFiles files{root / "odbc.ini", root / "system.ini", root / "odbcinst.ini"};
};

TEST(OdbcDataSources, ListsTheUsersThenTheSystemsSourcesAndTheDrivers) {
    OdbcFiles f;
    const std::vector<OdbcDataSource> sources = ListOdbcDataSources(f.files);
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0].name, "Local");
    EXPECT_EQ(sources[0].driver, "SQLite3");
    // The driver goes to its own field, and the spaces around the equals sign are dropped.
    EXPECT_EQ(sources[0].attributes, StringList{"Database=/tmp/a.db"});
    EXPECT_FALSE(sources[0].system);
    EXPECT_EQ(sources[2].name, "Shared");
    EXPECT_TRUE(sources[2].system);
    EXPECT_EQ(ListOdbcDrivers(f.files), (StringList{"SQLite3", "PostgreSQL"}));
    EXPECT_TRUE(ListOdbcDataSources({f.root / "none", f.root / "none2", {}}).empty());
}

TEST(OdbcDataSources, UserSourcesAreAddedRenamedAndRemovedKeepingTheRestOfTheFile) {
    OdbcFiles f;
    SaveUserDataSource(f.files, {"New", "SQLite3", {"Database=/tmp/n.db"}});
    // The last argument is the old name: the section is replaced where it stood, so [Renamed]
    // comes before the [New] added earlier.
    SaveUserDataSource(f.files, {"Renamed", "SQLite3", {"Database=/tmp/b.db"}}, "Local");
    // Lower case on purpose, since the name must match [Other] regardless of case.
    RemoveUserDataSource(f.files, "other");
    EXPECT_EQ(f.UserText(),
              "; mine\n[ODBC Data Sources]\nLocal=SQLite3\n\n[Renamed]\nDriver=SQLite3\nDatabase=/tmp/b.db\n"
              "[New]\nDriver=SQLite3\nDatabase=/tmp/n.db\n");

    // What would break the file is refused, and the file stays.
    const std::string before = f.UserText();
    // A closing bracket would end the section header early, a line break in an attribute would
    // open a section of its own, and "no value" lacks the equals sign an entry needs.
    for (const OdbcDataSource& bad :
         {OdbcDataSource{"", "SQLite3", {}}, OdbcDataSource{"a]b", "SQLite3", {}},
          OdbcDataSource{"x", "SQLite3", {"Database=a\n[Evil]"}}, OdbcDataSource{"x", "SQLite3", {"no value"}}}) {
        EXPECT_THROW(SaveUserDataSource(f.files, bad), std::invalid_argument) << bad.name;
    }
    EXPECT_EQ(f.UserText(), before);
}

}  // namespace
}  // namespace zentaro::testing
