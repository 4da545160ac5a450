#pragma once

#include <cstdint>

namespace zentaro {

class IniFile;

// The values of "Config.ini": settings that only an administrator edits by hand.
class TGlobalExtended {
public:
    // Reads the six keys; a missing key, or an integer text that is no integer, keeps the default.
    void LoadFromIni(const IniFile& ini);
    // The initial capacity of the memory stream of model files in bytes ("MemoryStreamSize" is in
    // kilobytes). A negative value gives 0, and a value too large for 32 bits the largest that fits.
    int32_t GetMemoryStreamSize() const;

    int32_t MemoryStreamSize = 0;                 // "system"
    bool IntellisenseEntityEditDisabled = false;  // "editors"
    bool IntellisenseAttributeEditDisabled = false;
    bool IntellisenseAlterKeyEditDisabled = false;
    bool IntellisenseDictTypeEditDisabled = false;
    int32_t gridcellsize = 50;  // "autolayout"
};

}  // namespace zentaro
