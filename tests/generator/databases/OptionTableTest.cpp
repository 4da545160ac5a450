#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Text.h"
#include "support/project/OrderModel.h"

// Each option box of the generation, switched off alone, on the PostgreSQL definition (the one that
// allows them all): the script loses that option's statements and nothing else.
namespace zentaro::testing {
namespace {

using Items = std::vector<std::string>;

// The order model with something for every option: a user permission, texts before and after the
// script, the "Others" text of a table.
struct FullProject {
    FullProject() : p(500) {
        BuildOrderModel(p);
        TUserPermiss& permission = *p.model.UserPermiss.AddNew();
        permission.OWNERID = p.model.Users.GetItem(0)->ID;
        permission.OWNERTYPE = TUserPermiss::kOwnerUser;
        permission.OBJECTID = p.model.Entities.FindByName("product")->ID;
        permission.SetSelect(true);
        p.model.SCRIPTBEFORE = {"-- before the script"};
        p.model.SCRIPTAFTER = {"-- after the script"};
        p.model.Entities.FindByName("customer")->USERTRIGGER = {"ALTER TABLE customer SET (fillfactor = 90);"};
    }
    std::string Script(GenerationBox off = GenerationBox::Count) {
        return GenerateCreateScript(p.model,
                                    [off](GenerationChoices& c) {
                                        if (off != GenerationBox::Count) {
                                            c.SetOption(off, false);
                                        }
                                    })
            .text;
    }
    // The items of a text of the model (trigger, view, procedure) as the script holds them.
    std::function<bool(const std::string&)> TextOf(const char* name) {
        const TTrigger* item = nullptr;
        for (const TTrigger* t : p.model.Triggers.Items()) {
            item = t->NAME == name ? t : item;
        }
        Items lines = ScriptItems(ReplaceTextPairs(item->GetTriggerSource(), {"%tablename%", "customer_order"}));
        lines = ScriptItems(ReplaceTextPairs(JoinLines(lines), {"%VIEWNAME%", name, "%PROCEDURENAME%", name}));
        return [lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    }

    ShippedProject p;
};

std::function<bool(const std::string&)> Has(std::string part) {
    return [part](const std::string& line) { return line.find(part) != std::string::npos; };
}
std::function<bool(const std::string&)> Starts(std::string head) {
    return [head](const std::string& line) { return line.rfind(head, 0) == 0; };
}

TEST(OptionTable, EachOptionOffRemovesItsStatementsAndNothingElse) {
    FullProject full;
    const Items all = ScriptItems(full.Script());
    const std::vector<std::pair<GenerationBox, std::function<bool(const std::string&)>>> cases = {
        {GenerationBox::DropTable, Starts("DROP TABLE ")},
        {GenerationBox::PrimaryKeys, Has("PRIMARY KEY (")},
        {GenerationBox::Indexes,
         [](const std::string& s) { return Starts("CREATE INDEX ")(s) || Starts("CREATE UNIQUE INDEX ")(s); }},
        {GenerationBox::DropIndex, Starts("DROP INDEX ")},
        {GenerationBox::ReferentialIntegrity, Has(" FOREIGN KEY (")},
        {GenerationBox::UserTriggers, full.TextOf("trg_customer_order_created_by")},
        {GenerationBox::DropUserTrigger, Starts("DROP TRIGGER ")},
        {GenerationBox::Domains, Starts("CREATE DOMAIN ")},
        {GenerationBox::DropDomain, Starts("DROP DOMAIN ")},
        {GenerationBox::AlternateKeys, Has("CONSTRAINT ak_product_code UNIQUE (code)")},
        {GenerationBox::Procedures, full.TextOf("customer_order_count")},
        {GenerationBox::DropProcedure, Starts("DROP ROUTINE ")},
        {GenerationBox::Views, full.TextOf("v_customer_orders")},
        {GenerationBox::DropView, Starts("DROP VIEW ")},
        {GenerationBox::Roles, Starts("DO $$ ")},
        {GenerationBox::RolePermissions, Has(" TO order_reader")},
        {GenerationBox::UserPermissions, Has("GRANT SELECT ON product TO zentaro_tester")},
        {GenerationBox::UsersInRoles, Starts("GRANT order_reader TO ")},
        {GenerationBox::BeforeScript, Starts("-- before")},
        {GenerationBox::AfterScript, Starts("-- after")},
        {GenerationBox::Others, Has("fillfactor")},
    };
    for (const auto& c : cases) {
        const GenerationBox box = c.first;
        SCOPED_TRACE(GenerationChoices::Caption(box));
        Items expected;
        std::copy_if(all.begin(), all.end(), std::back_inserter(expected),
                     [&](const std::string& s) { return !c.second(s); });
        ASSERT_LT(expected.size(), all.size()) << "nothing of the option in the full script";
        EXPECT_EQ(ScriptItems(full.Script(box)), expected);
    }
}

TEST(OptionTable, NamesAndDomainsChangeOnlyTheirClauses) {
    FullProject full;
    const std::string all = full.Script();
    const struct {
        GenerationBox box;
        const char* pattern;
        const char* replacement;
    } cases[] = {
        {GenerationBox::PkConstraintNames, "CONSTRAINT pk_\\w+ PRIMARY KEY", "PRIMARY KEY"},
        {GenerationBox::FkConstraintNames, "ADD CONSTRAINT fk_\\w+ FOREIGN KEY", "ADD FOREIGN KEY"},
        {GenerationBox::DictAsDomain, "credit_limit amount",
         "credit_limit numeric(12,2) DEFAULT 0 CHECK (credit_limit >= 0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GenerationChoices::Caption(c.box));
        const std::string expected = std::regex_replace(all, std::regex(c.pattern), c.replacement);
        ASSERT_NE(expected, all);
        EXPECT_EQ(full.Script(c.box), expected);
    }
    // The triggers of referential integrity are not generated: their boxes change nothing.
    EXPECT_EQ(full.Script(GenerationBox::Triggers), all);
    EXPECT_EQ(full.Script(GenerationBox::DropTrigger), all);
    // Without tables no CREATE TABLE remains.
    EXPECT_EQ(full.Script(GenerationBox::Tables).find("CREATE TABLE"), std::string::npos);
}

// A referential action generated by trigger: the foreign key goes without it, the script says so in
// a comment and the log gets the warning; on MariaDB SET DEFAULT cannot be declared at all.
TEST(TriggerAction, GivesTheCommentAndTheWarning) {
    for (const int32_t database : {500, 410}) {
        SCOPED_TRACE(database);
        ShippedProject p(database);
        BuildOrderModel(p);
        TRelace* places = nullptr;
        for (TRelace* r : p.model.Relations.Items()) {
            places = p.model.Entities.FindById(r->CHILDENTITYID)->NAME == "customer_order" ? r : places;
        }
        if (database == 500) {
            places->LDRIPARDELRESTRICT = 2;  // chosen
        } else {
            places->PARENTDELETEINTEGRITY = 4;  // SET DEFAULT
        }
        const std::string action = database == 500 ? "ON DELETE RESTRICT" : "ON DELETE SET DEFAULT";
        const CreateScript script = GenerateCreateScript(p.model);
        const std::string note = "relationship " + places->NAME + " (customer to customer_order): " + action +
                                 " needs a trigger, which is not generated.";
        EXPECT_NE(script.text.find("\r\n-- " + note + "\r\n"), std::string::npos) << script.text;
        EXPECT_EQ(script.messages, std::vector<std::string>{"Warning: " + note});
        EXPECT_EQ(script.text.find("REFERENCES customer (customer_id) ON DELETE"), std::string::npos);
    }
}

}  // namespace
}  // namespace zentaro::testing
