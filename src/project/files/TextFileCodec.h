#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zentaro {

// How a text file was read, and so how it is written back.
enum class TextEncoding : uint8_t { Utf8, Utf8WithBom, Windows1250 };

struct DecodedText {
    std::string utf8;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Valid UTF-8 (after a byte-order mark, which the text leaves out) is taken as it is; anything
// else is Windows-1250.
DecodedText DecodeTextFile(std::string_view bytes);
// The text in the encoding; characters that Windows-1250 lacks become '?' and *lossy tells.
std::string EncodeTextFile(std::string_view utf8, TextEncoding encoding, bool* lossy = nullptr);
bool IsValidUtf8(std::string_view bytes);

// The file read and decoded; EFileError when it cannot be read.
DecodedText LoadTextFile(const std::filesystem::path& file);
// Written in one step in the encoding; EFileError when it cannot be written. *lossy as above.
void SaveTextFile(const std::filesystem::path& file, std::string_view utf8, TextEncoding encoding,
                  bool* lossy = nullptr);

}  // namespace zentaro
