#pragma once

#include <functional>
#include <string>

#include "model/automation/TZNAO.h"

namespace zentaro {

class DateFormatter;

// The script object "Log": the script's message output. The runner points its four events where
// the lines should go; an unset event drops the output. After every member the console lets
// pending window events through (the pump), so a running script's output shows.
class TConsole : public TZNAO2 {
public:
    using TextEvent = std::function<void(TConsole& sender, const std::string& text)>;
    using ClearEvent = std::function<void(TConsole& sender)>;

    TConsole(const DateFormatter& dates, std::function<void()> pump) : dates_(dates), pump_(std::move(pump)) {}

    const char* ClassName() const override { return "TConsole"; }
    std::string GetInterfaceName() const override { return "ILog"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    void Write(const std::string& text);
    void Writeln(const std::string& text);
    void Clear();
    void SaveToFile(const std::string& fileName);

    TextEvent OnWrite;
    TextEvent OnWriteln;
    ClearEvent OnClear;
    TextEvent OnSaveToFile;  // the file name as the script gave it

    const DateFormatter& Dates() const { return dates_; }
    void Pump() const;

private:
    const DateFormatter& dates_;
    std::function<void()> pump_;
};

}  // namespace zentaro
