// Loads arbitrary text as a system and as a user definition file: every input must load or end in
// a definition-file error, and what loads must settle: after one write and read (which drops what
// the tag text cannot keep, such as leading blanks), writing and reading again changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "project/definitions/TCustomList_Sady.h"
#include "project/definitions/tlist_sady.h"

using namespace zentaro;

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

template <class List>
StringList Written(const List& list) {
    StringList lines;
    list.WriteXml(lines);
    return lines;
}

template <class List>
StringList Reloaded(const StringList& lines) {
    List list(nullptr);
    list.LoadFromText(JoinLines(lines), "written");
    return Written(list);
}

template <class List>
void LoadAndSettle(const std::string& text) {
    List list(nullptr);
    try {
        list.LoadFromText(text, "input");
    } catch (const EDefinitionFileError&) {
        return;
    }
    const StringList settled = Reloaded<List>(Written(list));
    Check(Reloaded<List>(settled) == settled);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LoadAndSettle<tlist_sady>(text);
    LoadAndSettle<TCustomList_Sady>(text);
    return 0;
}
