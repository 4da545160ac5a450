/*
 * Ties the page settings and the script object of an RTF report to the run inherited from
 * ExecReport. The object is made first and its margins seed the page settings; before a real run
 * the settings are written back into it. Generate then stores the report's folder in the model,
 * where DefaultOutputFile looks for it the next time.
 */
#include "scripting/reports/RtfReport.h"

#include "model/common/Cp1250.h"
#include "model/objects/TTemplate.h"
#include "project/projekt/TProjekt.h"
#include "scripting/reports/TZNAO_Rtf.h"
#include "scripting/runner/ScriptObjects.h"

namespace zentaro {

namespace {

// The order must match PageMargin, whose values index the margins in RtfPageSetup.
std::array<int32_t, 4> MarginsOf(const TZNAO_Rtf& rtf) {
    return {rtf.TopMargin(), rtf.BottomMargin(), rtf.LeftMargin(), rtf.RightMargin()};
}

}  // namespace

// The margins are read through rtf_, so rtf_ has to stay declared before page_ in the class:
// members are initialized in declaration order.
RtfReport::RtfReport(Setup setup, ExecReportView& reportView, Options options)
    : ExecReport(std::move(setup), reportView),
      rtf_(std::make_unique<TZNAO_Rtf>()),
      page_(std::move(options.papers), options.inches, MarginsOf(*rtf_)),
      category_(options.category),
      extraObjects_(std::move(options.extraObjects)) {}

RtfReport::~RtfReport() = default;

bool RtfReport::AcceptTemplate(const TTemplate& candidate) {
    // A comparison template without a script could be listed but never run: both kinds want one.
    return candidate.LANGUAGE != TTemplate::kNoLanguage && candidate.MAINSCRIPT && candidate.ENABLED &&
           candidate.CATEGORY == category_;
}

void RtfReport::RegisterScriptObjects(ScriptObjects& objects) {
    ExecReport::RegisterScriptObjects(objects);
    objects.Name("Rtf", rtf_.get());
    for (const auto& [name, object] : extraObjects_) {
        objects.Name(name, object);
    }
}

void RtfReport::PrepareRun(bool definition) {
    ExecReport::PrepareRun(definition);
    // A definition pass leaves the object's page and margins as they are.
    if (!definition) {
        page_.ApplyTo(*rtf_);
    }
}

std::string RtfReport::DefaultOutputFile() {
    const std::string location = Model() != nullptr ? cp1250::ToUtf8(Model()->RtfFileName) : std::string();
    return ProposedReportFile(location, cp1250::ToUtf8(CurrentTemplate()->NAME), {".rtf"}, ModelFolder());
}

bool RtfReport::Generate() {
    const std::filesystem::path output = OutputPath();
    if (output.empty()) {
        return false;
    }
    const bool ran = RunInto(output);
    // The folder is kept even when the run returned false; only an empty output path leaves it
    // unchanged.
    if (Model() != nullptr) {
        Model()->RtfFileName = cp1250::FromUtf8(ReportFolderOf(output.string()));
    }
    return ran;
}

}  // namespace zentaro
