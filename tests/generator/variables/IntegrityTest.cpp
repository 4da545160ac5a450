#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VariablesFixture.h"

namespace zentaro::testing {
namespace {

// One action of a relationship with the values templates ask about.
struct ActionCase {
    uint8_t value;
    const char* declarativeName;
    uint8_t TRelace::*method;
    bool GenerationOptions::*declarativeByDefault;
};

struct ActionGroup {
    const char* name;
    uint8_t TRelace::*action;
    std::vector<const char*> codeNames;  // by code 0 .. 4; nullptr where the group has none
    std::vector<ActionCase> cases;
    std::vector<const char*> anyDeclarativeNames;
    const char* triggerName;
};

const std::vector<ActionGroup>& Groups() {
    using R = TRelace;
    using O = GenerationOptions;
    static const std::vector<ActionGroup> groups = {
        {"parent update",
         &R::PARENTUPDATEINTEGRITY,
         {"PARUPDNONE", "PARUPDSETNULL", "PARUPDRESTRICT", "PARUPDCASCADE", "PARUPDSETDEFAULT"},
         {{2, "LRELPARUPDRESTDEKL", &R::LDRIPARUPDRESTRICT, &O::LPARUPDRESTDEKL},
          {3, "LRELPARUPDCASCDEKL", &R::LDRIPARUPDCASCADE, &O::LPARUPDCASCDEKL},
          {1, "LRELPARUPDSETNULLDEKL", &R::LDRIPARUPDSETNULL, &O::LPARUPDSETNULLDEKL},
          {4, "LRELPARUPDSETDEFAULTDEKL", &R::LDRIPARUPDSETDEFAULT, &O::LPARUPDSETDEFAULTDEKL}},
         {"LRELPARUPDDEKL", "LRELUPDDEKL", "LRELANYDEKL"},
         "LRELUPDTRIG"},
        {"parent delete",
         &R::PARENTDELETEINTEGRITY,
         {"PARDELNONE", "PARDELSETNULL", "PARDELRESTRICT", "PARDELCASCADE", "PARDELSETDEFAULT"},
         {{2, "LRELPARDELRESTDEKL", &R::LDRIPARDELRESTRICT, &O::LPARDELRESTDEKL},
          {3, "LRELPARDELCASCDEKL", &R::LDRIPARDELCASCADE, &O::LPARDELCASCDEKL},
          {1, "LRELPARDELSETNULLDEKL", &R::LDRIPARDELSETNULL, &O::LPARDELSETNULLDEKL},
          {4, "LRELPARDELSETDEFAULTDEKL", &R::LDRIPARDELSETDEFAULT, &O::LPARDELSETDEFAULTDEKL}},
         {"LRELPARDELDEKL", "LRELDELDEKL", "LDELDEKL", "LRELANYDEKL"},
         "LRELDELTRIG"},
        {"child insert",
         &R::CHILDINSERTINTEGRITY,
         {"CHILDINSNONE", "CHILDINSSETNULL", "CHILDINSRESTRICT", nullptr, "CHILDINSSETDEFAULT"},
         {{2, "LRELCHILDINSRESTDEKL", &R::LDRICHILDINSRESTRICT, &O::LCHILDINSRESTDEKL}},
         {"LRELCHILDINSDEKL", "LRELANYDEKL"},
         "LRELINSTRIG"},
        {"child update",
         &R::CHILDUPDATEINTEGRITY,
         {"CHILDUPDNONE", "CHILDUPDSETNULL", "CHILDUPDRESTRICT", nullptr, "CHILDUPDSETDEFAULT"},
         {{2, "LRELCHILDUPDRESTDEKL", &R::LDRICHILDUPDRESTRICT, &O::LCHILDUPDRESTDEKL}},
         {"LRELCHILDUPDDEKL", "LRELANYDEKL"},
         "LRELUPDTRIG"},
    };
    return groups;
}

// Every action code of every group, with every generation method and either default: the
// relationship flags follow declarative = action and (method 1 or method 0 with a declarative
// default), trigger = action and (method 2 or method 0 with a trigger default).
TEST(ReferentialFlags, EveryActionMethodAndDefault) {
    for (const ActionGroup& group : Groups()) {
        for (uint8_t code = 0; code <= 4; ++code) {
            for (uint8_t method = 0; method <= 2; ++method) {
                for (const bool byDefault : {false, true}) {
                    VariablesFixture f;
                    TEntita& parent = f.p.build.Entity("P");
                    TRelace& relation = f.p.build.Relation(parent, f.p.build.Entity("C"));
                    relation.*group.action = code;
                    for (const ActionCase& c : group.cases) {
                        relation.*c.method = method;
                        f.v.options.*c.declarativeByDefault = byDefault;
                    }
                    f.v.SetRelationshipIntegrityFlags(relation);

                    const std::string where = std::string(group.name) + " " + std::to_string(code) + ", method " +
                                              std::to_string(method) + (byDefault ? ", declarative" : ", trigger");
                    for (uint8_t other = 0; other <= 4; ++other) {
                        if (group.codeNames[other] != nullptr) {
                            EXPECT_EQ(f.Truth(group.codeNames[other]), other == code ? "1" : "0")
                                << group.codeNames[other] << " for " << where;
                        }
                    }
                    bool anyDeclarative = false;
                    bool anyTrigger = false;
                    for (const ActionCase& c : group.cases) {
                        const bool declarative = code == c.value && (method == 1 || (method == 0 && byDefault));
                        anyDeclarative = anyDeclarative || declarative;
                        anyTrigger = anyTrigger || (code == c.value && (method == 2 || (method == 0 && !byDefault)));
                        EXPECT_EQ(f.Truth(c.declarativeName), declarative ? "1" : "0")
                            << c.declarativeName << " for " << where;
                    }
                    for (const char* name : group.anyDeclarativeNames) {
                        EXPECT_EQ(f.Truth(name), anyDeclarative ? "1" : "0") << name << " for " << where;
                    }
                    EXPECT_EQ(f.Truth(group.triggerName), anyTrigger ? "1" : "0")
                        << group.triggerName << " for " << where;
                    EXPECT_EQ(f.Truth("LRELPARNONE"), group.action == &TRelace::PARENTUPDATEINTEGRITY ||
                                                              group.action == &TRelace::PARENTDELETEINTEGRITY
                                                          ? (code == 0 ? "1" : "0")
                                                          : "1")
                        << where;
                }
            }
        }
    }
}

// ORDERS is the parent of two relationships with restrict on update, one declarative and one
// by trigger, and of one with cascade on delete, declarative; the child of one whose insert and
// update restricts follow the defaults. Relationships not generated, or not migrating a key,
// do not count.
TEST(ReferentialFlags, TheTableCollectsTheCasesOfItsRelationships) {
    VariablesFixture f;
    TEntita& orders = f.p.build.Entity("ORDERS");
    TEntita& other = f.p.build.Entity("OTHER");
    TRelace& declarative = f.p.build.Relation(orders, other);
    declarative.PARENTUPDATEINTEGRITY = 2;
    declarative.LDRIPARUPDRESTRICT = 1;
    declarative.PARENTDELETEINTEGRITY = 3;
    declarative.LDRIPARDELCASCADE = 1;
    TRelace& byTrigger = f.p.build.Relation(orders, other);
    byTrigger.PARENTUPDATEINTEGRITY = 2;
    byTrigger.LDRIPARUPDRESTRICT = 2;
    TRelace& asChild = f.p.build.Relation(other, orders);
    asChild.CHILDINSERTINTEGRITY = 2;
    asChild.CHILDUPDATEINTEGRITY = 2;
    TRelace& notGenerated = f.p.build.Relation(orders, other);
    notGenerated.PARENTDELETEINTEGRITY = 4;
    notGenerated.GENERATE = false;
    TRelace& informative = f.p.build.Relation(orders, other, TRelace::kInformative);
    informative.PARENTDELETEINTEGRITY = 1;
    f.v.options.LCHILDINSRESTDEKL = true;
    f.v.SetTableContext(orders);

    const struct {
        const char* name;
        bool value;
    } expected[] = {
        {"LENTPARUPDREST", true},     {"LENTPARUPDCASC", false}, {"LENTPARUPD", true},
        {"LENTPARUPDTRIG", true},     {"LENTPARDELCASC", true},  {"LENTPARDELSETDEFAULT", false},
        {"LENTPARDELSETNULL", false}, {"LENTPARDEL", true},      {"LENTPARDELTRIG", false},
        {"LENTCHILDINSREST", true},   {"LENTCHILDINS", true},    {"LENTCHILDINSTRIG", false},
        {"LENTCHILDUPDREST", true},   {"LENTCHILDUPD", true},    {"LENTCHILDUPDTRIG", true},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(f.Truth(e.name), e.value ? "1" : "0") << e.name;
    }
    // OTHER is the parent only where no parent action is set, the child only where no child
    // action is set.
    f.v.SetTableContext(other);
    EXPECT_EQ(f.Truth("LENTPARUPD OR LENTPARDEL OR LENTCHILDINS OR LENTCHILDUPD"), "0");
}

TEST(ReferentialFlags, TheJobsDefaultsGiveTheModelWideFlags) {
    VariablesFixture f;
    EXPECT_EQ(f.Line("%IF(LUPDDEKL,'1','0')%%IF(LUPDTRIG,'1','0')%%IF(LDELTRIG,'1','0')%%IF(LINSTRIG,'1','0')%"),
              "0111");
    GenerationOptions& o = f.v.options;
    o.LCHILDUPDRESTDEKL = true;
    o.LCHILDINSRESTDEKL = true;
    EXPECT_EQ(f.Line("%IF(LUPDDEKL,'1','0')%%IF(LUPDTRIG,'1','0')%%IF(LDELTRIG,'1','0')%%IF(LINSTRIG,'1','0')%"),
              "1110");
    o.LPARUPDRESTDEKL = o.LPARUPDCASCDEKL = o.LPARUPDSETNULLDEKL = o.LPARUPDSETDEFAULTDEKL = true;
    o.LPARDELRESTDEKL = o.LPARDELCASCDEKL = o.LPARDELSETNULLDEKL = o.LPARDELSETDEFAULTDEKL = true;
    EXPECT_EQ(f.Line("%IF(LUPDDEKL,'1','0')%%IF(LUPDTRIG,'1','0')%%IF(LDELTRIG,'1','0')%%IF(LINSTRIG,'1','0')%"),
              "1000");
}

}  // namespace
}  // namespace zentaro::testing
