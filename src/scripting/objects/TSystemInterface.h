#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/automation/TZNAO.h"

namespace zentaro {

class ProgramObjects;
class ScriptUi;
struct GlobalSettings;

inline constexpr const char* kClassNotAvailableMessage = "Class %s is not available on this system.";
inline constexpr const char* kVerbNotSupportedMessage = "Verb %s not supported";

// The script object "System": program objects by name and the desktop's "open" for documents,
// folders, URLs and programs. Programs start from an argument list, never through a shell; every
// failure is the script's error.
class TSystemInterface : public TZNAO2 {
public:
    TSystemInterface(ScriptUi& ui, const ProgramObjects& objects, const GlobalSettings& settings)
        : ui_(ui), objects_(objects), settings_(settings) {}

    const char* ClassName() const override { return "TSystemInterface"; }
    std::string GetInterfaceName() const override { return "ISystem"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    // A new object of the registered name, owned by this object; "Class %s is not available on
    // this system." for any other name.
    TZNAO& CreateObject(const std::string& name);
    // operation "open" or "" opens a document or URL, or starts a program (an executable file, or
    // any file with parameters); "explore" opens the folder; another verb is not supported.
    void ShellExecute(const std::string& operation, const std::string& file, const std::string& parameters,
                      const std::string& directory);

private:
    void OpenOrRaise(const std::string& file, const std::string& url);

    ScriptUi& ui_;
    const ProgramObjects& objects_;
    const GlobalSettings& settings_;
    std::vector<std::unique_ptr<TZNAO>> created_;
};

// A parameter text as an argument list: blanks separate, double quotes group, three double quotes
// in a row give one literal quote.
std::vector<std::string> SplitParameters(std::string_view parameters);

}  // namespace zentaro
