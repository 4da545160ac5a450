#include "generator/engine/TemplateFiles.h"

#include <algorithm>

#include "model/common/CalcError.h"
#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "project/files/TextFile.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

// The path as model text, for messages.
std::string Shown(const fs::path& path) {
    return cp1250::FromUtf8(path.string());
}

bool IsInside(const fs::path& file, const fs::path& folder) {
    const auto mismatch = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    // An empty last element stands for the folder's trailing separator.
    return mismatch.first == folder.end() || (std::next(mismatch.first) == folder.end() && mismatch.first->empty());
}

}  // namespace

fs::path TemplateFiles::Resolve(const std::string& name, const fs::path& folder, const std::string& templateName,
                                Access access, UiPrompt& prompt) {
    const fs::path given(cp1250::ToUtf8(TrimBlanks(name)));
    if (given.empty()) {
        throw ECalcError("No file name given.");
    }
    if (given.is_relative() && folder.empty()) {
        throw ECalcError("No output folder for the file " + Shown(given) + ".");
    }
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(given.is_absolute() ? given : folder / given, ec);
    if (ec) {
        throw ECalcError("Unable to resolve the file " + Shown(given) + ": " + cp1250::FromUtf8(ec.message()));
    }
    const fs::path base = folder.empty() ? fs::path() : fs::weakly_canonical(folder, ec);
    if ((!base.empty() && !ec && IsInside(file, base)) || Allowed(file, templateName, access, prompt)) {
        return file;
    }
    throw ECalcError("The file " + Shown(file) + " lies outside the output folder and was not " +
                     (access == Access::Write ? "written." : "read."));
}

bool TemplateFiles::Allowed(const fs::path& file, const std::string& templateName, Access access, UiPrompt& prompt) {
    if (allowAll_ || allowed_.count(file) > 0) {
        return true;
    }
    const std::string question = "The template " + templateName + (access == Access::Write ? " writes" : " reads") +
                                 " the file " + Shown(file) + " outside the output folder. Allow it?";
    switch (prompt.Ask(question, PromptIcon::Warning, PromptButtons::YesNoCancelAll)) {
        case PromptAnswer::All:
            allowAll_ = true;
            return true;
        case PromptAnswer::Yes:
            allowed_.insert(file);
            return true;
        default:
            return false;
    }
}

StringList TemplateFiles::ReadLines(const fs::path& file) {
    try {
        std::string text = ReadTextFile(file);
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
            text.erase(0, 3);
        }
        return SplitLines(cp1250::FromUtf8(text));
    } catch (const EFileError& e) {
        throw ECalcError(cp1250::FromUtf8(e.what()));
    }
}

void TemplateFiles::WriteLines(const fs::path& file, const StringList& lines, const fs::path& folder) {
    std::string text;
    for (const std::string& line : lines) {
        text += cp1250::ToUtf8(line);
        text += "\r\n";
    }
    std::error_code ec;
    if (!folder.empty() && fs::is_directory(folder, ec)) {
        const fs::path base = fs::weakly_canonical(folder, ec);
        if (!ec && IsInside(file.parent_path(), base)) {
            fs::create_directories(file.parent_path(), ec);
        }
    }
    try {
        SaveFileAtomically(file, text);
    } catch (const EFileError& e) {
        throw ECalcError(cp1250::FromUtf8(e.what()));
    }
}

}  // namespace zentaro
