#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zentaro {

// Model objects by ID, the first one of each ID: by the ID itself while IDs are dense (as the
// lists give them), hashed beyond.
template <class T>
class IdMap {
public:
    // Dense up to the highest ID when that is not far beyond the count.
    void Reserve(int32_t highest, size_t count) {
        if (highest >= 0 && static_cast<size_t>(highest) <= 2 * count + kSlack) {
            dense_.assign(static_cast<size_t>(highest) + 1, nullptr);
        }
    }

    // False when the ID has an object already.
    bool Add(int32_t id, T* item) {
        if (Find(id) != nullptr) {
            return false;
        }
        if (!dense_.empty() && id >= 0 && static_cast<size_t>(id) < dense_.size() + kSlack) {
            if (static_cast<size_t>(id) >= dense_.size()) {
                dense_.resize(static_cast<size_t>(id) + 1, nullptr);
            }
            dense_[static_cast<size_t>(id)] = item;
        } else {
            sparse_.emplace(id, item);
        }
        ++size_;
        return true;
    }

    T* Find(int32_t id) const {
        if (id >= 0 && static_cast<size_t>(id) < dense_.size() && dense_[static_cast<size_t>(id)] != nullptr) {
            return dense_[static_cast<size_t>(id)];
        }
        if (sparse_.empty()) {
            return nullptr;
        }
        const auto it = sparse_.find(id);
        return it != sparse_.end() ? it->second : nullptr;
    }

    size_t Size() const { return size_; }

private:
    static constexpr size_t kSlack = 1024;
    std::vector<T*> dense_;
    std::unordered_map<int32_t, T*> sparse_;
    size_t size_ = 0;
};

}  // namespace zentaro
