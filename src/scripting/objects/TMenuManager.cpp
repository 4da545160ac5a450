/*
 * Keeps the add-in items and mirrors them in a menu once one is attached. Items added before that
 * wait in items_ until SetMenu passes them on. A menu entry carries just an index; its click looks
 * up the item there and hands the template and function to Run.
 */
#include "scripting/objects/TMenuManager.h"

#include "model/automation/CallContext.h"
#include "model/common/Cp1250.h"

namespace zentaro {

const MemberTable& TMenuManager::ClassMembers() {
    using Self = TMenuManager;
    static const MemberTable table = MemberTable::Build<Self>(&TZNAO::ClassMembers(), [](MemberTableBuilder<Self>& b) {
        b.AddProcedure("AddMenuItem", {ZNST_STRING, ZNST_STRING, ZNST_STRING}, [](Self& m, CallContext& ctx) {
            m.AddMenuItem(ctx.ArgAsString(1), ctx.ArgAsString(2), ctx.ArgAsString(3));
        });
        b.AddProcedure("AddMenuItem", {ZNST_STRING, ZNST_STRING}, [](Self& m, CallContext& ctx) {
            m.AddMenuItem(ctx.ArgAsString(1), ctx.ArgAsString(2), "Main");
        });
        b.AddProcedureAnyArgs("Clear", [](Self& m, CallContext&) { m.Clear(); });
    });
    return table;
}

void TMenuManager::SetMenu(AddInsMenu* menu) {
    menu_ = menu;
    if (menu_ != nullptr) {
        // Nothing is removed first, so attaching the same menu twice would add its items again.
        for (size_t i = 0; i < items_.size(); ++i) {
            AddToMenu(i);
        }
        menu_->SetVisible(!items_.empty());
    }
}

void TMenuManager::AddToMenu(size_t index) {
    // The index is captured because a reference would dangle when items_ grows. It stays right
    // since items are only appended or cleared all together.
    menu_->AddItem(cp1250::ToUtf8(items_[index].Caption), [this, index] { MenuItemClick(index); });
}

void TMenuManager::AddMenuItem(const std::string& caption, const std::string& templateName,
                               const std::string& functionName) {
    items_.push_back({caption, templateName, functionName});
    if (menu_ != nullptr) {
        // One item means the list was empty before, so the menu has to be shown now.
        if (items_.size() == 1) {
            menu_->SetVisible(true);
        }
        AddToMenu(items_.size() - 1);
    }
}

void TMenuManager::Clear() {
    items_.clear();
    if (menu_ != nullptr) {
        menu_->RemoveItems();
        menu_->SetVisible(false);
    }
}

void TMenuManager::MenuItemClick(size_t index) {
    // A click that still arrives after Clear finds its index out of range and does nothing.
    if (index >= items_.size() || !Run) {
        return;
    }
    // The record may go while the template runs (its script clears the menu).
    const TMMItem item = items_[index];
    Run(item.TemplateName, item.FunctionName, ActiveModel ? ActiveModel() : nullptr);
}

}  // namespace zentaro
