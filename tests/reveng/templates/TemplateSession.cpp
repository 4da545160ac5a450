#include "reveng/templates/TemplateSession.h"

#include "model/common/Text.h"
#include "project/definitions/DefinitionStore.h"

namespace zentaro::testing {

TTemplate* ShippedTemplate(FakeGlobal& global, const std::string& name) {
    for (TTemplate* t : global.Definitions().TypeSets.SystemTemplates.Items()) {
        if (t->NAME == name) {
            return t;
        }
    }
    return nullptr;
}

TemplateSession::TemplateSession(const std::string& templateName) {
    global.LoadShippedDefinitions();
    host.context.definitions = &global.Definitions();
    host.context.dates = &dates;
    scripts = std::make_unique<reveng::WizardScriptHost>(host.context, global, &runHost,
                                                         reveng::ConnectionServices{loader, host.prompt});
    scripts->Log().OnWriteln = [this](TConsole&, const std::string& text) { memo.push_back(text); };
    scripts->Schema().OnLog = [this](TSchema&, const std::string& text) { memo.push_back(text); };
    chosen = ShippedTemplate(global, templateName);
    if (chosen == nullptr) {
        throw std::runtime_error("no shipped template " + templateName);
    }
    session = HostedSession(*scripts, settings, secrets, host.prompt, {chosen});
    session->Open();
    chosenByExample = session->ChosenTemplate();
    session->SelectTemplate(chosen);
}

void TemplateSession::Login(int type, const std::string& params, const std::string& user, const std::string& password) {
    StringList& working = session->WorkingParams();
    working.clear();  // the example alias applied at opening
    session->ChooseConnectionType(type);
    for (const std::string& line : SplitLines(ReplaceTextAll(params, "\n", "\r\n"))) {
        working.push_back(line);
    }
    session->user = user;
    session->password = password;
}

void TemplateSession::SetVariable(const std::string& name, const Variant& value) {
    TTemplateVariable* variable = scripts->Variables().Variables().FindByName(name);
    if (variable == nullptr) {
        throw std::runtime_error("no variable " + name);
    }
    variable->Value = value;
}

const TProjekt& TemplateSession::Model() const {
    if (runHost.models.empty()) {
        throw std::runtime_error("no model was made:\n" + LogText());
    }
    return *runHost.models.back();
}

std::string TemplateSession::LogText() const {
    std::string text;
    for (const std::string& line : session->Log()) {
        text += line + "\n";
    }
    for (const std::string& line : memo) {
        text += "log: " + line + "\n";
    }
    for (const auto& box : host.prompt.shown) {
        text += "box: " + box.text + "\n";
    }
    return text;
}

void ExpectRunEndedByTheServer(TemplateSession& s, const std::function<void()>& end, const std::string& text,
                               bool toldLost) {
    s.scripts->Log().OnWriteln = [&](TConsole&, const std::string& line) {
        if (line.rfind("Columns:", 0) == 0) {
            end();
        }
    };
    EXPECT_FALSE(s.session->Execute());
    EXPECT_TRUE(s.runHost.models.empty());
    ASSERT_EQ(s.host.prompt.shown.size(), 1u) << s.LogText();
    // The box says what went wrong; where the template stopped is for the log.
    const std::string& box = s.host.prompt.shown[0].text;
    EXPECT_EQ(box.rfind(reveng::kNotReadMessage, 0), 0u) << box;
    EXPECT_NE(box.find(text), std::string::npos) << s.LogText();
    EXPECT_EQ(box.find("(template "), std::string::npos) << box;
    EXPECT_NE(s.LogText().find("(template \""), std::string::npos) << s.LogText();
    if (toldLost) {
        // The session is gone: the wizard offers to connect again, not to read.
        EXPECT_NE(box.find(reveng::kConnectionLostHint), std::string::npos) << box;
        EXPECT_NE(s.LogText().find(reveng::kConnectionLostLine), std::string::npos) << s.LogText();
        EXPECT_FALSE(s.session->Connected());
        EXPECT_FALSE(s.session->Controls().execute);
        EXPECT_TRUE(s.session->Controls().connect);
    } else {
        EXPECT_TRUE(s.session->Disconnect()) << s.LogText();
    }
    EXPECT_FALSE(s.scripts->Database().Connected());
}

}  // namespace zentaro::testing
