#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

// A text field that costs one pointer while it is empty: the rarely filled texts of model objects
// that exist by the hundred thousand. It reads as a const std::string and is assigned from any text.
// Copies share one text until one of them changes: key migration and copies of objects repeat
// the same texts many times over.
namespace zentaro {

class CompactText {
public:
    CompactText() = default;
    CompactText(const CompactText& other) noexcept : text_(Share(other.text_)) {}
    CompactText(CompactText&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    explicit CompactText(std::string_view text) { assign(text); }
    explicit CompactText(const char* text) { assign(std::string_view(text)); }
    explicit CompactText(std::string&& text) { assign(std::move(text)); }
    ~CompactText() { Release(text_); }

    CompactText& operator=(const CompactText& other) noexcept {
        Shared* shared = Share(other.text_);
        Release(text_);
        text_ = shared;
        return *this;
    }
    CompactText& operator=(CompactText&& other) noexcept {
        if (this != &other) {
            Release(text_);
            text_ = std::exchange(other.text_, nullptr);
        }
        return *this;
    }
    CompactText& operator=(std::string&& text) {
        assign(std::move(text));
        return *this;
    }
    CompactText& operator=(const std::string& text) {
        assign(std::string_view(text));
        return *this;
    }
    CompactText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    CompactText& operator=(const char* text) {
        assign(std::string_view(text));
        return *this;
    }

    const std::string& str() const { return text_ ? text_->text : Empty(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }

    bool empty() const { return !text_ || text_->text.empty(); }
    size_t size() const { return text_ ? text_->text.size() : 0; }
    size_t length() const { return size(); }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    char operator[](size_t i) const { return str()[i]; }  // [size()] is the zero, as in std::string
    std::string::const_iterator begin() const { return str().begin(); }
    std::string::const_iterator end() const { return str().end(); }
    char front() const { return str().front(); }
    char back() const { return str().back(); }
    size_t find(std::string_view s, size_t pos = 0) const { return str().find(s, pos); }
    size_t find(char c, size_t pos = 0) const { return str().find(c, pos); }
    std::string substr(size_t pos = 0, size_t n = std::string::npos) const { return str().substr(pos, n); }

    void clear() {
        Release(text_);
        text_ = nullptr;
    }
    // The text to change in place, this field's own; an empty one is made on the way.
    std::string& edit() {
        if (!text_) {
            text_ = new Shared;
        } else if (!Sole()) {
            Shared* own = new Shared{text_->text};
            Release(text_);
            text_ = own;
        }
        return text_->text;
    }
    // Whether both hold one text (a copy of the other, not changed since).
    bool SharesWith(const CompactText& other) const { return text_ != nullptr && text_ == other.text_; }
    CompactText& operator+=(std::string_view s) {
        if (!s.empty()) {
            edit().append(s);
        }
        return *this;
    }
    CompactText& operator+=(char c) {
        edit().push_back(c);
        return *this;
    }

    friend bool operator==(const CompactText& a, const CompactText& b) {
        return a.text_ == b.text_ || a.View() == b.View();  // one shared text, or none on both sides
    }
    friend bool operator==(const CompactText& a, std::string_view b) { return std::string_view(a.str()) == b; }
    friend bool operator==(const CompactText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const CompactText& a, const char* b) { return a.str() == b; }
    friend std::string operator+(const CompactText& a, std::string_view b) { return Concat(a.str(), b); }
    friend std::string operator+(std::string_view a, const CompactText& b) { return Concat(a, b.str()); }
    friend std::string operator+(const CompactText& a, const std::string& b) { return Concat(a.str(), b); }
    friend std::string operator+(const std::string& a, const CompactText& b) { return Concat(a, b.str()); }
    friend std::string operator+(const CompactText& a, const char* b) { return Concat(a.str(), b); }
    friend std::string operator+(const char* a, const CompactText& b) { return Concat(a, b.str()); }
    friend std::string operator+(const CompactText& a, char b) { return a.str() + b; }
    friend std::string operator+(std::string&& a, const CompactText& b) { return std::move(a.append(b.str())); }

    template <class C, class Tr>
    friend std::basic_ostream<C, Tr>& operator<<(std::basic_ostream<C, Tr>& os, const CompactText& t) {
        return os << t.str();
    }

private:
    std::string_view View() const { return text_ ? std::string_view(text_->text) : std::string_view(); }
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    static std::string Concat(std::string_view a, std::string_view b) {
        std::string s;
        s.reserve(a.size() + b.size());
        s.append(a).append(b);
        return s;
    }
    struct Shared {
        std::string text;
        std::atomic<uint32_t> holders{1};
    };
    static Shared* Share(Shared* shared) {
        if (shared != nullptr) {
            shared->holders.fetch_add(1, std::memory_order_relaxed);
        }
        return shared;
    }
    static void Release(Shared* shared) {
        if (shared != nullptr && shared->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete shared;
        }
    }
    bool Sole() const { return text_->holders.load(std::memory_order_acquire) == 1; }

    // The text may lie in this field's own room: the new one is made before the old is let go.
    void assign(std::string_view text) {
        if (text.empty()) {
            clear();
        } else if (text_ != nullptr && Sole()) {
            text_->text.assign(text);
        } else {
            Shared* own = new Shared{std::string(text)};
            Release(text_);
            text_ = own;
        }
    }
    void assign(std::string&& text) {
        if (text.empty()) {
            clear();
        } else if (text_ != nullptr && Sole()) {
            text_->text = std::move(text);
        } else {
            Shared* own = new Shared{std::move(text)};
            Release(text_);
            text_ = own;
        }
    }

    Shared* text_ = nullptr;
};

}  // namespace zentaro
