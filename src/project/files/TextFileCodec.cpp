#include "project/files/TextFileCodec.h"

#include "model/common/Cp1250.h"
#include "project/files/TextFile.h"

namespace zentaro {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = SequenceLength(lead);
        if (length == 0 || bytes.size() - i < static_cast<size_t>(length)) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        if (length > 2) {
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            // Overlong forms, UTF-16 surrogates and code points above U+10FFFF.
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
                (lead == 0xF4 && second > 0x8F)) {
                return false;
            }
        }
        i += static_cast<size_t>(length);
    }
    return true;
}

DecodedText DecodeTextFile(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom && IsValidUtf8(bytes.substr(kUtf8Bom.size()))) {
        return {std::string(bytes.substr(kUtf8Bom.size())), TextEncoding::Utf8WithBom};
    }
    if (IsValidUtf8(bytes)) {
        return {std::string(bytes), TextEncoding::Utf8};
    }
    return {cp1250::ToUtf8(bytes), TextEncoding::Windows1250};
}

std::string EncodeTextFile(std::string_view utf8, TextEncoding encoding, bool* lossy) {
    if (lossy != nullptr) {
        *lossy = false;
    }
    switch (encoding) {
        case TextEncoding::Utf8:
            return std::string(utf8);
        case TextEncoding::Utf8WithBom:
            return std::string(kUtf8Bom) + std::string(utf8);
        case TextEncoding::Windows1250:
            break;
    }
    return cp1250::FromUtf8(utf8, lossy);
}

DecodedText LoadTextFile(const std::filesystem::path& file) {
    return DecodeTextFile(ReadTextFile(file));
}

void SaveTextFile(const std::filesystem::path& file, std::string_view utf8, TextEncoding encoding, bool* lossy) {
    SaveTextFileAtomically(file, EncodeTextFile(utf8, encoding, lossy));
}

}  // namespace zentaro
