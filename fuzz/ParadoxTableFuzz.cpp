// Reads arbitrary bytes as a Paradox table header, a secondary-index header and a check file:
// each must either give its parts or fail with a message, never read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "reveng/engines/paradox/ParadoxHeaders.h"
#include "reveng/engines/paradox/ParadoxTypes.h"

using namespace zentaro::paradox;

namespace {

void CheckParadox(bool ok) {
    if (!ok) {
        std::abort();
    }
}

template <class Parse>
void Attempt(Parse parse) {
    try {
        parse();
    } catch (const EParadoxFormat& e) {
        CheckParadox(e.what()[0] != '\0');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Attempt([&] {
        const TableHeader header = ParseTableHeader(bytes);
        CheckParadox(!header.fields.empty() && header.keyFieldCount <= static_cast<int>(header.fields.size()));
        for (const RawField& field : header.fields) {
            ModelTypeOf({field.name, field.typeCode, field.size, false});
        }
    });
    Attempt([&] {
        const IndexHeader header = ParseIndexHeader(bytes);
        CheckParadox(!header.name.empty() && !header.fields.empty());
    });
    Attempt([&] { ParseCheckFile(bytes); });
    return 0;
}
