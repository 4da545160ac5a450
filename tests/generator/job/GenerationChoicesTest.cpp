/*
 * Checks how GenerationChoices turns a model's stored settings and its database's capabilities
 * into boxes, combos and an entity list, and how those go back out. Each test builds a JobFixture,
 * which switches the capability variables on, then adjusts the model before constructing the
 * choices on it. Results are read through Options, through FillContainer, or from the model after
 * SaveAsDefault. The model is shared state: edits to the choices stay out of its settings until
 * SaveAsDefault writes them.
 */
#include <gtest/gtest.h>

#include <set>

#include "generator/job/JobFixture.h"

namespace zentaro::testing {
namespace {

using B = GenerationBox;

TEST(GenerationChoicesTest, WhatTheDatabaseCannotDoIsDisabledAndMostlyCleared) {
    JobFixture f;
    f.p.model.Generation.LTRIGGERSGENER = true;
    f.p.model.Generation.LDROPTRIGGERSGENER = true;
    f.p.model.Generation.LALTERKEYGENER = true;
    // The fixture has already added these variables as true, so this call overwrites the value.
    f.Capability("lTriggerSupp", false);
    f.Capability("lAlterKeySupp", false);
    GenerationChoices choices(f.p.model);
    // One capability, lTriggerSupp, governs both the create and the drop box.
    for (const B box : {B::Triggers, B::DropTrigger}) {
        EXPECT_FALSE(choices.Option(box).enabled);
        EXPECT_FALSE(choices.Option(box).checked);
    }
    // Alternate keys are the exception to the clearing: the box is disabled yet stays checked, and
    // Options still passes the setting on. A disabled box therefore doesn't imply a false option.
    EXPECT_FALSE(choices.Option(B::AlternateKeys).enabled);
    EXPECT_TRUE(choices.Option(B::AlternateKeys).checked);
    const GenerationOptions options = choices.Options();
    EXPECT_FALSE(options.LTRIGGERSGENER);
    EXPECT_TRUE(options.LALTERKEYSGENER);
}

// A new model comes with what a create script needs, as far as its database can do it, and no drops.
TEST(GenerationChoicesTest, ANewModelStartsWithTheBoxesOfACreateScriptItsDatabaseAllows) {
    // These boxes must start unchecked in both passes, even where the database supports the thing
    // dropped.
    const std::set<B> drops = {B::DropTable,  B::DropIndex,     B::DropTrigger, B::DropUserTrigger,
                               B::DropDomain, B::DropProcedure, B::DropView};
    // The second pass turns off five capabilities but expects six more boxes unchecked, because
    // lDomainSupp covers both Domains and DictAsDomain. AlternateKeys is unchecked here too: the
    // defaults never set it, so there is no earlier value to keep.
    for (const bool everything : {true, false}) {
        JobFixture f;
        f.p.model.Generation = {};
        if (!everything) {
            for (const char* name : {"lTriggerSupp", "lDomainSupp", "lViewsSupp", "lAlterKeySupp", "lRoleSupp"}) {
                f.Capability(name, false);
            }
        }
        ApplyGenerationDefaults(f.p.model);
        GenerationChoices choices(f.p.model);
        // The cast needs the box values to run from 0 without gaps. A box added to the enumeration
        // is tested at once and expected to be checked, unless it is listed in drops or excluded
        // in allowed.
        for (int i = 0; i < kGenerationBoxCount; ++i) {
            const auto box = static_cast<B>(i);
            const bool allowed = everything || !(box == B::Triggers || box == B::Domains || box == B::DictAsDomain ||
                                                 box == B::Views || box == B::AlternateKeys || box == B::Roles);
            EXPECT_EQ(choices.Option(box).checked, allowed && drops.count(box) == 0)
                << GenerationChoices::Caption(box) << (everything ? "" : " (a smaller database)");
        }
    }
}

// A model read from a database holds its domains as dictionary types, a new one gets them later:
// either way its columns name the domains the script makes of them.
TEST(GenerationChoicesTest, DictionaryTypesAreWrittenAsDomainsWhereTheDatabaseHasDomains) {
    for (const bool domains : {true, false}) {
        JobFixture f;
        f.p.model.Generation = {};
        f.Capability("lDomainSupp", domains);
        ApplyGenerationDefaults(f.p.model);
        // The stored setting is compared first, then the option derived from it, so a failure
        // shows which of the two steps went wrong.
        EXPECT_EQ(f.p.model.Generation.LDICTASDOMAINSGENER, domains);
        EXPECT_EQ(GenerationChoices(f.p.model).Options().LDICTASDOMAINS, domains);
    }
}

TEST(GenerationChoicesTest, EachIntegrityChoiceFollowsItsOwnCapabilityAndKeepsItsValue) {
    // This array, settings and fed below are parallel: one index must mean the same rule in all
    // three. The order is parent update, parent delete, child insert, child update, so index 9 is
    // the child update restriction.
    const char* capabilities[kIntegrityComboCount] = {
        "lDriParUpdRestrictSupp",   "lDriParUpdCascadeSupp",   "lDriParUpdSetNullSupp", "lDriParUpdSetDefaultSupp",
        "lDriParDelRestrictSupp",   "lDriParDelCascadeSupp",   "lDriParDelSetNullSupp", "lDriParDelSetDefaultSupp",
        "lDriChildInsRestrictSupp", "lDriChildUpdRestrictSupp"};
    bool IntegrityGeneration::*settings[kIntegrityComboCount] = {
        &IntegrityGeneration::LDRIPARUPDRESTRICT,   &IntegrityGeneration::LDRIPARUPDCASCADE,
        &IntegrityGeneration::LDRIPARUPDSETNULL,    &IntegrityGeneration::LDRIPARUPDSETDEFAULT,
        &IntegrityGeneration::LDRIPARDELRESTRICT,   &IntegrityGeneration::LDRIPARDELCASCADE,
        &IntegrityGeneration::LDRIPARDELSETNULL,    &IntegrityGeneration::LDRIPARDELSETDEFAULT,
        &IntegrityGeneration::LDRICHILDINSRESTRICT, &IntegrityGeneration::LDRICHILDUPDRESTRICT};
    for (int combo = 0; combo < kIntegrityComboCount; ++combo) {
        JobFixture f;
        f.p.model.Integrity = {};
        // The one flag that is set belongs to the one capability switched off. For combo 1,
        // LDRIPARUPDCASCADE is true and lDriParUpdCascadeSupp false: combo 1 must be disabled yet
        // still declarative and reach LPARUPDCASCDEKL, while the other nine are enabled and not
        // declarative.
        f.p.model.Integrity.*settings[combo] = true;
        f.Capability(capabilities[combo], false);
        GenerationChoices choices(f.p.model);
        for (int other = 0; other < kIntegrityComboCount; ++other) {
            EXPECT_EQ(choices.ComboEnabled(other), other != combo) << combo << " " << other;
            EXPECT_EQ(choices.Declarative(other), other == combo) << combo << " " << other;
        }
        const GenerationOptions options = choices.Options();
        const bool fed[kIntegrityComboCount] = {options.LPARUPDRESTDEKL,    options.LPARUPDCASCDEKL,
                                                options.LPARUPDSETNULLDEKL, options.LPARUPDSETDEFAULTDEKL,
                                                options.LPARDELRESTDEKL,    options.LPARDELCASCDEKL,
                                                options.LPARDELSETNULLDEKL, options.LPARDELSETDEFAULTDEKL,
                                                options.LCHILDINSRESTDEKL,  options.LCHILDUPDRESTDEKL};
        for (int other = 0; other < kIntegrityComboCount; ++other) {
            EXPECT_EQ(fed[other], other == combo) << combo << " " << other;
        }
    }
}

TEST(GenerationChoicesTest, SelectAllNoneAndInvertTouchOnlyEnabledBoxesOfTheOptionsGroup) {
    JobFixture f;
    f.Capability("lViewsSupp", false);
    f.p.model.Generation.LALTERKEYGENER = true;
    f.Capability("lAlterKeySupp", false);
    GenerationChoices choices(f.p.model);
    choices.SelectAll();
    EXPECT_TRUE(choices.Option(B::Tables).checked);
    EXPECT_FALSE(choices.Option(B::Views).checked);
    EXPECT_FALSE(choices.Option(B::PkConstraintNames).checked);  // not in the group
    choices.SelectNone();
    EXPECT_FALSE(choices.Option(B::Tables).checked);
    EXPECT_TRUE(choices.Option(B::AlternateKeys).checked);  // disabled: kept
    // Starting from the state SelectNone left, Procedures flips to checked while the disabled
    // Views box stays as it was. DictAsDomain also ends unchecked, although lDomainSupp is still
    // on.
    choices.InvertOptions();
    EXPECT_TRUE(choices.Option(B::Procedures).checked);
    EXPECT_FALSE(choices.Option(B::Views).checked);
    EXPECT_FALSE(choices.Option(B::DictAsDomain).checked);
}

TEST(GenerationChoicesTest, EntitiesAreListedByNameCheckedBySubmodelAndChoiceAndGeneratedInModelOrder) {
    JobFixture f;
    // Created as B, A, C so that model order and name order differ; the list and the container are
    // told apart by this.
    TEntita& b = f.p.build.Entity("B");
    TEntita& a = f.p.build.Entity("A");
    TEntita& c = f.p.build.Entity("C");
    c.GENERATE = false;
    f.p.model.EnsureMainSubmodel();
    TSubmodel& sub = f.p.build.Submodel("Sales");
    f.p.build.Place(sub, a);
    f.p.build.Place(sub, c);
    GenerationChoices choices(f.p.model);
    // Reads the rows afresh on each call and writes them in list order, with + for checked and -
    // for unchecked.
    auto checked = [&] {
        std::string names;
        for (const auto& row : choices.Entities()) {
            names += row.name + (row.checked ? "+ " : "- ");
        }
        return names;
    };
    EXPECT_EQ(checked(), "A+ B+ C+ ");
    choices.SetSelectedOnly(true);
    EXPECT_EQ(checked(), "A+ B+ C- ");
    // Both conditions now apply: B is outside Sales, and C is inside but has GENERATE false, so A
    // alone remains. Lifting the second condition below brings C back, while B stays out.
    choices.SetSubmodel(sub.ID);
    EXPECT_EQ(checked(), "A+ B- C- ");
    choices.SetSelectedOnly(false);
    EXPECT_EQ(checked(), "A+ B- C+ ");
    choices.InvertEntities();
    EXPECT_EQ(checked(), "A- B+ C- ");
    // The index counts rows of the list sorted by name, so 0 is A although the model holds B
    // first.
    choices.SetEntityChecked(0, true);

    TGeneratorKontejner container;
    choices.FillContainer(container);
    // Must stop the test on a mismatch, since the next lines index into the container.
    ASSERT_EQ(container.Entities().size(), 2u);
    EXPECT_EQ(container.Entities()[0], &b);  // the model holds B before A
    EXPECT_EQ(container.Entities()[1], &a);
    EXPECT_TRUE(a.SelectedForGeneration);
    EXPECT_FALSE(c.SelectedForGeneration);
}

TEST(GenerationChoicesTest, DefaultStoresEverythingAndMarksTheModelModified) {
    JobFixture f;
    TSubmodel& sub = f.p.build.Submodel("Sales");
    // Cleared after the submodel is built, so that a modified flag seen later comes from the
    // choices.
    f.p.model.SetModified(false);
    {
        GenerationChoices exit(f.p.model);  // changed, then closed with Exit
        exit.SetOption(B::Tables, true);
        exit.FileName = "x.sql";
    }
    EXPECT_FALSE(f.p.model.Generation.LTABLESGENER);
    EXPECT_FALSE(f.p.model.IsModified());

    GenerationChoices choices(f.p.model);
    choices.SetOption(B::Tables, true);
    choices.SetOption(B::DropUserTrigger, true);
    // Index 9 is the last combo, stored as LDRICHILDUPDRESTRICT.
    choices.SetDeclarative(9, true);
    choices.FileName = "out.sql";
    choices.NameCase = 2;
    choices.SetSubmodel(sub.ID);
    choices.SetSelectedOnly(true);
    choices.SaveAsDefault();
    EXPECT_TRUE(f.p.model.Generation.LTABLESGENER);
    EXPECT_TRUE(f.p.model.Generation.DropUserTriggersGener);
    EXPECT_FALSE(f.p.model.Generation.LVIEWSGENER);
    EXPECT_TRUE(f.p.model.Integrity.LDRICHILDUPDRESTRICT);
    EXPECT_EQ(f.p.model.SCRIPTFILENAME, "out.sql");
    EXPECT_EQ(f.p.model.NameCase, 2);
    EXPECT_EQ(f.p.model.GenerSubmodelId, sub.ID);
    EXPECT_TRUE(f.p.model.SelectedOnly);
    EXPECT_TRUE(f.p.model.IsModified());
}

TEST(GenerationChoicesTest, DefaultWithNothingChangedLeavesTheModelUnmodified) {
    JobFixture f;
    { GenerationChoices(f.p.model).SaveAsDefault(); }  // the model takes what the database allows
    // The first save may itself have changed the model, so the flag is reset before the save that
    // must change nothing.
    f.p.model.SetModified(false);
    GenerationChoices choices(f.p.model);
    choices.SaveAsDefault();
    EXPECT_FALSE(f.p.model.IsModified());
    // Adding 1 to the model's own value guarantees a difference whatever the default is. The same
    // object is saved again, so each save has to compare anew.
    choices.NameCase = f.p.model.NameCase + 1;
    choices.SaveAsDefault();
    EXPECT_TRUE(f.p.model.IsModified());
}

}  // namespace
}  // namespace zentaro::testing
