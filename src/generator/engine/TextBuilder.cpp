#include "generator/engine/TextBuilder.h"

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
        text.reserve(size_);
        for (const std::string& chunk : sealed_) {
            text += chunk;
        }
        text += current_;
    }
    sealed_.clear();
    current_ = std::string();
    size_ = 0;
    return text;
}

}  // namespace zentaro
