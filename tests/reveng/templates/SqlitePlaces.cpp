/*
 * Builds a place whose three callbacks work on one database file: scripts and queries go through
 * the sqlite3 program, sessions through the ODBC driver. The callbacks hold the path by value, so
 * they outlive the call.
 */
#include "reveng/templates/SqlitePlaces.h"

#include <algorithm>

#include "model/common/Text.h"
#include "reveng/support/OdbcTestConfig.h"
#include "support/RunProgram.h"

namespace zentaro::testing {

RoundTripPlace SqliteFiles::Make(const std::string& name) {
    const std::string file = File(name);
    RoundTripPlace place;
    place.name = name;
    place.run = [file](const std::string& script) { return RunProgram({"sqlite3", "-bail", file}, script); };
    place.query = [file](const std::string& sql) {
        StringList lines = SplitLines(RunProgram({"sqlite3", file, sql}, "").output);
        // Blank lines are dropped, so a row whose text is empty leaves no trace in the result.
        lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
        return lines;
    };
    place.session = [file] {
        auto s = std::make_unique<TemplateSession>("SQLite");
        s->Login(5, "AdoConString=Driver=" + FindOdbcDriver("libsqlite3odbc.so") + ";Database=" + file);
        return s;
    };
    return place;
}

}  // namespace zentaro::testing
