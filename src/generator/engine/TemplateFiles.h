#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "model/common/Text.h"

namespace zentaro {

class UiPrompt;

// The files templates read and write. Templates come inside model and exchange files, so a name
// they give is resolved against the output folder, and a file outside it ("..", an absolute name,
// a symbolic link leading out) is used only when the user allows it: one question per file, "All"
// for the rest of the run. Texts are UTF-8 on disk and Windows-1250 in the generator.
class TemplateFiles {
public:
    enum class Access { Read, Write };

    // The file named by the model text `name` (relative names below `folder`), with every link
    // resolved. ECalcError naming the file when it lies outside the folder and the user (or an
    // unattended run) does not allow it.
    std::filesystem::path Resolve(const std::string& name, const std::filesystem::path& folder,
                                  const std::string& templateName, Access access, UiPrompt& prompt);

    // The file's lines; ECalcError with the file's name and the system's reason.
    static StringList ReadLines(const std::filesystem::path& file);
    // Replaces the file in one step, each line ended by CR LF. Folders below the output folder that
    // the file needs are made; the output folder itself, and any folder outside it, must exist.
    static void WriteLines(const std::filesystem::path& file, const StringList& lines,
                           const std::filesystem::path& folder);

private:
    bool Allowed(const std::filesystem::path& file, const std::string& templateName, Access access, UiPrompt& prompt);

    std::set<std::filesystem::path> allowed_;
    bool allowAll_ = false;
};

}  // namespace zentaro
