/*
 * Throws the error that ends a load at an unrecognised item, naming the class and the item number.
 */
#include "model/stream/LoadError.h"

#include "model/common/Text.h"

namespace zentaro {

void RaiseLoadError(const std::string& className, uint16_t itemNo) {
    throw LoadError(LoadError::Reason::UnknownItem,
                    Format("In %s SST occures an error on item no. %u", className.c_str(), unsigned{itemNo}));
}

}  // namespace zentaro
