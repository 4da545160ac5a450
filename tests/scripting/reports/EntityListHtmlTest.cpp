#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "model/common/Cp1250.h"
#include "scripting/reports/EntityListFixture.h"

// The generator's one-page entity list, run as the HTML report dialog runs it.
namespace zentaro::testing {
namespace {

std::vector<std::string> AllMatches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1].str());
    }
    return found;
}

TEST(EntityListHtml, TheHtmlDialogListsItButNotItsParts) {
    EntityListFixture f;
    const auto dialog = f.HtmlDialog();
    const std::vector<std::string>& captions = dialog->TemplateCaptions();
    EXPECT_NE(std::find(captions.begin(), captions.end(), kEntityListCaption), captions.end());
    for (const std::string& caption : captions) {
        EXPECT_FALSE(caption.starts_with("HtmlReport")) << caption;
    }
}

// Every model text the page shows goes through the escaping once; letters beyond ASCII come out
// as UTF-8.
TEST(EntityListHtml, ModelTextsAreEscapedOnceAndWrittenAsUtf8) {
    EntityListFixture f;
    BuildReportModel(f.project);
    ModelBuilder& b = f.project.build;
    f.project.model.TitleBlock.MODELNAME = "Shop <&> \"0\"";
    TEntita& marked = b.Entity("Marked");
    marked.TABLENAME = "tab<&>\"1\"";
    marked.DESCRIPTION = {"desc<&>\"2\""};
    TAtribut& attribute = b.Attribute(marked, "atr<&>\"3\"", kStringType);
    attribute.COLNAME = "col<&>\"4\"";
    attribute.DESCRIPTION = "note<&>\"5\"";
    b.Entity("Bare");

    const std::string page = f.EntityList();
    bool lossy = false;
    cp1250::FromUtf8(page, &lossy);
    EXPECT_FALSE(lossy) << "not UTF-8";
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\r\n")) << page.substr(0, 40);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);

    EXPECT_NE(page.find("<title>Entity list: Shop &lt;&amp;&gt; &quot;0&quot;</title>"), std::string::npos) << page;
    for (const char* escaped :
         {"Customer &lt;&amp;&gt; &quot;VIP&quot;", "tab&lt;&amp;&gt;&quot;1&quot;", "desc&lt;&amp;&gt;&quot;2&quot;",
          "atr&lt;&amp;&gt;&quot;3&quot;", "col&lt;&amp;&gt;&quot;4&quot;", "note&lt;&amp;&gt;&quot;5&quot;"}) {
        EXPECT_NE(page.find(escaped), std::string::npos) << escaped;
    }
    for (const char* twice : {"&amp;amp;", "&amp;lt;", "&amp;gt;", "&amp;quot;"}) {
        EXPECT_EQ(page.find(twice), std::string::npos) << twice;
    }
    EXPECT_EQ(page.find("<&>"), std::string::npos) << "a model text unescaped";
    for (const char* kept : {"Žluťoučký kůň", "Jméno \\ {kůň", "Buyers of {all} kinds", "Key {1}\r\nof the customer",
                             "Mail\r\nwith a lone LF"}) {
        EXPECT_NE(page.find(kept), std::string::npos) << kept;
    }
    EXPECT_NE(page.find("The entity has no attributes."), std::string::npos) << "Bare";
    EXPECT_EQ(page.find("The model has no entities."), std::string::npos);

    const std::vector<std::string> headings = AllMatches(page, std::regex("<h2 id=\"([^\"]*)\">"));
    EXPECT_EQ(headings.size(), 6u);
    const std::vector<std::string> links = AllMatches(page, std::regex("<a href=\"#([^\"]*)\">"));
    EXPECT_EQ(std::set<std::string>(links.begin(), links.end()),
              std::set<std::string>(headings.begin(), headings.end()))
        << "every entity once in the index, each link to its heading";
    EXPECT_EQ(std::set<std::string>(headings.begin(), headings.end()).size(), headings.size());
}

TEST(EntityListHtml, TheEmptyModelsPageSaysItHasNoEntities) {
    EntityListFixture f;
    const std::string page = f.EntityList();
    EXPECT_NE(page.find("<h1>Entity list</h1>"), std::string::npos) << page;
    EXPECT_NE(page.find("The model has no entities."), std::string::npos) << page;
    EXPECT_EQ(page.find("<table"), std::string::npos);
    EXPECT_EQ(page.find("<h2"), std::string::npos);
    EXPECT_TRUE(page.ends_with("</body>\r\n</html>\r\n")) << page;
}

}  // namespace
}  // namespace zentaro::testing
