#include "generator/engine/TGeneratorKontejner.h"

#include "model/objects/TEntita.h"

namespace zentaro {

void TGeneratorKontejner::Add(TEntita& entity) {
    entities_.push_back(entity.GetDispatch());
}

std::vector<TEntita*> TGeneratorKontejner::Entities() const {
    std::vector<TEntita*> living;
    living.reserve(entities_.size());
    for (const DispatchHandle& handle : entities_) {
        if (TZNAO* object = handle.Get()) {
            living.push_back(static_cast<TEntita*>(object));
        }
    }
    return living;
}

}  // namespace zentaro
