#pragma once

#include "diagram/objects/TGraph_Base.h"
#include "model/common/TNewList.h"

namespace zentaro {

// A list of drawable objects that owns them: freed with the list or by FreeAll.
class tlistbase : public TNewList<TGraph_Base> {
public:
    ~tlistbase() override { FreeAll(); }

    void FreeAll() {
        FreeItems();
        Clear();
    }
    // Removes the object from the list and frees it; false when it is not listed.
    bool Free(TGraph_Base* object) {
        const int index = IndexOf(object);
        if (index < 0) {
            return false;
        }
        Delete(index);
        delete object;
        return true;
    }
};

}  // namespace zentaro
