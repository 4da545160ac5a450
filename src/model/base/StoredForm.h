#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/base/TBase.h"

namespace zentaro {

// The object's record as a binary model file holds it: two objects with the same record save to
// the same bytes, so an editor whose working copy still has the original's record changed nothing.
std::string StoredForm(const TBase& object);

// The records of the objects, in their order.
template <class T>
std::string StoredForm(const std::vector<std::unique_ptr<T>>& objects) {
    std::string records;
    for (const std::unique_ptr<T>& object : objects) {
        records += StoredForm(*object);
    }
    return records;
}

}  // namespace zentaro
