#include "editors/ModelObjectEditor.h"

#include "editors/dictionary/Tf_slov_edit.h"
#include "model/objects/TDict_item.h"

namespace zentaro {

std::optional<bool> EditModelObject(TGlobal& program, QWidget* owner, TProjekt& project, TBase& object) {
    if (auto* dictType = dynamic_cast<TDict_item*>(&object)) {
        Tf_slov_edit editor(program, project, *dictType, owner);
        editor.exec();
        return editor.Accepted();
    }
    return std::nullopt;
}

}  // namespace zentaro
