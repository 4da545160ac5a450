#pragma once

#include <cstdint>
#include <memory>

#include "shell/forms/TForm_predek.h"

class QComboBox;
class QTreeWidget;

namespace zentaro {

class ConversionMapSetup;
class TGlobal;

// "Database Conversion Setup": the user's data-type conversion maps, one pair of definitions at a
// time. A ticked line is the user's own: its target type and sizes can be edited in place.
class Tf_prevod_sady_map : public TForm_predek {
    Q_OBJECT

public:
    Tf_prevod_sady_map(TGlobal& program, int32_t targetId, int32_t sourceId, QWidget* owner = nullptr);
    ~Tf_prevod_sady_map() override;

    ConversionMapSetup& Logic() { return *logic_; }

protected:
    void done(int result) override;

private:
    void FillTree();
    void ShowLine(int line);
    void Ok();

    TGlobal& program_;
    std::unique_ptr<ConversionMapSetup> logic_;
    QComboBox* source_;
    QComboBox* target_;
    QTreeWidget* tree_;
    bool filling_ = false;
};

void ShowConversionSetup(TGlobal& program, QWidget* owner);

}  // namespace zentaro
