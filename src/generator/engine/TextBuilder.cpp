#include "generator/engine/TextBuilder.h"

#include <cstring>
#include <utility>

namespace zentaro {

void TextBuilder::Seal() {
    if (!current_.empty()) {
        sealed_.push_back(std::move(current_));
        current_ = std::string();
    }
}

void TextBuilder::Append(std::string_view piece) {
    if (current_.size() + piece.size() > kChunkSize && !current_.empty()) {
        Seal();
        current_.reserve(kChunkSize);
    }
    current_.append(piece);
    size_ += piece.size();
}

void TextBuilder::Append(std::string&& piece) {
    if (piece.size() < kChunkSize / 2) {
        Append(std::string_view(piece));
        return;
    }
    size_ += piece.size();
    if (current_.empty() && sealed_.empty()) {
        current_ = std::move(piece);
        return;
    }
    Seal();
    sealed_.push_back(std::move(piece));
}

std::string TextBuilder::Take() {
    std::string text;
    if (sealed_.empty()) {
        text = std::move(current_);
    } else {
        Seal();
        // A large piece with room for the whole takes the others in place: a text taken from an
        // inner builder is not copied again at each level above it.
        size_t roomy = sealed_.size();
        for (size_t i = 0; i < sealed_.size(); ++i) {
            if (sealed_[i].capacity() >= size_ &&
                (roomy == sealed_.size() || sealed_[i].size() > sealed_[roomy].size())) {
                roomy = i;
            }
        }
        if (roomy < sealed_.size()) {
            text = std::move(sealed_[roomy]);
            size_t before = 0;
            for (size_t i = 0; i < roomy; ++i) {
                before += sealed_[i].size();
            }
            const size_t own = text.size();
            text.resize(size_);
            std::memmove(text.data() + before, text.data(), own);
            char* at = text.data();
            for (size_t i = 0; i < sealed_.size(); ++i) {
                if (i == roomy) {
                    at += own;
                } else {
                    std::memcpy(at, sealed_[i].data(), sealed_[i].size());
                    at += sealed_[i].size();
                }
            }
        } else {
            // Room for what a level above adds around it: the pages of the room are touched only
            // when used.
            text.reserve(2 * size_);
            for (const std::string& chunk : sealed_) {
                text += chunk;
            }
        }
    }
    sealed_.clear();
    current_ = std::string();
    size_ = 0;
    return text;
}

}  // namespace zentaro
