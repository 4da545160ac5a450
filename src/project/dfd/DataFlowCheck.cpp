#include "model/common/Text.h"
#include "project/dfd/DataFlowOperations.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

bool LacksProcessAt(const TProjekt& project, uint8_t endKind, int32_t id) {
    return endKind == TDataFlow::kEndProcess && project.Processes.FindById(id) == nullptr;
}

}  // namespace

bool CheckDataFlows(TProjekt& project) {
    UiPrompt& prompt = project.GetPrompt();
    bool removed = false;
    for (int i = project.DataFlows.Count() - 1; i >= 0; --i) {
        const TDataFlow& flow = *project.DataFlows.GetItem(i);
        if (!LacksProcessAt(project, flow.FROMOBJTYPE, flow.FROMID) &&
            !LacksProcessAt(project, flow.TOOBJTYPE, flow.TOID)) {
            continue;
        }
        const TDataFlow* master = flow.GetMaster();
        const std::string& name = master != nullptr ? master->NAME : flow.NAME;
        prompt.Ask(Format("dfd name %s id %d parentid %d", name.c_str(), flow.ID, flow.PARENTID), PromptIcon::Warning,
                   PromptButtons::Ok);
        project.DataFlows.DeleteAndFree(i);
        removed = true;
    }
    bool orphans = false;
    for (const TDataFlow* flow : project.DataFlows.Items()) {
        if (flow->GetMaster() == nullptr) {
            prompt.Ask("Master data flow is missing", PromptIcon::Warning, PromptButtons::Ok);
            orphans = true;
        }
    }
    if (!removed && !orphans) {
        prompt.Ask(kDataFlowsSoundMessage, PromptIcon::Information, PromptButtons::Ok);
    }
    if (removed) {
        project.SetModified(true);
    }
    return removed;
}

}  // namespace zentaro
