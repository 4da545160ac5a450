#pragma once

#include <cstddef>
#include <map>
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
    // when none was left out. A name is cut to kShownNameBytes (names alike so far are one) and
    // the whole line to kNoteBytes, so that a message box can show it.
    std::string Note(const std::string& file) const;

    static constexpr size_t kShownNameBytes = 60;
    static constexpr size_t kNoteBytes = 2000;

private:
    std::vector<std::pair<std::string, size_t>> byElement_;
    std::map<std::string, size_t, std::less<>> indexOf_;  // into byElement_, by shown name
    size_t count_ = 0;
};

}  // namespace zentaro
