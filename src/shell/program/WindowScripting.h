#pragma once

#include "reveng/ui/MainWindowSchemaHost.h"
#include "scripting/ui/QtAddInsMenu.h"

namespace zentaro {

class TGlobal;
class Tf_mdimain;
struct ScriptingContext;

// What scripts reach of the main window for as long as it lives: the application object
// ("Zentaro.Command2"), a schema's Run opening its model in a window of this one, "ExportImage" of
// its diagram windows, the add-in menu, the active model and "SysUtils".ExecuteScript on it.
// Everything goes again with this object, before the window does.
class WindowScripting {
public:
    WindowScripting(ScriptingContext& context, TGlobal& program, Tf_mdimain& window);
    ~WindowScripting();
    WindowScripting(const WindowScripting&) = delete;
    WindowScripting& operator=(const WindowScripting&) = delete;

private:
    ScriptingContext& context_;
    MainWindowSchemaHost schemaHost_;
    QtAddInsMenu addIns_;
};

}  // namespace zentaro
