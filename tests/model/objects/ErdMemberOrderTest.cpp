#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TRelace.h"
#include "model/objects/TTrigger.h"

// Registered members get their dispatch ids in registration order, after the base's members.
namespace zentaro::testing {
namespace {

std::vector<std::string> OwnMembers(const MemberTable& table) {
    std::vector<std::string> names;
    for (int i = TBase::ClassMembers().Count(); i < table.Count(); ++i) {
        names.push_back(table.At(i).name);
    }
    return names;
}

TEST(ErdMemberOrderTest, MembersFollowTheBaseInTheirOrder) {
    struct Case {
        const MemberTable& table;
        std::vector<std::string> names;
    } cases[] = {
        {TEntita::ClassMembers(),
         {"TABLENAME", "GENERATE",       "DESCRIPTION",  "NOTES",           "USERTRIGGER", "OTHERS",
          "STORAGE",   "DEPENDENT",      "PKCONSTRAINT", "COUNTATTRIBUTES", "ATTRIBUTES",  "COUNTRELATIONS",
          "RELATIONS", "COUNTINDEXES",   "INDEXES",      "COUNTALTERKEYS",  "ALTERKEYS",   "COUNTTRIGGERS",
          "TRIGGERS",  "COUNTTODOITEMS", "TODOITEMS",    "ADDATTRIBUTE"}},
        {TIndex::ClassMembers(),
         {"ENTITYID", "UNIQUE", "DESCENDING", "EXPRTYPE", "EXPRESSION", "FILTER", "CASESENSITIVE", "CLUSTERED",
          "STORAGE", "COUNTINDEXITEMS", "INDEXITEMS", "DESCRIPTION", "NOTES"}},
        {TIndex_item::ClassMembers(), {"INDEXID", "ATTRIBUTEID", "DESCENDING"}},
        {TRelace::ClassMembers(),
         {"PARENTENTITYID",
          "CHILDENTITYID",
          "TYPE",
          "DESCRIPTION",
          "NOTES",
          "CARDINALITY",
          "PARTIALITYPARENT",
          "PARTIALITYCHILD",
          "PARENTUPDATEINTEGRITY",
          "PARENTDELETEINTEGRITY",
          "PARENTINSERTINTEGRITY",
          "CHILDUPDATEINTEGRITY",
          "CHILDDELETEINTEGRITY",
          "CHILDINSERTINTEGRITY",
          "FKCONSTRAINT",
          "KEYTYPE",
          "ATTRIBUTEKEYID",
          "GENERATE",
          "COUNTTODOITEMS",
          "TODOITEMS",
          "PARUPDRESTRICT",
          "DRIPARUPDCASCADE",
          "DRIPARUPDSETNULL",
          "DRIPARUPDSETDEFAULT",
          "DRIPARDELRESTRICT",
          "DRIPARDELCASCADE",
          "DRIPARDELSETNULL",
          "DRIPARDELSETDEFAULT",
          "DRICHILDINSRESTRICT",
          "DRICHILDUPDRESTRICT"}},
        {TAlterKey::ClassMembers(),
         {"ALTERKEYNAME", "ENTITYID", "COUNTALTERKEYITEMS", "ALTERKEYITEMS", "DESCRIPTION", "NOTES"}},
        {TAlterKeyItem::ClassMembers(), {"ALTERKEYID", "ATTRIBUTEID", "DESCENDING"}},
        {TTrigger::ClassMembers(), {"ENTITYID", "SOURCE", "ENABLED", "TYPE"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OwnMembers(c.table), c.names);
    }
}

}  // namespace
}  // namespace zentaro::testing
