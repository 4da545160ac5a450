/*
 * Takes schemas from one database place to another and checks that the models read back agree.
 * ReadPlace turns a place into a model, the create or alter script generator turns models into a
 * script, and the place's run function applies it. Agreement is judged twice: by the whole model
 * texts and by the comparison engine. RunRoundTrip and RunAlterLeg return early with a partly
 * filled result when a step fails, so the Expect functions check for null models before they look
 * at texts or changes. A model pointer is only good while the ReadModel that owns its session or
 * reader lives.
 */
#include "reveng/templates/RoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "project/editing/ModelEditing.h"
#include "support/ServiceFakes.h"
#include "support/project/AccentedModel.h"
#include "support/project/FullModelText.h"
#include "versions/alter/AlterPair.h"
#include "versions/compare/TProjZmenaEntita.h"
#include "versions/compare/TProjZmeny.h"

namespace zentaro::testing {

namespace {

// Indexed directly by GetChangeType(), so the order here must follow that type's values, 0 to 3.
const char* const kRoundTripChangeKinds[] = {"", "added", "removed", "changed"};

// Nested lists are walked only for an entity that is itself marked changed. With a changed column
// Email in table customer, the lines are "entity customer: changed" and then "  attribute
// customer.Email: changed"; the prefix passed down as owner ties the second to its table.
void AddChangedPairs(const TCompareList& list, const std::string& kind, const std::string& owner,
                     std::vector<std::string>& out) {
    for (int i = 0; i < list.Count(); ++i) {
        const TProjZmenaPredek& item = *list.GetItem(i);
        if (!item.IsChanged()) {
            continue;
        }
        out.push_back(kind + " " + owner + item.GetName() + ": " + kRoundTripChangeKinds[item.GetChangeType()]);
        if (const auto* entity = dynamic_cast<const TProjZmenaEntita*>(&item)) {
            const std::string prefix = item.GetName() + ".";
            AddChangedPairs(entity->Attributes, "  attribute", prefix, out);
            AddChangedPairs(entity->Indexes, "  index", prefix, out);
            AddChangedPairs(entity->AlterKeys, "  alternate key", prefix, out);
        }
    }
}

std::string ChangeLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The model's create script (every choice) run on the place, which must take it; the script (UTF-8),
// empty when a step failed (and failed the test).
std::string ApplyCreateScript(TProjekt& model, const RoundTripPlace& place) {
    std::string script;
    try {
        script = GenerateCreateScript(model).text;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "no create script for " << place.name << ": " << e.what();
        return {};
    }
    const ProgramResult applied = place.run(script);
    if (applied.exitCode != 0) {
        ADD_FAILURE() << "the create script failed on " << place.name << ":\n" << applied.output << "\n" << script;
        return {};
    }
    return script;
}

// The names of the model's tables and of their indexes ("table.index"), UTF-8, sorted by their bytes.
std::vector<std::string> TableAndIndexNames(const TProjekt& model) {
    std::vector<std::string> names;
    for (const TEntita* entity : model.Entities.Items()) {
        names.push_back(cp1250::ToUtf8(entity->TABLENAME));
        for (const TIndex* index : model.Indexes.Items()) {
            if (index->ENTITYID == entity->ID) {
                names.push_back(cp1250::ToUtf8(entity->TABLENAME + "." + index->NAME));
            }
        }
    }
    // Sorted after the conversion because the two encodings order accented letters differently: á
    // is E1 and š is 9A in CP1250, but C3 A1 and C5 A1 in UTF-8, so á comes first only in the
    // latter. Callers compare the list as a whole, so their expected names need this order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

RoundTripPlace WithGuidsApart(RoundTripPlace place) {
    if (place.session) {
        // The capture copies the old session function before the member is overwritten; calling
        // place.session inside the lambda instead would refer to a parameter that is gone once
        // this function returns. A place that has only a read function comes back unchanged.
        place.session = [session = place.session] {
            auto s = session();
            // Moves the counter to 16,777,216 before the session runs, so the two ranges stay
            // apart as long as the other read issues fewer GUIDs than that.
            s->global.guids.issued = 1U << 24;
            return s;
        };
    }
    return place;
}

ReadModel ReadPlace(const RoundTripPlace& place) {
    if (place.read) {
        return place.read();
    }
    ReadModel read;
    read.session = place.session();
    TemplateSession& s = *read.session;
    // Execute is tried only after a successful Connect, while Disconnect follows in both cases and
    // before the log is collected.
    const bool done = s.session->Connect() && s.session->Execute();
    s.session->Disconnect();
    read.log = s.LogText();
    // A run can succeed and still make no model, so the list is checked too; back() on an empty
    // list would be undefined.
    if (!done || s.runHost.models.empty()) {
        ADD_FAILURE() << "reading " << place.name << " made no model:\n" << read.log;
        return read;
    }
    // Takes the last model made. It stays owned by the session, which moves out with the result;
    // moving the unique_ptr leaves the session object where it is, so the raw pointer stays valid.
    read.model = s.runHost.models.back().get();
    return read;
}

std::vector<std::string> ComparisonChanges(TProjekt& newModel, TProjekt& oldModel) {
    // Collects the message boxes of the comparison. Their texts go into the result ahead of the
    // changes, so a comparison that shows a box does not pass for one without changes.
    FakeUiPrompt prompt;
    TProjZmeny changes(prompt);
    changes.NewModel = &newModel;
    changes.OldModel = &oldModel;
    changes.CompareMode = TProjZmeny::kByPhysicalName;
    changes.CompareProjects();
    std::vector<std::string> out;
    for (const FakeUiPrompt::Shown& box : prompt.shown) {
        out.push_back("box: " + box.text);
    }
    AddChangedPairs(changes.DictTypes, "dictionary type", "", out);
    AddChangedPairs(changes.Triggers, "trigger", "", out);
    AddChangedPairs(changes.TextObjects, "text object", "", out);
    AddChangedPairs(changes.Procedures, "procedure", "", out);
    AddChangedPairs(changes.Views, "view", "", out);
    AddChangedPairs(changes.Entities, "entity", "", out);
    return out;
}

std::string FirstDifference(const std::string& first, const std::string& second) {
    if (first == second) {
        return {};
    }
    const StringList a = SplitLines(first);
    const StringList b = SplitLines(second);
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        ++at;
    }
    std::string text = "first difference at line " + std::to_string(at + 1) + ":\n";
    // The test keeps the unsigned subtraction from wrapping: at 5 starts at index 2, at 1 starts
    // at 0.
    for (size_t i = at >= 3 ? at - 3 : 0; i < at; ++i) {
        text += "  " + a[i] + "\n";
    }
    for (size_t i = at; i < std::min(a.size(), at + 4); ++i) {
        text += "- " + a[i] + "\n";
    }
    for (size_t i = at; i < std::min(b.size(), at + 4); ++i) {
        text += "+ " + b[i] + "\n";
    }
    return text;
}

RoundTrip RunRoundTrip(const RoundTripPlace& source, const RoundTripPlace& target, const ChoiceAdjustment& adjust) {
    RoundTrip trip;
    trip.first = ReadPlace(source);
    if (trip.first.model == nullptr) {
        return trip;
    }
    // Written before the script is generated, so it shows the model as it was read, whatever
    // generating does to it.
    trip.firstText = FullModelText(*trip.first.model);
    try {
        trip.script = GenerateCreateScript(*trip.first.model, adjust).text;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "no create script of " << source.name << ": " << e.what();
        return trip;
    }
    trip.applied = target.run(trip.script);
    if (trip.applied.exitCode != 0) {
        ADD_FAILURE() << "the create script of " << source.name << " failed on " << target.name << ":\n"
                      << trip.applied.output << "\n"
                      << trip.script;
        return trip;
    }
    trip.second = ReadPlace(target);
    if (trip.second.model == nullptr) {
        return trip;
    }
    trip.secondText = FullModelText(*trip.second.model);
    // The model read from the target is passed as the new one and the source's as the old one, so
    // change kinds read in the direction of the trip.
    trip.changes = ComparisonChanges(*trip.second.model, *trip.first.model);
    return trip;
}

void ExpectAccentedRoundTrip(int32_t databaseId, bool withOthers, const std::vector<RoundTripPlace>& places,
                             const std::vector<std::string>& written, const std::vector<std::string>& read) {
    ASSERT_EQ(places.size(), 3u);
    ShippedProject p(databaseId);
    BuildAccentedModel(p, withOthers);
    const std::string script = ApplyCreateScript(p.model, places[0]);
    // An empty script means ApplyCreateScript has already reported the failure; going on would
    // only read a place without the schema.
    ASSERT_FALSE(script.empty());
    for (const std::string& text : written) {
        EXPECT_NE(script.find(text), std::string::npos) << text << "\n" << script;
    }
    const RoundTrip first = RunRoundTrip(places[0], places[1]);
    ASSERT_NE(first.second.model, nullptr);
    EXPECT_EQ(TableAndIndexNames(*first.first.model), read);
    EXPECT_TRUE(first.changes.empty()) << ChangeLines(first.changes) << first.script;
    // The second leg starts from the place the first leg filled, so that place is read twice. The
    // text check below compares these two reads, and the script check shows that generating has
    // settled.
    const RoundTrip next = RunRoundTrip(places[1], places[2]);
    ExpectSameModels(next);
    EXPECT_EQ(FirstDifference(first.secondText, next.firstText), "");
    EXPECT_EQ(next.script, first.script);
}

void ExpectSameModels(const RoundTrip& trip) {
    // Needed before the other checks: a trip whose first read made no model has two empty texts
    // and no changes, and would otherwise pass as equal.
    ASSERT_NE(trip.second.model, nullptr);
    EXPECT_EQ(FirstDifference(trip.firstText, trip.secondText), "") << trip.script;
    EXPECT_TRUE(trip.changes.empty()) << ChangeLines(trip.changes);
}

AlterLeg RunAlterLeg(TProjekt& oldModel, TProjekt& newModel, const RoundTripPlace& holding, const RoundTripPlace& empty,
                     const ChoiceAdjustment& adjust, uint8_t compareMode) {
    AlterLeg leg;
    {
        // The run lives only in this block, so its script, log and errors are copied into the leg
        // first. The compare mode has to be set before Run, which uses it to pair the objects.
        AlterRun run(oldModel, newModel);
        run.changes.CompareMode = compareMode;
        leg.script = run.Run();
        leg.log = run.log;
        leg.errors = run.errors;
    }
    // An empty script counts as a failure too, so the two models passed in must differ in
    // something the alter script writes.
    if (!leg.errors.empty() || leg.script.empty()) {
        ADD_FAILURE() << "the alter script was not written:\n" << ChangeLines(leg.errors) << ChangeLines(leg.log);
        return leg;
    }
    leg.applied = holding.run(leg.script);
    if (leg.applied.exitCode != 0) {
        ADD_FAILURE() << "the alter script failed on " << holding.name << ":\n"
                      << leg.applied.output << "\n"
                      << leg.script;
        return leg;
    }
    leg.altered = ReadPlace(holding);
    std::string created;
    try {
        // adjust affects this create script only; the alter script above is written without it.
        created = GenerateCreateScript(newModel, adjust).text;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "no create script of the new model: " << e.what();
        return leg;
    }
    const ProgramResult made = empty.run(created);
    if (made.exitCode != 0) {
        ADD_FAILURE() << "the new model's create script failed on " << empty.name << ":\n"
                      << made.output << "\n"
                      << created;
        return leg;
    }
    leg.fresh = ReadPlace(empty);
    if (leg.altered.model == nullptr || leg.fresh.model == nullptr) {
        return leg;
    }
    leg.alteredText = FullModelText(*leg.altered.model);
    leg.freshText = FullModelText(*leg.fresh.model);
    // The engine compares the altered place with newModel itself, while the texts compare it with
    // the place made afresh, so the two checks have different references.
    leg.changes = ComparisonChanges(*leg.altered.model, newModel);
    return leg;
}

void ExpectAlteredAsMade(const AlterLeg& leg) {
    ASSERT_NE(leg.altered.model, nullptr);
    ASSERT_NE(leg.fresh.model, nullptr);
    EXPECT_EQ(FirstDifference(leg.alteredText, leg.freshText), "") << leg.script;
    EXPECT_TRUE(leg.changes.empty()) << ChangeLines(leg.changes) << leg.script;
}

void ExpectLineCommentsEnded(const RoundTripPlace& holding, const RoundTripPlace& empty, const std::string& schema,
                             const std::string& kept) {
    const ProgramResult made = holding.run(schema);
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const ReadModel old = ReadPlace(holding);
    ASSERT_NE(old.model, nullptr);
    // The edits below go into a separate copy, so old.model still describes what the place holds
    // and can serve as the old side of the alter script.
    const std::unique_ptr<TProjekt> changed = ReadBack(*old.model);
    // Named as the database folds unquoted names.
    const auto column = [&changed](const char* name) -> TAtribut* {
        for (TAtribut* attribute : changed->Attributes.Items()) {
            const TEntita* entity = changed->Entities.FindById(attribute->ENTITYID);
            if (entity != nullptr && SameTextTrim(entity->TABLENAME, "clause_t") &&
                SameTextTrim(attribute->COLNAME, name)) {
                return attribute;
            }
        }
        return nullptr;
    };
    TAtribut* v = column("v");
    TAtribut* w = column("w");
    ASSERT_TRUE(v != nullptr && w != nullptr) << FullModelText(*changed);
    // A line comment swallows the rest of its line: written as "CHECK (v > 0 -- positive)", the
    // closing parenthesis would be lost. The script must therefore break the line after such a
    // text.
    v->CHECK = "v > 0 -- positive";
    w->DEFAULT = "1 -- one";
    TAtribut* x = CopyAttributeToEntity(*changed, *v, false, v->ENTITYID);
    ASSERT_NE(x, nullptr);
    x->NAME = x->COLNAME = "x";
    // The copy was taken after v got its check, so x carries a condition on v until it is cleared
    // here.
    x->CHECK.clear();
    x->DEFAULT = "0 -- none";
    x->NOTNULL = false;
    const AlterLeg leg = RunAlterLeg(*old.model, *changed, holding, empty);
    ASSERT_NE(leg.altered.model, nullptr);
    ASSERT_NE(leg.fresh.model, nullptr);
    // Only the two places are compared with each other here; leg.changes, the comparison with the
    // edited model, is not asserted.
    EXPECT_EQ(FirstDifference(leg.alteredText, leg.freshText), "") << leg.script;
    EXPECT_EQ(holding.query(kept), std::vector<std::string>{"1"}) << leg.script;
}

}  // namespace zentaro::testing
