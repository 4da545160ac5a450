/*
 * Wraps a std::vector behind an owning pointer that is null whenever the list holds nothing.
 * Copying goes through assign and removal through Compact or clear, so empty() needs only the
 * pointer. Reads fall back to null iterators or one shared empty vector, while element access goes
 * straight through the pointer and needs a filled list.
 */
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

// A list that costs one pointer while it is empty: the rarely filled lists of model objects that
// exist by the hundred thousand. It reads as a const std::vector; an emptied list frees its room.
namespace zentaro {

template <class T>
class CompactVector {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    CompactVector() = default;
    CompactVector(std::initializer_list<T> items) { assign(std::vector<T>(items)); }
    CompactVector(const CompactVector& other) { assign(other.vec()); }
    // Moving takes the pointer and leaves the source null, which is a valid empty list.
    CompactVector(CompactVector&&) noexcept = default;
    ~CompactVector() = default;

    CompactVector& operator=(const CompactVector& other) {
        if (this != &other) {
            assign(other.vec());
        }
        return *this;
    }
    CompactVector& operator=(CompactVector&&) noexcept = default;
    CompactVector& operator=(const std::vector<T>& items) {
        assign(items);
        return *this;
    }
    CompactVector& operator=(std::initializer_list<T> items) {
        assign(std::vector<T>(items));
        return *this;
    }

    // The reference is good only until the list is next assigned, cleared or emptied. One taken
    // while the list is empty names the shared vector and stays empty after a push_back.
    const std::vector<T>& vec() const { return items_ ? *items_ : Empty(); }
    operator const std::vector<T>&() const { return vec(); }

    bool empty() const { return !items_; }
    size_t size() const { return items_ ? items_->size() : 0; }
    // Both ends are null for an empty list, so a range loop runs zero times.
    T* begin() { return items_ ? items_->data() : nullptr; }
    T* end() { return items_ ? items_->data() + items_->size() : nullptr; }
    const T* begin() const { return items_ ? items_->data() : nullptr; }
    const T* end() const { return items_ ? items_->data() + items_->size() : nullptr; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    // No null check here, nor in front() and back(): the list must not be empty.
    T& operator[](size_t i) { return (*items_)[i]; }
    const T& operator[](size_t i) const { return (*items_)[i]; }
    const T& front() const { return items_->front(); }
    const T& back() const { return items_->back(); }

    void push_back(const T& item) {
        if (!items_) {
            items_ = std::make_unique<std::vector<T>>();
        }
        items_->push_back(item);
    }
    // The pointer must point into this list. Removing the last item frees the vector, after which
    // begin() and end() are null.
    void erase(const T* at) {
        items_->erase(items_->begin() + (at - items_->data()));
        Compact();
    }
    // Every item equal to value.
    void EraseValue(const T& value) {
        if (items_) {
            std::erase(*items_, value);
            Compact();
        }
    }
    void clear() { items_.reset(); }

    friend bool operator==(const CompactVector& a, const CompactVector& b) { return a.vec() == b.vec(); }
    friend bool operator==(const CompactVector& a, const std::vector<T>& b) { return a.vec() == b; }

private:
    static const std::vector<T>& Empty() {
        static const std::vector<T> empty;
        return empty;
    }
    void assign(const std::vector<T>& items) {
        // The copy is complete before the old vector goes, so items may be this list's own vec().
        items_ = items.empty() ? nullptr : std::make_unique<std::vector<T>>(items);
    }
    void Compact() {
        if (items_->empty()) {
            items_.reset();
        }
    }

    std::unique_ptr<std::vector<T>> items_;
};

}  // namespace zentaro
