#pragma once

#include <filesystem>
#include <string>

#include "model/automation/TZNAO.h"

namespace zentaro {

class TListModels;
class TProjekt;

// What the application object acts on: the main window and the open models.
class AutomationHost {
public:
    virtual ~AutomationHost() = default;

    virtual void ShowMainWindow() = 0;
    // The taskbar entry, then the main window.
    virtual void HideMainWindow() = 0;
    virtual void CascadeWindows() = 0;
    virtual void TileWindows() = 0;
    // The normal close of the main window, which the open windows may refuse.
    virtual void CloseMainWindow() = 0;
    // Opens an existing file as a model (never as a version project, without a recent-files
    // entry); the model of the new diagram window, or nullptr when none resulted.
    virtual TProjekt* OpenModelFile(const std::string& fileName) = 0;
    // Asks the model's diagram window to close; a modified model asks whether to save it first,
    // and the window may refuse.
    virtual void CloseModelWindow(TProjekt& model) = 0;
    virtual TListModels& OpenModels() = 0;
};

// The application object "Command2" with its interface "ICommand2": automation clients show, hide
// and close the main window, arrange its child windows, open model files and reach the open models
// as "IModel" objects. It holds no state of its own; every member acts on the host.
//
// A failing member answers the failure's message. Opening a file that does not exist fails with
// "File %s doesn't exist." instead of showing a box, which would block an unattended client; a file
// that does not load fails with "The model was not loaded from "%s"." instead of answering no model.
class TCommand2 : public TZNAO {
public:
    explicit TCommand2(AutomationHost& host) : host_(host) {}

    const char* ClassName() const override { return "TCommand2"; }
    std::string GetInterfaceName() const override { return "ICommand2"; }
    static const MemberTable& TypeLibMembers();
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }

    // A model already open from that file is answered as it is. A file another holder has locked
    // is not opened: "The model file "%s" is in use elsewhere; it was not opened.".
    TProjekt* LoadFromFile(const std::filesystem::path& file);
    int32_t ModelCount();
    TProjekt& Model(int32_t index);
    // A model that is no longer open, or another object, closes nothing. A model whose window
    // stays open (it has unsaved changes) fails with "The model "%s" has unsaved changes and was
    // not closed.".
    void ModelClose(const TZNAO* model);
    // Closes the main window after the call has answered; while a model has unsaved changes it
    // fails as ModelClose does and closes nothing.
    void Exit();

    AutomationHost& Host() { return host_; }

private:
    AutomationHost& host_;
};

}  // namespace zentaro
