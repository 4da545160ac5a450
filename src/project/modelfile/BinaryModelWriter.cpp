#include <limits>

#include "model/lists/ClassTokenTable.h"
#include "model/stream/ByteWriter.h"
#include "project/modelfile/LoadReport.h"
#include "project/modelfile/ModelFile.h"
#include "project/modelfile/ModelFileError.h"
#include "project/modelfile/ProjectTags.h"
#include "project/modelfile/TextCuts.h"
#include "project/projekt/TProjekt.h"

// Writing the binary model file: the project section, the title block, every list's records in
// the class-token table's order, the end word.
namespace zentaro {

void WriteToStream(TProjekt& project, ByteWriter& writer, StringList* cutTexts) {
    // The file keeps the ID in 16 bits: a larger one would come back as another database.
    if (project.DATABASEID < 0 || project.DATABASEID > std::numeric_limits<uint16_t>::max()) {
        throw EModelFileError(
            Format("The model's database definition has the ID %d, which a binary model file "
                   "cannot hold (it keeps IDs from 0 to 65535). Save the model as an XML model "
                   "file (.dmx) instead.",
                   project.DATABASEID));
    }
    project.TitleBlock.MODIFIED = project.GetClock().Now();

    // A guess at the file's size, so a large model is not copied as the buffer grows.
    size_t objects = 0;
    for (const ModelListToken& entry : kModelListTokens) {
        objects += static_cast<size_t>(project.List(entry.kind)->Count());
    }
    writer.Reserve(writer.Size() + 4096 + objects * 384);

    TextCutRecorder cuts(writer);
    writer.WriteInt16(kProjectSection);
    for (const ProjectTag& property : ProjectTags()) {
        if (property.skip != nullptr && property.skip(project)) {
            continue;
        }
        writer.WriteInt16(property.tag);
        property.write(project, writer);
        cuts.NameCuts("Model", property.name);
    }
    writer.WriteInt16(kTagEnd);
    project.TitleBlock.SaveToStream(writer);
    cuts.NameCuts("Title block", project);
    for (const ModelListToken& entry : kModelListTokens) {
        for (TBase* item : *project.List(entry.kind)) {
            item->SaveToStream(writer);
            if (cuts.HasCuts()) {
                cuts.NameCuts(DescribeObject(entry.kind, *item), *item);
            }
        }
    }
    writer.WriteInt16(kEndOfFile);
    if (cutTexts != nullptr) {
        *cutTexts = cuts.Lines();
    }
}

}  // namespace zentaro
