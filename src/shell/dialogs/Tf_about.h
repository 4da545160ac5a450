#pragma once

#include "model/common/Maker.h"
#include "shell/forms/TForm_predek.h"

namespace zentaro {

class DefinitionStore;
class TGlobal;

// "About": the picture, the program's version, the version of the delivered templates, and the
// maker's web page and mail address as links the desktop opens.
class Tf_about : public TForm_predek {
    Q_OBJECT

public:
    static constexpr const char* kHomePage = kMakerWebAddress;
    static constexpr const char* kMailAddress = "info@kelvora.example";

    explicit Tf_about(TGlobal& program, QWidget* owner = nullptr);
};

}  // namespace zentaro
