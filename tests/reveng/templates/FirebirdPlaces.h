#pragma once

#include <string>
#include <vector>

#include "reveng/access/DbCursor.h"
#include "reveng/templates/RoundTrip.h"
#include "support/RunProgram.h"

// New UTF8 databases next to the Firebird test server's database, run through isql; dropped with the
// object.
namespace zentaro::testing {

// Who reads a place: the shipped template "Firebird", or the InterBase engine as "InterBase 6 dialect 3"
// with every option.
enum class FirebirdReader { Template, Engine };

class FirebirdPlaces {
public:
    FirebirdPlaces();
    ~FirebirdPlaces();
    FirebirdPlaces(const FirebirdPlaces&) = delete;
    FirebirdPlaces& operator=(const FirebirdPlaces&) = delete;

    // False without ZENTARO_TEST_FIREBIRD.
    bool Available() const { return !values_.user.empty(); }

    // A new database of the stem and the process, made by the script; its address.
    std::string Create(const std::string& stem, const std::string& script = {});
    // A new database as a place of the round trip.
    RoundTripPlace Make(const std::string& stem, const std::string& script = {},
                        FirebirdReader reader = FirebirdReader::Template);
    // The same database read by the reader.
    RoundTripPlace ReadBy(const RoundTripPlace& place, FirebirdReader reader) const;

    // Runs a script with isql on the database (none: the script names one), stopping at the first error.
    static ProgramResult Isql(const std::string& address, const std::string& script);

private:
    access::ConnectValues values_;
    std::vector<std::string> made_;
};

}  // namespace zentaro::testing
