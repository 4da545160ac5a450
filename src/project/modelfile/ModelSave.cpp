#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <system_error>

#include "model/common/Paths.h"
#include "model/stream/ByteWriter.h"
#include "model/stream/StreamLimits.h"
#include "project/files/AtomicFile.h"
#include "project/files/TextFile.h"
#include "project/modelfile/LoadReport.h"
#include "project/modelfile/ModelFile.h"
#include "project/modelfile/ModelFileError.h"
#include "project/modelfile/XmlModelSave.h"
#include "project/projekt/FileLock.h"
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

// Takes the file lock when the save ends, however it ends (it was not held when the file was
// missing).
class LockAgain {
public:
    explicit LockAgain(TProjekt& model) : model_(model) {}
    ~LockAgain() { model_.SetFileLock(true); }

private:
    TProjekt& model_;
};

// The file the model goes by (the same file under another spelling or through a link, too).
bool IsModelsOwnFile(const TProjekt& model, const std::filesystem::path& file) {
    if (model.FileName.empty()) {
        return false;
    }
    std::error_code ec;
    return model.FileName == file || std::filesystem::equivalent(model.FileName, file, ec);
}

}  // namespace

void SetModelFileName(TProjekt& project, const std::filesystem::path& file) {
    if (!IsModelsOwnFile(project, file)) {
        project.SetFileLock(false);
    }
    project.FileName = file;
}

bool SaveModelToFile(TProjekt& project, const std::filesystem::path& file, std::filesystem::path* written,
                     FileLock* writtenLock) {
    if (written != nullptr) {
        *written = file;
    }
    UiPrompt& prompt = project.GetPrompt();
    const bool ownFile = IsModelsOwnFile(project, file);
    if (ownFile && project.FileInUse()) {
        prompt.ShowError(
            Format("The model was not saved to \"%s\".\r\nThe file is in use elsewhere, so the model "
                   "was opened read-only; it can be saved under another name.",
                   ShownPath(file).c_str()));
        return false;
    }
    std::optional<LockAgain> lockAgain;
    if (ownFile) {
        lockAgain.emplace(project);
    }
    if (IsReadOnlyFile(file) &&
        prompt.Ask(Format("File \"%s\" is read only.\r\n Are you sure you want to save it?", ShownPath(file).c_str()),
                   PromptIcon::Warning, PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    std::filesystem::path target = file;
    bool xml = IsXmlModelFile(file);
    bool keepModified = false;
    const double modified = project.TitleBlock.MODIFIED;
    StringList notWritten;
    try {
        std::vector<uint8_t> bytes;
        if (!xml) {
            // The binary writer takes any depth, but no reader would take the file back.
            CheckProcessDepth(project);
            project.OnBeforeSave.Fire(project);
            StringList cutTexts;
            ByteWriter writer;
            WriteToStream(project, writer, &cutTexts);
            bytes = writer.TakeBytes();
            if (!cutTexts.empty()) {
                // The binary form keeps no more (older readers refuse longer texts); the XML form
                // keeps them whole.
                std::filesystem::path xmlFile = file;
                xmlFile.replace_extension(".dmx");
                switch (prompt.Ask(Format("A binary model file keeps at most %d characters of one text; these texts "
                                          "would be cut:\r\n%s\r\nSave the model as the XML file \"%s\" instead, "
                                          "which keeps them whole?\r\n(No saves the texts cut.)",
                                          kMaxStreamText, ListedLines(cutTexts).c_str(), ShownPath(xmlFile).c_str()),
                                   PromptIcon::Warning, PromptButtons::YesNoCancel)) {
                    case PromptAnswer::Yes:
                        target = xmlFile;
                        xml = true;
                        bytes.clear();
                        break;
                    case PromptAnswer::No:
                        keepModified = true;
                        break;
                    default:
                        throw EFileError(Format("These texts are longer than a binary model file keeps:\r\n%s",
                                                ListedLines(cutTexts).c_str()));
                }
            }
        }
        // The model's own lock stays on its file all through the save: the new file is locked
        // before it takes the old one's place, and the old one is let go only then, so no other
        // program ever finds the model's file free.
        const bool ownTarget = ownFile && target == file;
        const bool keepLock = ownTarget && project.LockActive();
        if (!keepLock && FileLock::IsHeldElsewhere(target)) {
            throw EFileError(Format("The file \"%s\" is locked by another program.", ShownPath(target).c_str()));
        }
        // The file the model goes by is held by the model itself, also where its lock was let go
        // (a new file name): a second lock on it from here would find it in use.
        const bool modelTakesLock = keepLock || (ownTarget && project.LockEnabled);
        if (writtenLock != nullptr) {
            writtenLock->Release();
        }
        FileLock newLock;
        const auto takeTemporary = [&](const std::filesystem::path& temporary) {
            if (modelTakesLock || (writtenLock != nullptr && project.LockEnabled)) {
                if (std::string reason; !newLock.Acquire(temporary, reason)) {
                    throw EFileError(Format("Unable to lock the new file: %s", reason.c_str()));
                }
            }
        };
        const bool backup = project.BackupOnSave && project.Global().Backup();
        const auto beforeRename = [&](const std::filesystem::path& resolved) {
            if (backup) {
                // The new content is on disk; the old file goes to its backup name only now.
                if (const BackupResult result = BackupFile(resolved); !result.Ok()) {
                    throw EFileError(result.error);
                }
            }
        };
        AtomicSaveOptions options;
        options.beforeRename = beforeRename;
        options.takeTemporary = takeTemporary;
        if (xml) {
            SaveXmlModelAtomically(project, target, &notWritten, options);
        } else {
            SaveStreamAtomically(
                target,
                [&bytes](std::ostream& out) {
                    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
                },
                options);
        }
        if (modelTakesLock) {
            project.TakeFileLock(newLock);
        } else if (writtenLock != nullptr) {
            writtenLock->Swap(newLock);
        }
    } catch (const std::exception& e) {
        project.TitleBlock.MODIFIED = modified;
        prompt.ShowError(Format("The model was not saved to \"%s\".\r\n%s", ShownPath(target).c_str(), e.what()));
        return false;
    }

    if (written != nullptr) {
        *written = target;
    }
    project.OnAfterSave.Fire(project);
    project.SetModified(keepModified);
    if (!notWritten.empty()) {
        prompt.Ask(Format("The model was saved to \"%s\", but these objects belong to objects that are missing, so "
                          "an XML model file has no place for them; they were not written:\r\n%s",
                          ShownPath(target).c_str(), ListedLines(notWritten).c_str()),
                   PromptIcon::Warning, PromptButtons::Ok);
    }
    return true;
}

}  // namespace zentaro
