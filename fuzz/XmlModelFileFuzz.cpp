// Loads arbitrary text as an XML model file: every input must load or fail with a message, and
// what loads must settle: once what the tag text cannot keep is gone (leading blanks, objects the
// tree has no place for), writing and reading again changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "ModelFuzzSupport.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"

using namespace zentaro;
using zentaro::fuzzing::Check;
using zentaro::fuzzing::Global;

namespace {

// The text loaded and written again; empty when the load or the write failed, which must say why.
std::string LoadAndWrite(const std::string& text) {
    TProjekt model(Global());
    try {
        LoadFromXmlText(model, text);
        StringList lines;
        WriteXml(model, lines);
        return JoinLines(lines);
    } catch (const std::runtime_error& e) {
        Check(e.what()[0] != '\0');
        return {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string written = LoadAndWrite(std::string(reinterpret_cast<const char*>(data), size));
    for (int round = 0; round < 3 && !written.empty(); ++round) {
        std::string again = LoadAndWrite(written);
        Check(!again.empty());
        if (round == 2) {
            Check(again == written);
        }
        written = std::move(again);
    }
    return 0;
}
