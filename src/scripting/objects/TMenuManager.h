#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/automation/TZNAO.h"

namespace zentaro {

class TProjekt;

// The menu the add-in items go to ("&Add ins" of the main window). Captions are UTF-8.
class AddInsMenu {
public:
    virtual ~AddInsMenu() = default;
    virtual void AddItem(const std::string& caption, std::function<void()> onClick) = 0;
    virtual void RemoveItems() = 0;
    virtual void SetVisible(bool visible) = 0;
};

// One add-in item: what its click runs.
struct TMMItem {
    std::string Caption;
    std::string TemplateName;
    std::string FunctionName;
};

// The add-in menu manager ("MenuManager"), one for the program: scripts add items to the add-in
// menu that run a template function when clicked. The menu shows while it has items.
class TMenuManager : public TZNAO2 {
public:
    // Runs the function of the template (looked up at the click) with the active model, or none.
    using RunFunction =
        std::function<void(const std::string& templateName, const std::string& functionName, TProjekt* model)>;

    const char* ClassName() const override { return "TMenuManager"; }
    std::string GetInterfaceName() const override { return "IMenuManager"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    // The menu of the items; the items added so far go to it. nullptr detaches the menu, leaving
    // its items to their window (at exit).
    void SetMenu(AddInsMenu* menu);
    // Duplicate captions give duplicate items.
    void AddMenuItem(const std::string& caption, const std::string& templateName, const std::string& functionName);
    // Removes the items and hides the menu.
    void Clear();
    // The click of the item at the index; nothing until a run function is installed.
    void MenuItemClick(size_t index);

    const std::vector<TMMItem>& Items() const { return items_; }

    RunFunction Run;
    std::function<TProjekt*()> ActiveModel;

private:
    void AddToMenu(size_t index);

    std::vector<TMMItem> items_;
    AddInsMenu* menu_ = nullptr;
};

}  // namespace zentaro
