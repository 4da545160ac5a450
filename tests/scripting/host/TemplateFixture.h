/*
 * Puts script templates into the lists of a test project and runs them on a script engine. The
 * methods named for a level pair a list of p with its LEVEL value and go through Add, which fills
 * in the record and returns it by reference. Run gets an engine from Engine, joins the stored
 * lines back into one source and calls a function in it. Text narrows that result to a string for
 * comparing.
 */
#pragma once

#include <string>
#include <vector>

#include "HostFixture.h"
#include "model/common/Text.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/definitions/ttyp_sady.h"
#include "scripting/host/TScriptEngine2.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {

// Script templates at every level of a test model's search, run as a runner runs them.
struct TemplateFixture : HostFixture {
    // Points into p, so templates added later through System and UserSystem are in the definitions
    // that context refers to.
    TemplateFixture() { context.definitions = &p.global.Definitions(); }

    // The list and the level are not checked against each other, so a direct caller must pass a
    // matching pair. The language argument goes to LANGUAGEWIN; LANGUAGE is set to JScript
    // whatever it is.
    TTemplate& Add(TTemplateList& list, uint8_t level, const std::string& name, const std::string& text,
                   const std::string& language = "---") {
        TTemplate& t = *list.AddNew();
        t.NAME = name;
        t.LEVEL = level;
        t.LANGUAGE = TTemplate::kJScript;
        t.LANGUAGEWIN = language;
        t.VALUE = SplitLines(text);
        return t;
    }
    TTemplate& System(const std::string& name, const std::string& text, const std::string& language = "---") {
        return Add(p.global.Definitions().TypeSets.SystemTemplates, TTemplate::kSystem, name, text, language);
    }
    TTemplate& UserSystem(const std::string& name, const std::string& text) {
        return Add(p.global.Definitions().CustomTypeSets.SystemTemplates, TTemplate::kUserSystem, name, text);
    }
    TTemplate& Database(const std::string& name, const std::string& text) {
        return Add(p.definition.Templates, TTemplate::kDatabase, name, text);
    }
    TTemplate& UserDatabase(const std::string& name, const std::string& text) {
        return Add(p.global.Customisation(kTestDatabaseId).Templates, TTemplate::kUserDatabase, name, text);
    }
    TTemplate& Model(const std::string& name, const std::string& text) {
        return Add(p.model.ModelTemplates, TTemplate::kModel, name, text);
    }

    // A runner's engine for the template: "Scripting", "Template" and "Log" named.
    std::unique_ptr<TScriptEngine2> Engine(TTemplate& t, bool withModel = true) {
        auto engine = std::make_unique<TScriptEngine2>(context, "JScript", &t);
        engine->SetModel(withModel ? &p.model : nullptr);
        engine->AddNamedItem("Scripting", engine->GetDispatch(), false);
        engine->AddNamedItem("Template", t.GetDispatch(), false);
        engine->AddNamedItem("Log", log.GetDispatch(), false);
        return engine;
    }
    // Runs the template's function; a runtime error leaves an empty result.
    Variant Run(TTemplate& t, const std::string& function = "Main", bool withModel = true) {
        // A new engine for each call, so globals set by one run's script are not there in the
        // next.
        auto engine = Engine(t, withModel);
        Variant result;
        engine->RunMethod(JoinLines(t.VALUE), function, result);
        return result;
    }
    // A result that is not a string, such as a 5 returned by Main or the empty result after an
    // error, gives "<no text>", so a failed run cannot pass for an empty text.
    std::string Text(TTemplate& t, bool withModel = true) {
        const Variant v = Run(t, "Main", withModel);
        return v.Type() == VariantType::BStr ? v.AsString() : "<no text>";
    }

    TestProject p;
    TRecorder log;
};

}  // namespace zentaro::testing
