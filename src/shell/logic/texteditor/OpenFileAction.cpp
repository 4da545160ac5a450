/*
 * Chooses how a generated file is opened and builds the argument list for an external editor.
 * Nothing is started here: the caller gets an OpenFileAction to carry out. An empty argument list
 * means there is no program to run, and DecideOpenFile turns it into Nothing.
 */
#include "shell/logic/texteditor/OpenFileAction.h"

#include <filesystem>
#include <system_error>

#include "model/common/Text.h"

namespace zentaro {

namespace {

std::vector<std::string> SplitCommand(std::string_view command) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : command) {
        if (c == '"') {
            // Quotes are dropped and only switch the grouping: "my editor" -n, with those quotes,
            // gives the two words my editor and -n. Setting inWord lets an empty pair of quotes
            // count as a word.
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to end it; an unclosed quote also ends here.
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

std::vector<std::string> ExternalEditorArgv(std::string_view externalEditor, const std::string& file) {
    const std::string command = TrimBlanks(externalEditor);
    std::vector<std::string> argv;
    std::error_code error;
    // The whole text is tried as a file before splitting, so an unquoted path with blanks stays in
    // one piece.
    if (!command.empty() && std::filesystem::is_regular_file(command, error)) {
        argv.push_back(command);
    } else {
        argv = SplitCommand(command);
    }
    // Returns before the file is appended, as otherwise the file itself would stand in the
    // program's place.
    if (argv.empty()) {
        return argv;
    }
    argv.push_back(file);
    return argv;
}

OpenFileAction DecideOpenFile(int32_t editSetting, std::string_view externalEditor, const std::string& file) {
    OpenFileAction action;
    switch (editSetting) {
        case 0:
            action.kind = OpenFileAction::Kind::ViewInternally;
            break;
        case 1:
            action.argv = ExternalEditorArgv(externalEditor, file);
            action.kind = action.argv.empty() ? OpenFileAction::Kind::Nothing : OpenFileAction::Kind::RunProgram;
            break;
        case 2:
            action.kind = OpenFileAction::Kind::OpenAssociated;
            break;
        default:
            break;
    }
    return action;
}

}  // namespace zentaro
