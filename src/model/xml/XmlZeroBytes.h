#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentaro {

// The zero bytes a reader left out of the texts of one file, by the element each stood in, in
// the order first met. Earlier writers kept a zero byte that a text held (a comment read from a
// database); no text read now holds one, since written into an SQL script it would end the line.
class XmlZeroBytes {
public:
    void Add(std::string_view element, size_t count);
    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // The load report's line for the file, naming the elements and how many each held; empty
    // when none was left out.
    std::string Note(const std::string& file) const;

private:
    std::vector<std::pair<std::string, size_t>> byElement_;
    size_t count_ = 0;
};

}  // namespace zentaro
