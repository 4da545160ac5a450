/*
 * Tests how the wizard picks its scripts from the user's and the built-in template lists. Scripts
 * sharing a name are reduced to one by language, and the survivors are sorted by caption. The
 * captions differ from one another, so they show which of the candidates won.
 */
#include <gtest/gtest.h>

#include "project/templates/TTemplateList.h"
#include "reveng/wizard/TemplateChoice.h"

namespace zentaro::reveng {
namespace {

// With qualifies false only the category differs, so a script left out of the result was left out
// for that reason alone.
TTemplate* AddScript(TTemplateList& list, const std::string& name, const std::string& language,
                     const std::string& caption, bool qualifies = true) {
    TTemplate* t = list.AddNew();
    t->NAME = name;
    t->LANGUAGEWIN = language;
    t->CAPTION = caption;
    t->LANGUAGE = TTemplate::kJScript;
    t->MAINSCRIPT = true;
    t->CATEGORY = qualifies ? kReverseEngineeringCategory : 2;
    return t;
}

std::vector<std::string> Captions(const std::vector<TTemplate*>& templates) {
    std::vector<std::string> captions;
    for (const TTemplate* t : templates) {
        captions.push_back(t->CAPTION);
    }
    return captions;
}

TEST(TemplateChoice, OneEntryPerNameInThePreferredLanguageElseEnglishSortedByCaption) {
    TTemplateList user(nullptr);
    TTemplateList builtIn(nullptr);
    AddScript(user, "PG", "csy", "PG czech");
    AddScript(builtIn, "PG", "ENU", "PG english");  // english replaces a foreign one
    AddScript(builtIn, "PG", "deu", "PG german");   // neither preferred nor english
    AddScript(user, "FB", "deu", "FB german");
    AddScript(builtIn, "FB", "enu", "FB english");
    AddScript(builtIn, "FB", "DEU", "FB german 2");  // the same code does not replace
    AddScript(builtIn, "Add-in", "enu", "Add-in", false);
    // The only script of its name, so it stays although its language is neither preferred nor
    // English.
    AddScript(user, "My", "---", "A mine");
    TTemplate* disabled = AddScript(builtIn, "Off", "enu", "Off");
    disabled->ENABLED = false;

    // For "deu" the German PG wins over the English one, and the user's German FB stays since
    // "DEU" is the same code in another case. For "fra" both names fall back to English.
    EXPECT_EQ(Captions(ReverseEngineeringTemplates({&user, &builtIn}, "deu")),
              (std::vector<std::string>{"A mine", "FB german", "PG german"}));
    EXPECT_EQ(Captions(ReverseEngineeringTemplates({&user, &builtIn}, "fra")),
              (std::vector<std::string>{"A mine", "FB english", "PG english"}));
}

}  // namespace
}  // namespace zentaro::reveng
