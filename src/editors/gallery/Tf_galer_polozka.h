#pragma once

#include "shell/forms/TForm_predek.h"

class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

namespace zentaro {

class TGalerPolozka;
class TGlobal;

// "Gallery Item": name, author and note of one gallery item, written into it only on OK, and a
// read-only tree of its fragment.
class Tf_galer_polozka : public TForm_predek {
    Q_OBJECT

public:
    Tf_galer_polozka(TGlobal& program, TGalerPolozka& item, QWidget* owner = nullptr);

private:
    void Ok();

    TGlobal& program_;
    TGalerPolozka& item_;
    QLineEdit* name_;
    QLineEdit* author_;
    QPlainTextEdit* note_;
};

// The dialog on the item; true when it was confirmed.
bool EditGalleryItem(TGlobal& program, QWidget* owner, TGalerPolozka& item);

}  // namespace zentaro
