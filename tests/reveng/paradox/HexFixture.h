#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace zentaro::testing {

// The bytes of an annotated hex file: "#" starts a comment; tokens are hex bytes, "text" for its
// ASCII bytes, XX*N for N copies of a byte and @HHHH, which checks that the next byte lands at
// that offset.
inline std::string AssembleHex(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot open " + file.string());
    }
    std::string bytes;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto where = [&] { return file.filename().string() + ":" + std::to_string(lineNo); };
        line = line.substr(0, line.find('#'));
        std::istringstream tokens(line);
        std::string token;
        while (tokens >> token) {
            if (token.front() == '"') {
                if (token.size() < 2 || token.back() != '"') {
                    throw std::runtime_error(where() + ": bad text " + token);
                }
                bytes += token.substr(1, token.size() - 2);
            } else if (token.front() == '@') {
                const size_t expected = std::stoul(token.substr(1), nullptr, 16);
                if (expected != bytes.size()) {
                    throw std::runtime_error(where() + ": at offset " + std::to_string(bytes.size()) + ", not " +
                                             token);
                }
            } else {
                const size_t star = token.find('*');
                const auto byte = static_cast<char>(std::stoul(token.substr(0, star), nullptr, 16));
                const size_t count = star == std::string::npos ? 1 : std::stoul(token.substr(star + 1));
                bytes.append(count, byte);
            }
        }
    }
    return bytes;
}

// The transcribed fixture of that name (without ".hex").
inline std::string TranscribedTable(const std::string& name) {
    return AssembleHex(std::filesystem::path(ZENTARO_PARADOX_TABLES) / (name + ".hex"));
}

}  // namespace zentaro::testing
