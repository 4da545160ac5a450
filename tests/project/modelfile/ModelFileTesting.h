#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/stream/ByteWriter.h"
#include "project/modelfile/ModelFile.h"
#include "support/TempFolder.h"
#include "support/project/FullModel.h"
#include "support/project/ModelBuilder.h"

// Writing and reading whole models the way the model files do, for the tests of this folder.
namespace zentaro::testing {

inline std::vector<uint8_t> BinaryOf(TProjekt& model) {
    ByteWriter writer;
    WriteToStream(model, writer);
    return writer.TakeBytes();
}

inline std::string XmlOf(TProjekt& model) {
    StringList lines;
    WriteXml(model, lines);
    return JoinLines(lines);
}

inline std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A fresh model of the same program (settings, definitions, services), as the open command
// makes one.
inline std::unique_ptr<TProjekt> NewModel(FakeGlobal& global) {
    return std::make_unique<TProjekt>(global);
}

// The file written, then read into a fresh model with the reader its extension chooses.
inline std::unique_ptr<TProjekt> Reloaded(FakeGlobal& global, const std::filesystem::path& file,
                                          const std::string& content) {
    WriteFile(file, content);
    auto model = NewModel(global);
    if (!LoadModelFile(*model, file)) {
        ADD_FAILURE() << "loading " << file
                      << " failed: " << (global.prompt.shown.empty() ? std::string() : global.prompt.shown.back().text);
    }
    return model;
}

// The texts of the boxes shown so far, one per line, for failure messages.
inline std::string ShownTexts(const FakeUiPrompt& prompt) {
    std::string text;
    for (const auto& shown : prompt.shown) {
        text += shown.text + "\n";
    }
    return text;
}

}  // namespace zentaro::testing
