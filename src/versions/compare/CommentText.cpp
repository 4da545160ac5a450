#include "versions/compare/CommentText.h"

#include "model/common/Text.h"

namespace zentaro {

namespace {

// The next character of a text with every line end read as one LF; -1 at the end.
class LineEndReader {
public:
    explicit LineEndReader(std::string_view text) : text_(text) {}

    int Next() {
        if (at_ == text_.size()) {
            return -1;
        }
        const unsigned char c = static_cast<unsigned char>(text_[at_++]);
        if (c != '\r') {
            return c;
        }
        if (at_ < text_.size() && text_[at_] == '\n') {
            ++at_;
        }
        return '\n';
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

bool SameComment(std::string_view a, std::string_view b) {
    if (a == b) {
        return true;
    }
    LineEndReader left(TrimBlanksView(a));
    LineEndReader right(TrimBlanksView(b));
    for (;;) {
        const int l = left.Next();
        if (l != right.Next()) {
            return false;
        }
        if (l < 0) {
            return true;
        }
    }
}

}  // namespace zentaro
