#pragma once

#include "model/common/Text.h"

namespace zentaro {

class TCustom_Typ_Sady;
class TProjekt;

// The three texts new triggers, stored procedures and views start from.
struct PatternTexts {
    StringList trigger;
    StringList procedure;
    StringList view;
};

// The patterns of the model's target database, kept in the user's customisation of it and so
// shared by every model of that database. There is no cancel: Close stores the texts and writes
// the user definitions file, also without a change. A file that cannot be written is reported
// with its name and leaves the customisation's Changed flag set, so the next save writes it.
class PatternsLogic {
public:
    explicit PatternsLogic(TProjekt& project);

    // Empty texts for a model without a customisation.
    const PatternTexts& Loaded() const { return loaded_; }
    // A memo changed.
    void Edited();
    // True when the file was written.
    bool Close(const PatternTexts& texts);

private:
    TProjekt& project_;
    TCustom_Typ_Sady* customisation_;
    PatternTexts loaded_;
};

}  // namespace zentaro
