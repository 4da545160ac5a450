#include "versions/list/TListVerze.h"

#include <system_error>

#include "model/common/Cp1250.h"
#include "model/lists/ListXml.h"
#include "model/xml/XmlParser.h"
#include "project/files/AtomicFile.h"
#include "project/files/TextFile.h"
#include "project/global/GlobalContext.h"
#include "versions/list/EVersionList.h"

namespace zentaro {

namespace fs = std::filesystem;

TListVerze::TListVerze(GlobalContext& global)
    : TTypedList(nullptr), LockEnabled(global.LockFiles()), rng_(global.GetRng()) {}

TListVerze::~TListVerze() {
    lock_.Release();
    Clear();
}

void TListVerze::ReadXml(const TXmlElement& element) {
    AddItemsFromXml(*this, element, "VERITEM");
}

StringList TListVerze::LoadFromFile(const fs::path& file) {
    SetLocked(false);
    FileName = file;
    const int first = Count();
    StringList warnings;
    try {
        warnings = ReadFromText(ReadTextFile(file, kMaxTagFileBytes), file);
    } catch (const EVersionList& e) {
        throw EVersionList(Format("Unable to read file \"%s\": %s", file.string().c_str(), e.what()));
    }
    try {
        SetLocked(true);
    } catch (...) {
        DropFrom(first);
        throw;
    }
    return warnings;
}

StringList TListVerze::ReadFromText(std::string text, const fs::path& file) {
    const int first = Count();
    std::string note;
    try {
        TXmlParser parser;
        parser.SetText(std::move(text));
        parser.Parse();
        const TXmlElement* list = parser.Root().ChildByName(GetXmlElementName());
        if (list == nullptr) {
            throw EVersionList("it holds no version list");
        }
        // A list cut short would be written back short at the next save.
        if (!list->IsClosed()) {
            throw EVersionList("the version list is cut short");
        }
        ReadXml(*list);
        note = parser.ZeroBytesLeftOut().Note(file.string());
    } catch (const std::exception& e) {
        DropFrom(first);
        throw EVersionList(e.what());
    }
    RecalcMaxId();
    StringList warnings = FindLinkWarnings(first);
    if (!note.empty()) {
        warnings.push_back(note);
    }
    return warnings;
}

void TListVerze::DropFrom(int firstIndex) {
    while (Count() > firstIndex) {
        DeleteAndFree(Count() - 1);
    }
    RecalcMaxId();
}

std::string TListVerze::ToFileText() const {
    StringList lines;
    ToXmlLines(lines);
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TListVerze::SaveToFile(const fs::path& file) {
    const std::string content = ToFileText();
    std::error_code ec;
    const bool ownFile = Locked() && (file == FileName || fs::equivalent(file, FileName, ec));
    if (!ownFile && FileLock::IsHeldElsewhere(file)) {
        throw EFileError(Format("Unable to save file \"%s\": it is locked by another program", file.string().c_str()));
    }
    // The lock stays on the project file all through the save: the new file is locked before it
    // takes the old one's place, and the old one is let go only then.
    FileLock newLock;
    AtomicSaveOptions options;
    options.takeTemporary = [&](const fs::path& temporary) {
        if (std::string reason; LockEnabled && !newLock.Acquire(temporary, reason)) {
            throw EFileError(Format("Unable to save file \"%s\": the new file cannot be locked: %s",
                                    file.string().c_str(), reason.c_str()));
        }
    };
    SaveStreamAtomically(
        file,
        [&content](std::ostream& out) { out.write(content.data(), static_cast<std::streamsize>(content.size())); },
        options);
    FileName = file;
    Changed = false;
    DetailsEdited = false;
    lock_.Swap(newLock);
}

void TListVerze::SaveIfChanged() {
    if (AnyModified() || Changed) {
        SaveToFile(FileName);
    }
}

void TListVerze::SetLocked(bool on) {
    on = on && LockEnabled;
    if (on == Locked()) {
        return;
    }
    if (!on) {
        lock_.Release();
        return;
    }
    std::string reason;
    if (!lock_.Acquire(FileName, reason)) {
        throw EVersionList("Unable to lock file");
    }
}

std::string TListVerze::MakeVersionFileName(const fs::path& directory) const {
    for (;;) {
        std::string name = IntToStrZeroPad(rng_.Next(10000000), 8) + ".DV2";
        std::error_code ec;
        if (!fs::exists(directory / name, ec)) {
            return name;
        }
    }
}

fs::path TListVerze::VersionFilePath(const TVerze& version) const {
    const std::string& name = version.FILENAME;
    // A NUL would cut the name short at the system call.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
        throw EVersionList(Format("Version %s names the model file \"%s\", which is no plain file name.",
                                  version.VERFULL.c_str(), name.c_str()));
    }
    return GetDirectory() / cp1250::ToUtf8(name);
}

bool TListVerze::AnyModified() const {
    for (const TVerze* version : Items()) {
        if (version->IsModified) {
            return true;
        }
    }
    return false;
}

void TListVerze::SetAllModified(bool value) {
    for (TVerze* version : Items()) {
        version->IsModified = value;
    }
}

}  // namespace zentaro
