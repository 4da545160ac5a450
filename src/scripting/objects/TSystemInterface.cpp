/*
 * Gives scripts program objects by name and opens or starts files through the desktop.
 * ShellExecute sorts a request into a URL, a document or folder, or a program, and hands it to the
 * ScriptUi as a URL or an argument list. Script texts are Windows-1250 and the ScriptUi takes
 * UTF-8, so texts are converted on the way out and error messages on the way back.
 */
#include "scripting/objects/TSystemInterface.h"

#include <unistd.h>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "model/automation/CallContext.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "scripting/host/ProgramObjects.h"
#include "scripting/host/ScriptPaths.h"
#include "scripting/host/ScriptUi.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

// "scheme:..." with a scheme of two letters or more (a single letter is a drive).
bool IsUrl(std::string_view name) {
    const size_t colon = name.find(':');
    // The colon must be at index 2 or later, so "C:\docs" is a path while "mailto:someone" is a
    // URL. This test also ensures that name[0] exists.
    if (colon == std::string_view::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(name[0]))) {
        return false;
    }
    for (size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

bool IsExecutableFile(const fs::path& file) {
    std::error_code ec;
    // The regular-file test is needed because a folder that may be entered also passes the X_OK
    // check.
    return fs::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

std::string FileUrl(const fs::path& path) {
    std::string url = "file://";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            url += static_cast<char>(c);
        } else {
            url += Format("%%%02X", c);
        }
    }
    return url;
}

}  // namespace

// Quotes are counted as they arrive, and the run is judged when another character or the end
// follows. For example, -o "My File.txt" gives the two arguments -o and My File.txt.
std::vector<std::string> SplitParameters(std::string_view parameters) {
    std::vector<std::string> args;
    std::string current;
    bool quoted = false;
    // Tells an argument that is empty but present, written as two quotes, from mere blanks between
    // arguments.
    bool started = false;
    int quotes = 0;
    for (const char c : parameters) {
        if (c == '"') {
            ++quotes;
            if (quotes == 3) {
                quotes = 0;
                current += c;
                started = true;
            }
            continue;
        }
        if (quotes != 0) {
            // A single quote switches grouping on or off. A run of two leaves it unchanged but
            // still marks an argument as started.
            if (quotes == 1) {
                quoted = !quoted;
            }
            quotes = 0;
            started = true;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            if (started) {
                args.push_back(std::move(current));
                // A moved-from string has an unspecified value, so it is cleared before the next
                // argument is collected.
                current.clear();
                started = false;
            }
        } else {
            current += c;
            started = true;
        }
    }
    if (quotes == 1) {
        started = true;
    }
    // A run of quotes at the very end has had no following character to settle it, so two closing
    // quotes still yield an empty last argument.
    if (started || quotes != 0) {
        args.push_back(std::move(current));
    }
    return args;
}

const MemberTable& TSystemInterface::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TSystemInterface>(&TZNAO::ClassMembers(), [](MemberTableBuilder<TSystemInterface>& b) {
            b.AddFunction("CreateOleObject", {ZNST_STRING}, [](TSystemInterface& s, CallContext& ctx) {
                ctx.ReturnObject(&s.CreateObject(ctx.ArgAsString(1)));
            });
            b.AddFunction("GetActiveOleObject", {ZNST_STRING}, [](TSystemInterface& s, CallContext& ctx) {
                ctx.ReturnObject(&s.CreateObject(ctx.ArgAsString(1)));
            });
            b.AddProcedure("ShellExecute", {ZNST_STRING, ZNST_STRING, ZNST_STRING, ZNST_STRING, ZNST_INT},
                           [](TSystemInterface& s, CallContext& ctx) {
                               // ShellExecute receives plain strings and resolves them with the
                               // flag set to false, so lost characters in the file and the folder
                               // must be dealt with here, before the call.
                               RefuseLostFileName(ctx.ArgAsString(2), ctx.ArgLostCharacters(2));
                               RefuseLostFileName(ctx.ArgAsString(4), ctx.ArgLostCharacters(4));
                               s.ShellExecute(ctx.ArgAsString(1), ctx.ArgAsString(2), ctx.ArgAsString(3),
                                              ctx.ArgAsString(4));
                           });
        });
    return table;
}

TZNAO& TSystemInterface::CreateObject(const std::string& name) {
    std::unique_ptr<TZNAO> object = objects_.Create(name);
    if (!object) {
        throw ZNAO_Exception(Format(kClassNotAvailableMessage, name.c_str()));
    }
    // Nothing here removes an entry, so each object lives as long as this one. The reference
    // survives growth of the vector because the object itself is on the heap.
    created_.push_back(std::move(object));
    return *created_.back();
}

void TSystemInterface::OpenOrRaise(const std::string& file, const std::string& url) {
    std::string error;
    if (!ui_.OpenUrl(url, &error)) {
        throw ZNAO_Exception(Format("Unable to open \"%s\": %s", file.c_str(), cp1250::FromUtf8(error).c_str()));
    }
}

void TSystemInterface::ShellExecute(const std::string& operation, const std::string& file,
                                    const std::string& parameters, const std::string& directory) {
    // The verb is compared trimmed and without regard to case, so " Open " is accepted; the error
    // message quotes it as the script wrote it.
    const std::string verb = TrimBlanks(operation);
    const bool open = verb.empty() || cp1250::SameText(verb, "open");
    if (!open && !cp1250::SameText(verb, "explore")) {
        throw ZNAO_Exception(Format(kVerbNotSupportedMessage, operation.c_str()));
    }
    const bool withParameters = !TrimBlanks(parameters).empty();
    // Must come before the name is resolved as a path. With parameters, or with "explore", even a
    // name that looks like a URL is taken as a file.
    if (open && !withParameters && IsUrl(file)) {
        OpenOrRaise(file, cp1250::ToUtf8(file));
        return;
    }
    const fs::path path = ScriptFilePath(file, false, settings_);
    // Documents and folders go to the desktop as file URLs. Past this point the verb is "open" and
    // there are parameters or an executable file.
    if (!open || (!withParameters && !IsExecutableFile(path))) {
        OpenOrRaise(file, FileUrl(path));
        return;
    }
    // A bare program name not found in the scripts' folder is left to the search path.
    std::error_code ec;
    const bool bare = file.find_first_of("/\\") == std::string::npos && !fs::exists(path, ec);
    // The first element is the program itself: "ls" with parameters "-l" and no such file in the
    // scripts' folder gives "ls", "-l".
    std::vector<std::string> argv{bare ? cp1250::ToUtf8(file) : path.string()};
    for (const std::string& arg : SplitParameters(parameters)) {
        argv.push_back(cp1250::ToUtf8(arg));
    }
    const fs::path folder =
        TrimBlanks(directory).empty() ? ScriptBaseFolder(settings_) : ScriptFilePath(directory, false, settings_);
    std::string error;
    if (!ui_.StartProgram(argv, folder, &error)) {
        throw ZNAO_Exception(Format("Unable to start \"%s\": %s", file.c_str(), cp1250::FromUtf8(error).c_str()));
    }
}

}  // namespace zentaro
