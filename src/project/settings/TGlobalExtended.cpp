#include "project/settings/TGlobalExtended.h"

#include <algorithm>
#include <limits>

#include "project/settings/IniFile.h"

namespace zentaro {

void TGlobalExtended::LoadFromIni(const IniFile& ini) {
    MemoryStreamSize = ini.ReadInteger("system", "MemoryStreamSize", MemoryStreamSize);
    IntellisenseEntityEditDisabled =
        ini.ReadBool("editors", "IntellisenseEntityEditDisabled", IntellisenseEntityEditDisabled);
    IntellisenseAttributeEditDisabled =
        ini.ReadBool("editors", "IntellisenseAttributeEditDisabled", IntellisenseAttributeEditDisabled);
    IntellisenseAlterKeyEditDisabled =
        ini.ReadBool("editors", "IntellisenseAlterKeyEditDisabled", IntellisenseAlterKeyEditDisabled);
    IntellisenseDictTypeEditDisabled =
        ini.ReadBool("editors", "IntellisenseDictTypeEditDisabled", IntellisenseDictTypeEditDisabled);
    gridcellsize = ini.ReadInteger("autolayout", "gridcellsize", gridcellsize);
}

int32_t TGlobalExtended::GetMemoryStreamSize() const {
    const int64_t bytes = static_cast<int64_t>(std::max(MemoryStreamSize, 0)) * 1024;
    return static_cast<int32_t>(std::min<int64_t>(bytes, std::numeric_limits<int32_t>::max()));
}

}  // namespace zentaro
