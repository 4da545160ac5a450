#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// Text put together from many pieces, as a walk over 10,000 tables makes it. Small pieces are
// gathered in chunks of moderate size and a large piece is kept as it came, so the whole text is
// copied once, when it is taken, instead of at every doubling of one growing string.
class TextBuilder {
public:
    static constexpr size_t kChunkSize = 64 * 1024;

    void Append(std::string_view piece);
    void Append(std::string&& piece);
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    // The whole text; the builder is empty afterwards.
    std::string Take();

private:
    void Seal();

    std::vector<std::string> sealed_;
    std::string current_;
    size_t size_ = 0;
};

}  // namespace zentaro
