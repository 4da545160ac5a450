#include "project/verify/TVerify.h"

#include <stdexcept>

#include "project/projekt/TProjekt.h"
#include "project/verify/VerifyModel.h"

namespace zentaro {

void TVerify::AddCounted(const char* pattern, std::string_view text, int32_t& counter) {
    std::string line = pattern;
    line += text;
    Lines.push_back(line);
    ++counter;
    if (OnWriteln) {
        OnWriteln(*this, line);
    }
}

void TVerify::AddError(std::string_view text) {
    AddCounted("Errors - ", text, ErrorCount);
}

void TVerify::AddWarning(std::string_view text) {
    AddCounted("Warnings - ", text, WarningCount);
}

void TVerify::AddHint(std::string_view text) {
    AddCounted("Hints - ", text, HintCount);
}

void TVerify::Writeln(std::string_view text) {
    const std::string line(text);
    if (OnWriteln) {
        OnWriteln(*this, line);
    }
    Lines.push_back(line);
}

void TVerify::Write(std::string_view text) {
    const std::string added(text);
    if (OnWrite) {
        OnWrite(*this, added);
    }
    Lines = SplitLines(JoinLines(Lines) + added);
}

void TVerify::Clear() {
    ErrorCount = 0;
    WarningCount = 0;
    HintCount = 0;
    Lines.clear();
    if (OnClear) {
        OnClear(*this);
    }
}

bool TVerify::VerifyBasic() {
    if (Model == nullptr) {
        throw std::logic_error("a verification needs its model");
    }
    return VerifyModel(*Model, *this);
}

void TVerify::LoadOptions() {
    if (Model == nullptr) {
        return;
    }
    const CheckOptions& o = Model->Checks;
    BasicVerification = o.lValidBasic;
    ErdChecks = o.lValidERD;
    DfdChecks = o.lValidDFD;
    DfdAgainstErd = o.lValidErdDfd;
    DuplicateRelations = o.ValidDuplRel;
    DuplicateEntities = o.ValidDuplEnt;
    ShowWarnings = o.ValidWarning;
    ShowHints = o.ValidHint;
}

}  // namespace zentaro
