// Reads arbitrary bytes as a template exchange file and imports what it holds into a fresh
// configuration. Only the reader's parse and conversion errors may come out; every list keeps
// its IDs unique.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ModelFuzzSupport.h"
#include "generator/exchange/TemplateImport.h"
#include "generator/manager/UserEditorCopies.h"
#include "model/common/ConvertError.h"
#include "model/xml/XmlParser.h"
#include "project/definitions/tlist_sady.h"
#include "project/settings/GlobalSettings.h"
#include "support/ServiceFakes.h"
#include "support/project/ModelBuilder.h"

using namespace zentaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    testing::TestProject p;
    p.global.AddDefinition(200, "Other SQL");
    p.model.DATABASEID = testing::kTestDatabaseId;
    testing::FakeUiPrompt prompt;
    GlobalSettings settings;
    UserEditorCopies copies(p.model);
    ImportServices services{prompt, settings,
                            [](const std::string&, const std::string&) { return ImportPlace::FileDatabase; }, [] {},
                            [](const std::string&) {}};
    TemplateImport importer(p.global.definitions, p.model, copies, services);
    for (const bool expert : {false, true}) {
        try {
            ExchangeFile file = ReadExchangeText(input, "fuzz.te2", expert, &p.model);
            importer.MarkDuplicates(file, {});
            importer.RunImport(file, {}, false);
        } catch (const EXmlParserError&) {
        } catch (const EConvertError&) {
        } catch (const EDefinitionNotFound&) {
            // A database no definition has.
        } catch (...) {
            std::abort();
        }
    }
    copies.Apply();
    for (TListCleared* list :
         {static_cast<TListCleared*>(&p.model.ModelTemplates), static_cast<TListCleared*>(&p.model.UserEditors),
          static_cast<TListCleared*>(&p.definition.Templates),
          static_cast<TListCleared*>(&p.global.Customisation(testing::kTestDatabaseId).Templates),
          static_cast<TListCleared*>(&p.global.Customisation(testing::kTestDatabaseId).UserEdits),
          static_cast<TListCleared*>(&p.global.Customisation(200).Templates)}) {
        fuzzing::Check(list->AllIdsUnique());
    }
    return 0;
}
