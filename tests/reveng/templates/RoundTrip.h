#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generator/job/GenerationChoices.h"
#include "reveng/templates/TemplateSession.h"
#include "support/RunProgram.h"

// The road database → model → script → database, for any database with a shipped reverse-engineering
// template: a place is read into a model, the model's create script runs on an empty place, that place
// is read again, and the two models must hold the same (a text of every object and field, and the
// comparison engine). The alter leg runs the alter script between a model read and a changed copy of
// it on the place holding the old schema, and reads the place again.
namespace zentaro::testing {

struct ReadModel;

// A place of a database where scripts run and which the shipped template reads: a database, a
// schema or a file.
struct RoundTripPlace {
    std::string name;  // for messages
    // Runs a script there, stopping at the first error.
    std::function<ProgramResult(const std::string& script)> run;
    // The values of a one-column query run there, one per line.
    std::function<std::vector<std::string>(const std::string& sql)> query;
    // A session of the shipped template, logged in, reading this place only.
    std::function<std::unique_ptr<TemplateSession>()> session;
    // Set for a place read by another reader than the template (a dedicated engine): reads it in place
    // of session.
    std::function<ReadModel()> read;
};

// A model read through a session (or another reader), which owns it.
struct ReadModel {
    std::unique_ptr<TemplateSession> session;
    std::shared_ptr<void> reader;  // what owns the model when no session read it
    TProjekt* model = nullptr;     // nullptr when the run made none
    std::string log;               // the run's log, its script's lines and its boxes
};

// Connects, runs, disconnects; a step that fails fails the test and leaves model nullptr.
ReadModel ReadPlace(const RoundTripPlace& place);

// The place read with the model's GUIDs numbered apart from a read that numbers them from one, as
// two reads of the program give two projects whose objects never pair by GUID by chance.
RoundTripPlace WithGuidsApart(RoundTripPlace place);

// The pairs the comparison engine finds changed between the models (by physical name, as between two
// models read apart), one line each: kind, name and what changed; empty when none.
std::vector<std::string> ComparisonChanges(TProjekt& newModel, TProjekt& oldModel);

// "" when the texts are equal, else the first line where they differ with a few lines around it.
std::string FirstDifference(const std::string& first, const std::string& second);

using ChoiceAdjustment = std::function<void(GenerationChoices&)>;

struct RoundTrip {
    ReadModel first;
    std::string script;  // the first model's create script (UTF-8)
    ProgramResult applied;
    ReadModel second;
    std::string firstText;  // FullModelText of both
    std::string secondText;
    std::vector<std::string> changes;  // ComparisonChanges(second, first)
};

// source → model → create script (every choice, then adjust) → target, which must be empty →
// model again. Each step that fails fails the test; later steps are then left out.
RoundTrip RunRoundTrip(const RoundTripPlace& source, const RoundTripPlace& target, const ChoiceAdjustment& adjust = {});

// The two models hold the same: equal texts and no change the comparison finds.
void ExpectSameModels(const RoundTrip& trip);

// The accented model (support/project/AccentedModel.h) of the database, with its "Others" line where
// asked: its create script holds each text of `written` and runs on `first`, which is read, generated
// into `second` and read again; the two models must not differ by the comparison, and the model read
// from `first` holds the tables and indexes `read` ("table" and "table.index", UTF-8, sorted by their
// bytes). A database made from a model built in code lists its objects in another order than one made
// from a model read (the IDs of the model read differ), which is why the next leg, from `second` into
// `third`, must give the same model by its whole text, and the same script.
void ExpectAccentedRoundTrip(int32_t databaseId, bool withOthers, const std::vector<RoundTripPlace>& places,
                             const std::vector<std::string>& written, const std::vector<std::string>& read);

struct AlterLeg {
    std::string script;
    std::vector<std::string> log;     // the alter-script run's log
    std::vector<std::string> errors;  // its script errors
    ProgramResult applied;
    ReadModel altered;  // the old place read after the script
    ReadModel fresh;    // the empty place read after the new model's create script
    std::string alteredText;
    std::string freshText;
    std::vector<std::string> changes;  // ComparisonChanges(altered, newModel)
};

// The alter script from oldModel (read from `holding`) to newModel (a changed copy of it) runs on
// `holding`; the place is read again and must hold what `empty` holds once newModel's create
// script ran there, and what newModel holds by the comparison.
// The models are paired by GUID (a changed copy) or, for two models read apart, by physical name.
AlterLeg RunAlterLeg(TProjekt& oldModel, TProjekt& newModel, const RoundTripPlace& holding, const RoundTripPlace& empty,
                     const ChoiceAdjustment& adjust = {}, uint8_t compareMode = 0);

void ExpectAlteredAsMade(const AlterLeg& leg);

// The table clause_t (id, v, w: integers, one row) made on `holding` by `schema`, read, and changed as
// a user would: v's check, w's default and a new column's default each end in a line comment. The alter script runs on
// `holding` (its row kept: `kept` gives "1") and the new model's create script on `empty`; both places then read alike.
void ExpectLineCommentsEnded(const RoundTripPlace& holding, const RoundTripPlace& empty, const std::string& schema,
                             const std::string& kept);

}  // namespace zentaro::testing
