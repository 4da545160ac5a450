#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/common/Text.h"

namespace zentaro {

// The index error of the program's lists.
class EListError : public std::out_of_range {
public:
    explicit EListError(int index) : std::out_of_range(Format("List index out of bounds (%d)", index)) {}
};

// The general list of object references with a pluggable comparison and an in-place stable sort.
// It does not own its items; lists that do (the model lists, the user variables) free them
// through FreeItems in their own destructor and Clear.
template <class T>
class TNewList {
public:
    // True when `a` must come after `b`.
    using CompareHandler = std::function<bool(TNewList& sender, T* a, T* b)>;

    TNewList() = default;
    virtual ~TNewList() = default;
    TNewList(const TNewList&) = delete;
    TNewList& operator=(const TNewList&) = delete;

    CompareHandler OnCompare;

    int Count() const { return static_cast<int>(items_.size()); }
    // Raised by every change of the references or their order: indexes over the list compare it.
    uint64_t Revision() const { return revision_; }
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }

    // nullptr for -1; any other index outside the list raises EListError.
    T* GetItem(int index) const {
        if (index == -1) {
            return nullptr;
        }
        CheckIndex(index);
        return items_[index];
    }
    void SetItem(int index, T* item) {
        CheckIndex(index);
        items_[index] = item;
        ++revision_;
    }

    int Add(T* item) {
        items_.push_back(item);
        ++revision_;
        return Count() - 1;
    }
    void Insert(int index, T* item) {
        if (index != Count()) {
            CheckIndex(index);
        }
        items_.insert(items_.begin() + index, item);
        ++revision_;
    }
    // Removes the reference only.
    void Delete(int index) {
        CheckIndex(index);
        items_.erase(items_.begin() + index);
        ++revision_;
    }
    void Exchange(int i, int j) {
        CheckIndex(i);
        CheckIndex(j);
        std::swap(items_[i], items_[j]);
        ++revision_;
    }
    int IndexOf(const T* item) const {
        for (int i = 0; i < Count(); ++i) {
            if (items_[i] == item) {
                return i;
            }
        }
        return -1;
    }
    // Removes every reference; the items are left alone.
    virtual void Clear() {
        items_.clear();
        ++revision_;
    }

    // Appends the references of another list, in order.
    virtual void AddList(const TNewList& source) {
        items_.insert(items_.end(), source.items_.begin(), source.items_.end());
        ++revision_;
    }
    // Frees every item; the references stay (the caller empties the list).
    void FreeItems() {
        for (T* item : items_) {
            delete item;
        }
    }

    // Pairwise exchanges from the end towards the front, one full pass per position; equal items
    // are never exchanged, so the order is stable. The comparison need not be a strict weak order.
    void Sort() {
        ++revision_;
        const int n = Count();
        for (int i = 1; i < n; ++i) {
            for (int j = n - 1; j >= i; --j) {
                if (Compare(items_[j - 1], items_[j])) {
                    std::swap(items_[j - 1], items_[j]);
                }
            }
        }
    }
    // Whether `a` must come after `b`; raises "Sorting procedure is not defined" without a handler.
    virtual bool Compare(T* a, T* b) {
        if (!OnCompare) {
            throw std::runtime_error("Sorting procedure is not defined");
        }
        return OnCompare(*this, a, b);
    }

    // Applies an edited working copy to this list; only lists of model objects implement it.
    virtual void ApplyChange(T* item) { throw std::logic_error("Abstract Error"); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    // An item changed in place in a way an index over the list may depend on (its owner).
    void Touch() { ++revision_; }

private:
    void CheckIndex(int index) const {
        if (!IsValidIndex(index)) {
            throw EListError(index);
        }
    }

    std::vector<T*> items_;
    uint64_t revision_ = 0;
};

// The list of working copies that list dialogs edit and later apply; it owns nothing by itself,
// the dialog frees the copies.
template <class T>
class TTempList : public TNewList<T> {};

}  // namespace zentaro
