/*
 * Runs alter scripts on the comparison of an old model with its copy and checks what the script
 * sees, what is reported and what is released. Each test builds the fixture, compares the models,
 * adds a template and then runs it; the script answers through Log, whose lines the fixture
 * collects. The outcome tells whether a script was run, was refused by the user or was not found.
 * A script that throws still counts as run, so errors have to be observed through the callback.
 */
#include <gtest/gtest.h>

#include "scripting/runner/AlterRunFixture.h"

namespace zentaro::testing {
namespace {

// The script walks its global names and keeps those in the wanted list, so the output shows both
// presence and order. Eleven names are asked for and eight appear: Template, System and Variables
// are not offered to an alter script.
TEST(AlterScriptRun, ScriptsSeeTheRunsObjectsInOrder) {
    AlterRunFixture f;
    // Comes before the run because it hands both models to the change list and fills it.
    f.Compare();
    f.Database(kAlterScriptTemplateName,
               "function Main() {\n"
               "  var want = ['TextStream', 'Log', 'SysUtils', 'Model', 'NewModel', 'OldModel', 'Changes',\n"
               "              'Scripting', 'Template', 'System', 'Variables'];\n"
               "  var seen = []; for (var k in this) { if (want.indexOf(k) >= 0) seen.push(k); }\n"
               "  Log.Writeln(seen.join(','));\n"
               "  Log.Writeln(typeof IntToStr + ' ' + typeof Writeln);\n"
               "  Model.ModelName = 'renamed through Model';\n"
               "  Log.Writeln(NewModel.ModelName + ' / ' + OldModel.ModelName);\n"
               "  Log.Writeln(Changes.CountChangedEntities + ' ' + Changes.CountChangedViews + ' ' +\n"
               "              Changes.CountChangedDictTypes);\n"
               "}");
    EXPECT_EQ(f.Run(), AlterScriptOutcome::Ran);
    // Fatal, as the lines are indexed below. The number of message boxes is printed because a run
    // that stopped with a message leaves no lines.
    ASSERT_EQ(f.lines.size(), 4u) << f.Boxes().size();
    EXPECT_EQ(f.lines[0], "TextStream,Log,SysUtils,Model,NewModel,OldModel,Changes,Scripting");
    EXPECT_EQ(f.lines[1], "function undefined") << "only SysUtils is global";
    // Model and NewModel are the same object, so the rename shows through NewModel while the old
    // model keeps its title.
    EXPECT_EQ(f.lines[2], "renamed through Model / " + f.p.model.TitleBlock.MODELNAME);
    // Customer and Product are both counted though neither was changed: the count covers compared
    // pairs, not differences.
    EXPECT_EQ(f.lines[3], "2 0 0");
    EXPECT_EQ(f.newModel->RunningScripts, 0);
}

// Nothing is edited between the copy and the comparison, so the two entities are listed but
// neither has Changed set, which gives "0 of 2".
TEST(AlterScriptRun, AComparisonWithoutChangedEntitiesStillRuns) {
    AlterRunFixture f;
    f.Compare();
    f.Database(kAlterScriptTemplateName,
               "function Main() { var changed = 0;\n"
               "  for (var i = 0; i < Changes.CountChangedEntities; i++) {\n"
               "    if (Changes.ChangedEntities(i).Changed) changed++; }\n"
               "  Log.Writeln(changed + ' of ' + Changes.CountChangedEntities + ', triggers '\n"
               "              + Changes.CountChangedTriggers + ', texts ' + Changes.CountChangedTextObjects\n"
               "              + ', procedures ' + Changes.CountChangedProcedures); }");
    f.Run();
    EXPECT_EQ(f.lines, std::vector<std::string>{"0 of 2, triggers 0, texts 0, procedures 0"});
}

TEST(AlterScriptRun, AScriptErrorIsReportedWithTheTemplateAndFreesTheRun) {
    AlterRunFixture f;
    f.Compare();
    f.Database(kAlterScriptTemplateName,
               "function Main() {\n  TextStream.Writeln('x');\n  throw new Error('broken');\n}");
    std::vector<std::string> errors;
    std::vector<DispatchHandle> objects;
    // Built by hand instead of through the fixture's Run, because that one leaves onScriptError
    // unset.
    AlterScriptRun run{f.changes, f.p.model, *f.newModel, f.log, {}, {}};
    run.onScriptError = [&](TScriptEngine& engine, const std::string& source, const std::string& description,
                            int32_t line, int32_t) {
        errors.push_back(source + "|" + description + "|" + std::to_string(line));
        // The handle is kept past the run to find out whether the engine is gone; holding it must
        // not keep the engine alive.
        objects.push_back(engine.GetDispatch());
    };
    EXPECT_EQ(RunAlterScript(f.context, run), AlterScriptOutcome::Ran);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Template AlterScript"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("broken|2"), std::string::npos) << "the third line, counted from 0: " << errors[0];
    EXPECT_FALSE(objects[0].IsAlive()) << "the engine is freed";
    // The count must return to 0 after an error too, or the model would still appear to be in use
    // by a script.
    EXPECT_EQ(f.newModel->RunningScripts, 0);
}

TEST(AlterScriptRun, WithoutATemplateTheUserIsToldAndNothingRuns) {
    AlterRunFixture f;
    f.Compare();
    EXPECT_EQ(f.Run(), AlterScriptOutcome::NoTemplate);
    ASSERT_EQ(f.Boxes().size(), 1u);
    EXPECT_EQ(f.Boxes()[0], "No \"AlterScript\" template was found for the database " + f.p.definition.NAME + ".");
}

TEST(AlterScriptRun, AModelTemplateRunsOnlyWithTheUsersLeave) {
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        // A new fixture for each answer, since a remembered answer would decide the second round.
        AlterRunFixture f;
        f.Compare();
        f.Database(kAlterScriptTemplateName, "function Main() { Log.Writeln('database'); }");
        // The new model's own template wins the search and needs the user's word.
        f.Add(f.newModel->ModelTemplates, TTemplate::kModel, kAlterScriptTemplateName,
              "function Main() { Log.Writeln('model'); }");
        f.prompt.answers = {answer};
        const AlterScriptOutcome outcome = f.Run();
        ASSERT_EQ(f.Boxes().size(), 1u);
        EXPECT_NE(f.Boxes()[0].find("contains script templates"), std::string::npos);
        if (answer == PromptAnswer::No) {
            EXPECT_EQ(outcome, AlterScriptOutcome::Refused);
            EXPECT_TRUE(f.lines.empty());
            // The second run has no answer queued and must not ask: the box count stays at 1
            // because the refusal still holds.
            f.Run();
            EXPECT_EQ(f.Boxes().size(), 1u) << "the answer is remembered";
        } else {
            EXPECT_EQ(outcome, AlterScriptOutcome::Ran);
            // The database template of the same name did not run as well: the one found first
            // replaces it.
            EXPECT_EQ(f.lines, std::vector<std::string>{"model"});
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
