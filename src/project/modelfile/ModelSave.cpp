#include <sys/stat.h>
#include <unistd.h>

#include "model/common/Paths.h"
#include "model/stream/ByteWriter.h"
#include "model/stream/StreamLimits.h"
#include "project/files/TextFile.h"
#include "project/modelfile/LoadReport.h"
#include "project/projekt/TProjekt.h"

// Saving a model under a file name: the question before writing over a read-only file, the
// backup, the atomic write, the modified flag and the file lock.
namespace zentaro {

namespace {

// The file cannot be written by this user, or its owner may not write it (root may write
// anything, yet a file without write permission still counts as read-only).
bool IsReadOnlyFile(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    return (status.st_mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0;
}

// Takes the file lock again when the save ends, however it ends.
class LockAgain {
public:
    explicit LockAgain(TProjekt& model) : model_(model) {}
    ~LockAgain() {
        if (!model_.FileName.empty()) {
            model_.SetFileLock(true);
        }
    }

private:
    TProjekt& model_;
};

}  // namespace

bool TProjekt::SaveModelToFile(const std::filesystem::path& file) {
    SetFileLock(false);
    LockAgain lockAgain(*this);
    UiPrompt& prompt = GetPrompt();
    if (IsReadOnlyFile(file) &&
        prompt.Ask(Format("File \"%s\" is read only.\r\n Are you sure you want to save it?", file.string().c_str()),
                   PromptIcon::Warning, PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    for (TAtribut* attribute : Attributes.Items()) {
        attribute->BeforeSave();
    }

    const bool xml = IsXmlModelFile(file);
    const double modified = TitleBlock.MODIFIED;
    StringList cutTexts;
    StringList notWritten;
    try {
        std::string content;
        if (xml) {
            StringList lines;
            WriteXml(lines, &notWritten);
            content = JoinLines(lines);
        } else {
            if (OnBeforeSave) {
                OnBeforeSave(*this);
            }
            ByteWriter writer;
            WriteToStream(writer, &cutTexts);
            content.assign(writer.Bytes().begin(), writer.Bytes().end());
        }
        const bool backup = BackupOnSave && Global().Backup();
        SaveFileAtomically(file, content, [&] {
            if (backup) {
                // The new content is on disk; the old file goes to its backup name only now.
                if (const BackupResult result = BackupFile(file); !result.Ok()) {
                    throw EFileError(result.error);
                }
            }
        });
    } catch (const std::exception& e) {
        TitleBlock.MODIFIED = modified;
        prompt.ShowError(Format("The model was not saved to \"%s\".\r\n%s", file.string().c_str(), e.what()));
        return false;
    }

    if (OnAfterSave) {
        OnAfterSave(*this);
    }
    SetModified(false);
    if (!cutTexts.empty()) {
        prompt.Ask(Format("The model was saved to \"%s\", but a binary model file keeps at most %d characters of "
                          "one text; these texts were saved cut:\r\n%s",
                          file.string().c_str(), kMaxStreamText, ListedLines(cutTexts).c_str()),
                   PromptIcon::Warning, PromptButtons::Ok);
    }
    if (!notWritten.empty()) {
        prompt.Ask(Format("The model was saved to \"%s\", but these objects belong to objects that are missing, so "
                          "an XML model file has no place for them; they were not written:\r\n%s",
                          file.string().c_str(), ListedLines(notWritten).c_str()),
                   PromptIcon::Warning, PromptButtons::Ok);
    }
    return true;
}

}  // namespace zentaro
