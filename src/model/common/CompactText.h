#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

// A text field that costs one pointer while it is empty: the rarely filled texts of model objects
// that exist by the hundred thousand. It reads as a const std::string and is assigned from any text.
namespace zentaro {

class CompactText {
public:
    CompactText() = default;
    CompactText(const CompactText& other) : text_(other.empty() ? nullptr : std::make_unique<std::string>(*other.text_)) {}
    CompactText(CompactText&& other) noexcept = default;
    explicit CompactText(std::string_view text) { assign(text); }
    explicit CompactText(const char* text) { assign(std::string_view(text)); }
    explicit CompactText(std::string&& text) { assign(std::move(text)); }
    ~CompactText() = default;

    CompactText& operator=(const CompactText& other) {
        if (this != &other) {
            assign(other.str());
        }
        return *this;
    }
    CompactText& operator=(CompactText&& other) noexcept = default;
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

    const std::string& str() const { return text_ ? *text_ : Empty(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }

    bool empty() const { return !text_ || text_->empty(); }
    size_t size() const { return text_ ? text_->size() : 0; }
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

    void clear() { text_.reset(); }
    // The text to change in place; an empty one is made on the way.
    std::string& edit() {
        if (!text_) {
            text_ = std::make_unique<std::string>();
        }
        return *text_;
    }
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

    friend bool operator==(const CompactText& a, const CompactText& b) { return a.str() == b.str(); }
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
    void assign(std::string_view text) {
        if (text.empty()) {
            text_.reset();
        } else if (text_) {
            text_->assign(text);
        } else {
            text_ = std::make_unique<std::string>(text);
        }
    }
    void assign(std::string&& text) {
        if (text.empty()) {
            text_.reset();
        } else if (text_) {
            *text_ = std::move(text);
        } else {
            text_ = std::make_unique<std::string>(std::move(text));
        }
    }

    std::unique_ptr<std::string> text_;
};

}  // namespace zentaro
