#pragma once

#include "scripting/reports/TDocument.h"

namespace zentaro {

class TZNAO_Rtf;
class TRtfTable;

// The one document of an RTF report. Its text is plain ASCII: characters above 127 are written
// as \uN? (N the Unicode code point), so readers need not guess a code page.
class TRtfDocument : public TDocument {
public:
    explicit TRtfDocument(TZNAO_Rtf& report);

    const char* ClassName() const override { return "TRtfDocument"; }

    // The table made last, nullptr before the first.
    TRtfTable* CurrentTable() const { return currentTable_; }

protected:
    std::unique_ptr<TReportTable> CreateTable() override;
    std::string LineEnd(std::string_view text) const override;
    // Every line break becomes "\par "; characters above 127 become \uN?. Backslashes and braces
    // stay as they are: scripts write control words.
    std::string ConvertText(std::string_view text) const override;

private:
    TZNAO_Rtf& rtf_;
    TRtfTable* currentTable_ = nullptr;
};

}  // namespace zentaro
