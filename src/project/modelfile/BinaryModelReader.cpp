#include <string>

#include "model/base/AbstractError.h"
#include "model/common/TextPool.h"
#include "model/lists/ClassTokenTable.h"
#include "model/stream/ByteReader.h"
#include "model/stream/LoadError.h"
#include "project/editing/ModelEditing.h"
#include "project/files/TextFile.h"
#include "project/modelfile/LoadReport.h"
#include "project/modelfile/ModelFile.h"
#include "project/modelfile/ModelFileError.h"
#include "project/modelfile/ProjectTags.h"
#include "project/projekt/TProjekt.h"

// Reading the binary model file: a flat stream of 16-bit words, each section word or class token
// followed by the tags of its section.
namespace zentaro {

void ReadProjectTag(TProjekt& project, ByteReader& reader, uint16_t tag) {
    if (tag == kTagEnd) {
        return;
    }
    const ProjectTag* entry = FindProjectTag(tag);
    if (entry == nullptr) {
        RaiseLoadError(project.ClassName(), tag);
    }
    entry->read(project, reader);
}

namespace {

// The model file read in parts.
class FileSource : public ByteSource {
public:
    explicit FileSource(FileReader& file) : file_(file) {}
    size_t Read(uint8_t* into, size_t count) override { return file_.Read(reinterpret_cast<char*>(into), count); }

private:
    FileReader& file_;
};

void LoadFromReader(TProjekt& project, ByteReader& reader) {
    TextPool texts;
    const ReadingTexts sharing(project, texts);
    reader.SetContext(project.ClassName());
    uint16_t section = 0;  // none yet
    TListCleared* list = nullptr;
    uint16_t word = reader.ReadInt16();
    for (;;) {
        if (section == 0) {
            section = word;
        }
        if (word < kFirstFieldTag) {
            if (word == kEndOfFile) {
                break;
            }
            if (word == kProjectSection || word == kTitleBlockSection) {
                list = nullptr;
                reader.SetContext(word == kProjectSection ? project.ClassName() : project.TitleBlock.ClassName());
            } else if (const std::optional<ListKind> kind = ListKindOfClassToken(word)) {
                list = project.List(*kind);
                // A list without an item class (the notes) has no record a file could hold.
                if (!list->ItemClassToken()) {
                    RaiseLoadError(list->ClassName(), word);
                }
                list->BeginRead();
            } else {
                RaiseLoadError(project.ClassName(), word);
            }
            section = word;
            word = reader.ReadInt16();  // a tag of the new section, whatever its value
        }
        if (section == kProjectSection) {
            ReadProjectTag(project, reader, word);
        } else if (section == kTitleBlockSection) {
            project.TitleBlock.ReadTag(reader, word);
        } else if (list != nullptr) {
            // A list's records run on to the next section word or class token.
            word = list->ReadTags(reader, word, kFirstFieldTag);
            continue;
        } else {
            RaiseLoadError(project.ClassName(), section);
        }
        word = reader.ReadInt16();
    }
    // A record cut off by another section and never finished would be lost without a word.
    for (int k = 0; k <= static_cast<int>(ListKind::ToDoItems); ++k) {
        const TListCleared* open = project.List(static_cast<ListKind>(k));
        if (open->SSTwrk() != nullptr) {
            throw LoadError(LoadError::Reason::UnknownItem,
                            Format("In %s SST occures an error: the record of \"%s\" (ID %d) is not closed",
                                   open->ClassName(), open->SSTwrk()->NAME.c_str(), open->SSTwrk()->ID));
        }
    }
    project.SetDatabase(project.DATABASEID);
    project.VARIABLES.ParseLines();
    project.RecalcMaxIds();
}

}  // namespace

void LoadFromStream(TProjekt& project, std::span<const uint8_t> data) {
    ByteReader reader(data);
    LoadFromReader(project, reader);
}

namespace {

// After the records: the further foreign-key references come as texts, and a column that has them is
// no orphan.
void RemoveOrphansOfReadReferences(TProjekt& project) {
    for (TAtribut* attribute : project.Attributes.Items()) {
        attribute->AfterLoad();
    }
    RemoveOrphanAttributes(project);
}

}  // namespace

void LoadFromMemory(TProjekt& project, std::span<const uint8_t> data) {
    LoadFromStream(project, data);
    RemoveOrphansOfReadReferences(project);
}

bool LoadFromFile(TProjekt& project, const std::filesystem::path& file) {
    return ReportedLoad(project, file, "The model file holds a record of a kind that cannot be read.", [&] {
        // Read in parts: the peak of a large load is the model, not the model and its file.
        FileReader bytes(file);
        FileSource source(bytes);
        ByteReader reader(source, bytes.SizeHint());
        LoadFromReader(project, reader);
        RemoveOrphansOfReadReferences(project);
        CheckProcessDepth(project);
        project.FileName = file;
        project.SetFileLock(true);
        project.RepairSubmodelItems();
        project.UpdateSubmodelItems();
        project.UpgradeAfterLoad();
        return reader.ZeroBytesLeftOut().Note(file.string());
    });
}

bool LoadModelFile(TProjekt& project, const std::filesystem::path& file) {
    return IsXmlModelFile(file) ? LoadFromXmlFile(project, file) : LoadFromFile(project, file);
}

}  // namespace zentaro
