#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "generator/engine/Tgenerator.h"
#include "model/common/Text.h"

namespace zentaro {

class GeneratorHost;
class TProjekt;

// Where a script named by the model text fileName goes: a relative name lies beside the model's
// file. Empty when the model has no file yet and the name is relative (somebody must choose).
std::filesystem::path ScriptPath(const TProjekt& model, const std::string& fileName);

// The lines as the script file holds them: UTF-8, each ended by CR LF, replaced in one step. A
// failure (EFileError) leaves the old file.
void SaveScript(const std::filesystem::path& file, const StringList& lines);
// How many lines that file holds: a CR, LF or CR LF inside a line (a value's own) begins another.
int ScriptFileLines(const StringList& lines);

// The text of one template of the model with no option set, every referential action by trigger,
// no letter case, no file: fileName only gives HTMLFILENAME and its folder HTMLDIRECTORY and the
// folder of the file macros. Script macros run on scripting when it names a host. Failures reach
// the caller.
StringList GenerateTemplateText(const std::string& templateName, TProjekt& model, GeneratorHost& host,
                                const std::filesystem::path& fileName, const GeneratorScripting& scripting = {});

}  // namespace zentaro
