#include <gtest/gtest.h>

#include <cstdlib>

#include "ModelFileTesting.h"
#include "generator/job/GenerationChoices.h"
#include "project/files/TextFile.h"
#include "project/modelfile/LoadReport.h"
#include "project/modelfile/ModelFile.h"
#include "support/SourceFolder.h"
#include "support/project/SampleModel.h"

// data/samples/sample.dm2 is written by the builder; run this test with ZENTARO_WRITE_SAMPLES=1
// to write it again after a change of the builder or of the file format.
namespace zentaro::testing {
namespace {

TEST(SampleModel, TheShippedSampleIsWhatTheBuilderWritesAndLoadsCleanly) {
    FakeGlobal global;
    global.LoadShippedDefinitions();
    TProjekt model(global);
    model.SetDatabase(kSampleDatabaseId);
    model.ApplyDatabaseDefaults();
    // As the program makes a new model: its script generation has a create script's switches.
    ApplyGenerationDefaults(model);
    BuildSampleModel(model);
    const std::string bytes = AsText(BinaryOf(model));

    const std::filesystem::path file = SourceFolder() / "data/samples/sample.dm2";
    if (std::getenv("ZENTARO_WRITE_SAMPLES") != nullptr) {
        SaveFileAtomically(file, bytes);
    }
    EXPECT_TRUE(ReadFile(file) == bytes) << file << " differs from the builder's model; run this test with "
                                         << "ZENTARO_WRITE_SAMPLES=1 to write it again";

    TProjekt loaded(global);
    ASSERT_TRUE(LoadFromFile(loaded, file));
    EXPECT_EQ(ShownTexts(global.prompt), "");
    EXPECT_EQ(loaded.TypeSet()->NAME, model.TypeSet()->NAME);
    EXPECT_TRUE(loaded.Generation.LTABLESGENER && loaded.Generation.LPKGENER && loaded.Generation.LINDEXESGENER &&
                loaded.Generation.LDRIGENER && loaded.Generation.LPKASCONSTRAINTGENER);
    EXPECT_FALSE(loaded.Generation.LDROPTABLESGENER);
    EXPECT_EQ(loaded.Entities.Count(), 4);
    EXPECT_EQ(loaded.Relations.Count(), 3);
    EXPECT_EQ(loaded.Submodels.Count(), 2);
    EXPECT_EQ(loaded.FreeTexts.Count(), 1);
    EXPECT_EQ(loaded.Stamps.Count(), 1);
    // The keys migrated: an order line is keyed by its order and its own number.
    const TEntita* line = loaded.Entities.FindByName("OrderLine");
    int keys = 0;
    int foreignKeys = 0;
    for (const TAtribut* attribute : loaded.Attributes.Items()) {
        if (attribute->ENTITYID == line->ID) {
            keys += attribute->PK ? 1 : 0;
            foreignKeys += attribute->IsForeignKey() ? 1 : 0;
        }
    }
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(foreignKeys, 2);
    // Two levels of data flows, the images inside "Take orders" all attached.
    EXPECT_EQ(loaded.Processes.Count(), 5);
    EXPECT_EQ(loaded.Terminators.Count(), 3);
    EXPECT_EQ(loaded.DataStores.Count(), 2);
    EXPECT_EQ(loaded.DataFlows.Count(), 9);
    for (const TDataFlow* flow : loaded.DataFlows.Items()) {
        EXPECT_NE(flow->FROMOBJTYPE, TDataFlow::kEndLoose) << flow->ID;
        EXPECT_NE(flow->TOOBJTYPE, TDataFlow::kEndLoose) << flow->ID;
    }
    EXPECT_EQ(BinaryOf(loaded), BinaryOf(model));
    EXPECT_EQ(XmlOf(loaded), XmlOf(model));
}

// The saves write the file from one buffer (the XML text in parts of 1 MB as it goes); their
// bytes must be those of the writers' own forms, also for a model of several parts.
TEST(SampleModel, SavedFilesHoldExactlyTheWrittenForms) {
    FakeGlobal global;
    global.LoadShippedDefinitions();
    TProjekt model(global);
    const std::filesystem::path sample = SourceFolder() / "data/samples/sample.dm2";
    ASSERT_TRUE(LoadFromFile(model, sample));
    ModelBuilder build(model);
    for (int e = 0; e < 160; ++e) {
        TEntita& entity = build.Entity("Extra" + std::to_string(e));
        entity.DESCRIPTION = {"Line <one> & \"two\"", "]]> inside"};
        build.Key(entity, "Extra" + std::to_string(e) + "_id").DESCRIPTION = "Key\r\nof the entity";
        for (int a = 0; a < 12; ++a) {
            build.Attribute(entity, "col" + std::to_string(a)).NOTNULL = a % 2 == 0;
        }
    }
    TempFolder folder;
    for (const char* name : {"saved.dmx", "saved.dm2"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = folder.Path() / name;
        ASSERT_TRUE(SaveModelToFile(model, file)) << ShownTexts(global.prompt);
        const std::string expected = IsXmlModelFile(file) ? XmlOf(model) : AsText(BinaryOf(model));
        EXPECT_GT(expected.size(), IsXmlModelFile(file) ? size_t{2} << 20 : 100000U);
        EXPECT_TRUE(ReadFile(file) == expected);
    }
}

}  // namespace
}  // namespace zentaro::testing
