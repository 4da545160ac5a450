/*
 * Takes one schema step through databases made for it and checks the scripts, the models read back
 * and the rows. ExpectSchemaStep builds the old place and chooses a path by the step's fields: a
 * round trip when there is no new SQL, an alter that must fail when an error text is given,
 * otherwise an alter into the new schema and then into each later one. The old place is shared
 * along the path, so every alter starts from what the previous one left, and the final row check
 * sees the sum of them. Suffixes built from the step name and stage keep the other places apart.
 */
#include "reveng/templates/SchemaHistory.h"

#include <algorithm>
#include <cctype>

#include "reveng/templates/TemplateSession.h"
#include "support/project/FullModelText.h"
#include "versions/alter/AlterPair.h"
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

// The results are compared in order, so a query that can give several rows should sort them
// itself.
void ExpectAlike(const RoundTripPlace& old, const RoundTripPlace& other, const SchemaStep& step) {
    if (!step.alike.empty()) {
        EXPECT_EQ(old.query(step.alike), other.query(step.alike)) << step.alike;
    }
}

// The step's rows are put into the source only, so its alike query has to ask about the schema and
// not about data.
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
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char gives for non-ASCII bytes on many platforms.
    std::transform(sql.begin(), sql.end(), sql.begin(), [](unsigned char c) { return std::toupper(c); });
    return sql.find("GRANT ") != std::string::npos;
}

PlaceMaker WithoutAccounts(const PlaceMaker& make) {
    // Both lambdas hold copies, of the maker and of the session function, so the returned maker
    // can outlive the argument. The variable is set before the session is handed out, hence before
    // ReadPlace connects.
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

// The old place altered into the schema `sql` makes in a place of its own; false when a part of the run
// failed before the comparison.
bool ExpectAlteredInto(const RoundTripPlace& old, const PlaceMaker& make, const SchemaStep& step,
                       const std::string& sql, const std::string& stage) {
    const RoundTripPlace fresh = WithGuidsApart(make(step.name + stage + "_new"));
    const ProgramResult madeNew = fresh.run(sql);
    EXPECT_EQ(madeNew.exitCode, 0) << madeNew.output;
    ReadModel oldRead = ReadPlace(old);
    ReadModel newRead = ReadPlace(fresh);
    if (madeNew.exitCode != 0 || oldRead.model == nullptr || newRead.model == nullptr) {
        ADD_FAILURE() << "no models to compare" << stage;
        return false;
    }
    // Taken before the alter leg works on the model, so the check below compares with the schema
    // as it was read.
    const std::string newText = FullModelText(*newRead.model);
    // Brings in a third place, filled by the generated create script. The altered place is then
    // compared with that one and with the one made by the handwritten SQL, so all three must read
    // alike.
    const AlterLeg leg = RunAlterLeg(*oldRead.model, *newRead.model, old, make(step.name + stage + "_made"), {},
                                     TProjZmeny::kByPhysicalName);
    ExpectAlteredAsMade(leg);
    EXPECT_EQ(FirstDifference(leg.alteredText, newText), "") << stage << "\n" << leg.script;
    // scriptHas describes the first change only, whose stage is empty; scriptLacks applies to
    // every stage.
    if (stage.empty()) {
        ExpectScriptHolds(leg.script, step.scriptHas);
    }
    ExpectScriptLacks(leg.script, step.scriptLacks);
    ExpectAlike(old, fresh, step);
    return leg.applied.exitCode == 0;
}

// A change the old rows do not allow: the run of the alter script stops at the server's error and
// reports it (no exit code of success).
void ExpectAlterStopped(const RoundTripPlace& old, const PlaceMaker& make, const SchemaStep& step) {
    const RoundTripPlace fresh = WithGuidsApart(make(step.name + "_new"));
    const ProgramResult madeNew = fresh.run(step.newSql);
    ASSERT_EQ(madeNew.exitCode, 0) << madeNew.output;
    ReadModel oldRead = ReadPlace(old);
    ReadModel newRead = ReadPlace(fresh);
    ASSERT_TRUE(oldRead.model != nullptr && newRead.model != nullptr);
    // Uses AlterRun directly because RunAlterLeg reports a script that fails on the place as a
    // test failure, and here that failure is the expected result.
    AlterRun run(*oldRead.model, *newRead.model);
    run.changes.CompareMode = TProjZmeny::kByPhysicalName;
    const std::string script = run.Run();
    // The script itself must be written without errors, so that the stop can only come from
    // running it.
    ASSERT_TRUE(run.errors.empty() && !script.empty()) << ::testing::PrintToString(run.errors);
    ExpectScriptHolds(script, step.scriptHas);
    const ProgramResult applied = old.run(script);
    EXPECT_NE(applied.exitCode, 0) << applied.output << "\n" << script;
    EXPECT_NE(applied.output.find(step.stopsWith), std::string::npos) << applied.output << "\n" << script;
}

}  // namespace

// GoogleTest needs these names to be unique and made of letters, digits and underscores; the same
// name also starts the suffix of each place.
std::string StepName(const ::testing::TestParamInfo<SchemaStep>& info) {
    return info.param.name;
}

// GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
// printed as raw bytes.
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
    } else if (!step.stopsWith.empty()) {
        ExpectAlterStopped(old, make, step);
    } else {
        const bool altered = ExpectAlteredInto(old, make, step, step.newSql, "");
        for (size_t i = 0; altered && i < step.laterSql.size(); ++i) {
            // The old schema is version 1 and newSql version 2, so laterSql[0] gets "_v3" and its
            // places end in "_v3_new" and "_v3_made".
            ExpectAlteredInto(old, make, step, step.laterSql[i], "_v" + std::to_string(i + 3));
        }
    }
    // Runs after each of the three paths, so it also shows that a stopped alter left the old rows
    // as expected.
    if (!step.kept.empty()) {
        EXPECT_EQ(old.query(step.kept), step.keptRows);
    }
}

}  // namespace zentaro::testing
