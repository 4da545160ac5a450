// Reads arbitrary text as a project file's version list: every input must load or fail with a
// message, every walk through the versions' parents must end, and what loads must be written
// back; once what the tag text cannot keep is gone (leading blanks, dates that do not parse),
// writing and reading again changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ModelFuzzSupport.h"
#include "versions/list/EVersionList.h"
#include "versions/list/TListVerze.h"

using namespace zentaro;
using zentaro::fuzzing::Check;
using zentaro::fuzzing::Global;

namespace {

// The list written again; empty when the text did not load, which must say why.
std::string LoadAndWrite(const std::string& text) {
    TListVerze list(Global());
    try {
        list.ReadFromText(text);
    } catch (const EVersionList& e) {
        Check(e.what()[0] != '\0' && list.Count() == 0);
        return {};
    }
    for (const TVerze* version : list.Items()) {
        list.GetFullVersionText(*version);
        list.Relation(version->ID, list.GetItem(0)->ID);
        list.IsLeaf(version->ID);
    }
    return list.ToFileText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string written = LoadAndWrite(std::string(reinterpret_cast<const char*>(data), size));
    for (int round = 0; round < 2 && !written.empty(); ++round) {
        std::string again = LoadAndWrite(written);
        Check(!again.empty());
        if (round == 1) {
            Check(again == written);
        }
        written = std::move(again);
    }
    return 0;
}
