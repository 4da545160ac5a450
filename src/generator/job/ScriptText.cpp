/*
 * Finds where a script belongs, writes its lines and counts them, and expands single templates
 * outside a generation job. Script text stays in Windows-1250 until SaveScript turns it into
 * UTF-8.
 */
#include "generator/job/ScriptText.h"

#include "generator/engine/Tgenerator.h"
#include "model/common/Cp1250.h"
#include "project/files/TextFile.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

std::filesystem::path ScriptPath(const TProjekt& model, const std::string& fileName) {
    // A name of blanks alone becomes an empty path and is returned as such, like a relative name
    // without a model file.
    const std::filesystem::path name(cp1250::ToUtf8(TrimBlanks(fileName)));
    if (name.empty() || name.is_absolute()) {
        return name;
    }
    if (model.FileName.empty()) {
        return {};
    }
    return std::filesystem::absolute(model.FileName).parent_path() / name;
}

void SaveScript(const std::filesystem::path& file, const StringList& lines) {
    size_t size = 0;
    for (const std::string& line : lines) {
        // The 2 is for CR LF; measuring first lets the text be built in one allocation.
        size += cp1250::Utf8Size(line) + 2;
    }
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        cp1250::AppendUtf8Of(text, line);
        text += "\r\n";
    }
    SaveFileAtomically(file, text);
}

int ScriptFileLines(const StringList& lines) {
    int count = 0;
    for (const std::string& line : lines) {
        ++count;
        for (size_t i = 0; i < line.size(); ++i) {
            // A CR before LF is skipped and the LF counted, so "a\r\nb" gives 2 lines, not 3; a CR
            // that ends the line counts as well.
            if (line[i] == '\n' || (line[i] == '\r' && (i + 1 == line.size() || line[i + 1] != '\n'))) {
                ++count;
            }
        }
    }
    return count;
}

StringList GenerateTemplateText(const std::string& templateName, TProjekt& model, GeneratorHost& host,
                                const std::filesystem::path& fileName, const GeneratorScripting& scripting) {
    Tgenerator generator(model, host);
    generator.SetScripting(scripting);
    // Takes all the model's entities, whatever the user has chosen for generation.
    for (TEntita* entity : model.Entities.Items()) {
        generator.Container().Add(*entity);
    }
    generator.Variables().OutputFileName = cp1250::FromUtf8(fileName.string());
    generator.SetOutputFolder(fileName.parent_path());
    generator.OutputLines().clear();
    return SplitLines(generator.EvaluateToText("Template(" + templateName + ")"));
}

}  // namespace zentaro
