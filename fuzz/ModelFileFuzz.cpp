// Loads arbitrary bytes as a binary model file: every input must load or fail with a message
// (never a crash, a read past the end or a wild allocation), and what loads must settle: once the
// repairs after loading have run, writing and reading again changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "ModelFuzzSupport.h"
#include "model/stream/ByteWriter.h"
#include "project/modelfile/ModelFile.h"
#include "project/modelfile/ModelFileError.h"
#include "project/projekt/TProjekt.h"

using namespace zentaro;
using zentaro::fuzzing::Check;
using zentaro::fuzzing::Global;

namespace {

// The bytes read as LoadFromFile reads them (without a file), written again; empty when the
// load failed, which must say why.
std::vector<uint8_t> LoadAndWrite(std::span<const uint8_t> bytes) {
    TProjekt model(Global());
    try {
        LoadFromMemory(model, bytes);
        CheckProcessDepth(model);
        model.RepairSubmodelItems();
        model.UpdateSubmodelItems();
        model.UpgradeAfterLoad();
        ByteWriter writer;
        WriteToStream(model, writer);
        return writer.TakeBytes();
    } catch (const std::runtime_error& e) {
        Check(e.what()[0] != '\0');
        return {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> written = LoadAndWrite(std::span(data, size));
    // A few rounds let the repairs finish (a note whose placement lay in a missing submodel goes
    // one round after that placement); then the file must stay as it is.
    for (int round = 0; round < 3 && !written.empty(); ++round) {
        std::vector<uint8_t> again = LoadAndWrite(written);
        Check(!again.empty());
        if (round == 2) {
            Check(again == written);
        }
        written = std::move(again);
    }
    return 0;
}
