#include "project/editing/MigrationReport.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

MigrationReport::MigrationReport(TProjekt& model) : model_(model) {
    ++model_.migrationDepth_;
}

MigrationReport::~MigrationReport() {
    if (--model_.migrationDepth_ > 0 || model_.migrationMessages_.empty()) {
        return;
    }
    std::string text;
    for (const std::string& line : model_.migrationMessages_) {
        text += text.empty() ? line : "\r\n" + line;
    }
    model_.migrationMessages_.clear();
    try {
        ShowErrorMessage(model_.GetPrompt(), text);
    } catch (...) {
        // A failing prompt must not escape a destructor; the model is consistent either way.
    }
}

void MigrationReport::Add(TProjekt& model, std::string message) {
    model.migrationMessages_.push_back(std::move(message));
}

}  // namespace zentaro
