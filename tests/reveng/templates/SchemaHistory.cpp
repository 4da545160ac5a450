#include "reveng/templates/SchemaHistory.h"

#include <algorithm>
#include <cctype>

#include "reveng/templates/TemplateSession.h"
#include "support/project/FullModelText.h"
#include "versions/compare/TProjZmeny.h"

namespace zentaro::testing {

namespace {

void ExpectScriptHolds(const std::string& script, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        EXPECT_NE(script.find(text), std::string::npos) << "the script lacks: " << text << "\n" << script;
    }
}

void ExpectScriptLacks(const std::string& script, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        EXPECT_EQ(script.find(text), std::string::npos) << "the script holds: " << text << "\n" << script;
    }
}

void ExpectAlike(const RoundTripPlace& old, const RoundTripPlace& other, const SchemaStep& step) {
    if (!step.alike.empty()) {
        EXPECT_EQ(old.query(step.alike), other.query(step.alike)) << step.alike;
    }
}

void ExpectRoundTrip(const RoundTripPlace& source, const PlaceMaker& make, const SchemaStep& step) {
    const RoundTripPlace made = make(step.name + "_made");
    const RoundTrip trip = RunRoundTrip(source, made);
    ExpectSameModels(trip);
    ExpectScriptHolds(trip.script, step.scriptHas);
    ExpectScriptLacks(trip.script, step.scriptLacks);
    ExpectAlike(source, made, step);
}

bool ReadsAccounts(const SchemaStep& step) {
    std::string sql = step.oldSql + "\n" + step.newSql;
    std::transform(sql.begin(), sql.end(), sql.begin(), [](unsigned char c) { return std::toupper(c); });
    return sql.find("GRANT ") != std::string::npos;
}

PlaceMaker WithoutAccounts(const PlaceMaker& make) {
    return [make](const std::string& suffix) {
        RoundTripPlace place = make(suffix);
        if (place.session) {
            place.session = [session = place.session] {
                auto s = session();
                // A database with no accounts (SQLite) has no such choice.
                if (s->scripts->Variables().Variables().FindByName("Permissions") != nullptr) {
                    s->SetVariable("Permissions", Variant::FromBool(false));
                }
                return s;
            };
        }
        return place;
    };
}

}  // namespace

std::string StepName(const ::testing::TestParamInfo<SchemaStep>& info) {
    return info.param.name;
}

void PrintTo(const SchemaStep& step, std::ostream* out) {
    *out << step.name;
}

void ExpectSchemaStep(const PlaceMaker& makePlace, const SchemaStep& step) {
    // Accounts are the server's, not the database's: another test making or dropping one between
    // two reads would change a step that grants nothing.
    const PlaceMaker make = ReadsAccounts(step) ? makePlace : WithoutAccounts(makePlace);
    const RoundTripPlace old = make(step.name + "_old");
    const ProgramResult made = old.run(step.oldSql + "\n" + step.rows);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    if (step.newSql.empty()) {
        ExpectRoundTrip(old, make, step);
    } else {
        const RoundTripPlace fresh = WithGuidsApart(make(step.name + "_new"));
        const ProgramResult madeNew = fresh.run(step.newSql);
        ASSERT_EQ(madeNew.exitCode, 0) << madeNew.output;
        ReadModel oldRead = ReadPlace(old);
        ReadModel newRead = ReadPlace(fresh);
        ASSERT_NE(oldRead.model, nullptr);
        ASSERT_NE(newRead.model, nullptr);
        const std::string newText = FullModelText(*newRead.model);
        const AlterLeg leg = RunAlterLeg(*oldRead.model, *newRead.model, old, make(step.name + "_made"), {},
                                         TProjZmeny::kByPhysicalName);
        ExpectAlteredAsMade(leg);
        EXPECT_EQ(FirstDifference(leg.alteredText, newText), "") << leg.script;
        ExpectScriptHolds(leg.script, step.scriptHas);
        ExpectScriptLacks(leg.script, step.scriptLacks);
        ExpectAlike(old, fresh, step);
    }
    if (!step.kept.empty()) {
        EXPECT_EQ(old.query(step.kept), step.keptRows);
    }
}

}  // namespace zentaro::testing
