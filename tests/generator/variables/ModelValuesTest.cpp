#include <gtest/gtest.h>

#include <string>

#include "VariablesFixture.h"

namespace zentaro::testing {
namespace {

TEST(ModelValues, EscapesDatesAndTheTitleBlock) {
    VariablesFixture f;
    EXPECT_EQ(f.Line("%C1%%C2%%C3%%C4%%C5%%C6%%TR%"), "@%{}\"''");
    f.p.global.clock.now = 45000.5;  // day 45000, second 43200
    f.p.model.TitleBlock.CREATED = 44000.25;
    f.p.model.TitleBlock.MODIFIED = 44999.75;
    EXPECT_EQ(f.Line("%DATE%|%TIME%|%NOW%|%CREATEDDATE%|%MODIFIEDDATE%"),
              "day 45000|second 43200|day 45000 second 43200|day 44000|day 44999");

    TRazitko& title = f.p.model.TitleBlock;
    title.PROJECTNAME = "Shop";
    title.MODELNAME = "Orders";
    title.AUTHOR = "Ann";
    title.VERSION = "1.2";
    title.COMPANY = "ACME";
    EXPECT_EQ(f.Line("%PROJECTNAME%|%MODELNAME%|%AUTHORNAME%|%VERSION%|%COMPANY%|%DATABASETYPE%"),
              "Shop|Orders|Ann|1.2|ACME|Test SQL");
    // What the model holds when the name is read, also after it changed.
    title.PROJECTNAME = "Store";
    EXPECT_EQ(f.Line("%PROJECTNAME%"), "Store");
}

TEST(ModelValues, ScriptsIndexesOutputAndFlags) {
    VariablesFixture f;
    f.p.model.SCRIPTBEFORE = {"SET NAMES UTF8;"};
    f.p.model.SCRIPTAFTER = {"COMMIT;", "EXIT;"};
    EXPECT_EQ(f.Line("[%BEFORESCRIPT%][%AFTERSCRIPT%]"), "[SET NAMES UTF8;\r\n][COMMIT;\r\nEXIT;\r\n]");

    EXPECT_EQ(f.Truth("LINDEXEXIST"), "0");
    TEntita& orders = f.p.build.Entity("ORDERS");
    f.p.build.Index(orders, "IX", {&f.p.build.Key(orders, "ID")});
    EXPECT_EQ(f.Truth("LINDEXEXIST"), "1");

    f.v.OutputFileName = "/tmp/report/index.html";
    f.v.OutputFolder = "/tmp/report";
    EXPECT_EQ(f.Line("%HTMLFILENAME%|%HTMLDIRECTORY%|[%HTMLIMAGESDIRECTORY%]"),
              "/tmp/report/index.html|/tmp/report/|[]");

    f.v.UserFlags[1] = true;
    EXPECT_EQ(f.Line("%IF(FLAG1,'1','0')%%IF(FLAG2,'1','0')%%IF(FLAG3,'1','0')%"), "010");
}

TEST(ModelValues, TheJobsOptionsAreFalseUntilSet) {
    VariablesFixture f;
    EXPECT_EQ(f.Truth("LTABLEGENER OR LDROPTABLEGENER OR LROLEPERMISSGENER OR LENTITYOTHERS"), "0");
    f.v.options.LROLEPERMISSGENER = true;
    EXPECT_EQ(f.Truth("LROLEPERMISSGENER AND NOT LUSERPERMISSGENER"), "1");
}

}  // namespace
}  // namespace zentaro::testing
