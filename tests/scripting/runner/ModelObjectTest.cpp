/*
 * Runs small scripts against a real model to check reading, writing and error texts of the Model
 * object. The helper creates the engine, adds the model as a named item and runs Main, collecting
 * a script error as text. The tests then look at the script's result and at the model itself,
 * since a write must arrive in both.
 */
#include <gtest/gtest.h>

#include "scripting/host/TemplateFixture.h"

// "Model" as a script sees it through the real engine.
namespace zentaro::testing {
namespace {

struct ModelScript {
    // Runs Main of a template that sees the model as "Model"; errors go to `error`.
    Variant Run(const std::string& text) {
        TTemplate& t = f.System("T", text);
        auto engine = f.Engine(t);
        // Has to precede RunMethod, or the script would not know the name Model.
        engine->AddNamedItem("Model", f.p.model.GetDispatch(), false);
        engine->OnScriptError = [this](TScriptEngine&, const std::string& source, const std::string& description,
                                       int32_t, int32_t) { error = source + ": " + description; };
        // Keeps its default value when the script fails, so a test should look at the error text
        // as well.
        Variant result;
        engine->RunMethod(JoinLines(t.VALUE), "Main", result);
        return result;
    }

    TemplateFixture f;
    std::string error;
};

TEST(ModelObject, ScriptsReadListsAndVariablesAndWriteTheTitleBlock) {
    ModelScript s;
    TProjekt& m = s.f.p.model;
    s.f.p.build.Entity("Customer");
    s.f.p.build.Entity("Order");
    m.VARIABLES.SetInteger("x", 5);
    // A user variable with the name of a title block field: the script's Model.Author must reach
    // the field and leave this one alone.
    m.VARIABLES.SetString("Author", "shadowed");
    const Variant result = s.Run(
        "function Main() { Model.Author = 'Jan \\u0161'; Model.x = Model.x + 1;\n"
        "  return [Model.CountEntities, Model.Entities(1).Name, Model.x, Model.Author,\n"
        "          Model.EntityCount(), Model.GetUserVariable('x')].join('|'); }");
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(result, Variant::FromString("2|Order|6|Jan \x9A|2|6"));
    EXPECT_EQ(m.TitleBlock.AUTHOR, "Jan \x9A");
    EXPECT_EQ(m.VARIABLES.GetString("Author"), "shadowed");
    EXPECT_TRUE(m.IsModified());
}

TEST(ModelObject, ABadIndexIsAScriptErrorNamingTheMember) {
    ModelScript s;
    s.f.p.build.Entity("Customer");
    s.Run("function Main() { return Model.Entities(-1); }");
    EXPECT_TRUE(s.error.starts_with("ENTITIES")) << s.error;
    // With one entity the only valid index is 0, so the range in the message reads 0..0.
    EXPECT_TRUE(s.error.ends_with(": Index -1 out of range 0..0")) << s.error;
}

}  // namespace
}  // namespace zentaro::testing
