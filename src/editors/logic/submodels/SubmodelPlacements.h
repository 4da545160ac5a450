#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zentaro {

class TProjekt;
class Tsubmod_item;

// The placement list a submodel editor works against: the model's own, or the submodel list
// dialog's working copies.
class SubmodelPlacements {
public:
    virtual ~SubmodelPlacements() = default;
    // The placements of that submodel, in list order.
    virtual std::vector<const Tsubmod_item*> Of(int32_t submodelId) const = 0;
    // The submodel's placements become these (the list takes them).
    virtual void Replace(int32_t submodelId, std::vector<std::unique_ptr<Tsubmod_item>> items) = 0;
};

// The model's own placement list.
class ModelPlacements : public SubmodelPlacements {
public:
    explicit ModelPlacements(TProjekt& project) : project_(project) {}
    std::vector<const Tsubmod_item*> Of(int32_t submodelId) const override;
    void Replace(int32_t submodelId, std::vector<std::unique_ptr<Tsubmod_item>> items) override;

private:
    TProjekt& project_;
};

}  // namespace zentaro
