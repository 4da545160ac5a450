#include "generator/engine/MacroDispatcher.h"
#include "generator/engine/Tgenerator.h"

// The macros that read and write files: names resolve against the generator's output folder.
namespace zentaro {

std::string MacroDispatcher::TemplateToFile(const MacroArgs& args) {
    const std::string text = g_.ExpandNamedTemplate(args[0], g_.Context().table.Id());
    const auto file = files_.Resolve(Text(args, 1), g_.OutputFolder(), TrimBlanks(args[0]),
                                     TemplateFiles::Access::Write, g_.Host().Prompt());
    TemplateFiles::WriteLines(file, SplitLines(text), g_.OutputFolder());
    return {};
}

std::string MacroDispatcher::TemplateFromFile(const MacroArgs& args) {
    const auto file = files_.Resolve(args[1], g_.OutputFolder(), g_.CurrentTemplateName(), TemplateFiles::Access::Read,
                                     g_.Host().Prompt());
    return g_.ExpandTemplateLines(TemplateFiles::ReadLines(file));
}

std::string MacroDispatcher::IncludeFromFile(const MacroArgs& args) {
    try {
        const auto file = files_.Resolve(Text(args, 0), g_.OutputFolder(), g_.CurrentTemplateName(),
                                         TemplateFiles::Access::Read, g_.Host().Prompt());
        std::string out;
        for (const std::string& line : TemplateFiles::ReadLines(file)) {
            out += line + "\r\n";
        }
        return out;
    } catch (ECalcError& e) {
        e.AppendToMessage("\rIncludeFromFile: " + args[0]);
        throw;
    }
}

}  // namespace zentaro
