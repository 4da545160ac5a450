#pragma once

#include <string>
#include <vector>

#include "support/project/ModelBuilder.h"

namespace zentaro::bench {

// N entities with 25 attributes each (a key and 24 others of three types, with descriptions) on a
// grid of 50 per row, 1.5 N non-identifying relationships with their foreign-key columns, an index
// per entity, the main model and a submodel showing every second entity.
inline void BuildGeneratedModel(testing::TestProject& p, int entityCount) {
    constexpr int kAttributesPerEntity = 25;
    std::vector<TEntita*> entities;
    std::vector<TAtribut*> keys;
    for (int e = 0; e < entityCount; ++e) {
        const std::string name = "Entity" + std::to_string(e);
        TEntita& entity = p.build.Entity(name);
        entity.POSITION = {(e % 50) * 200, (e / 50) * 300};
        entity.DESCRIPTION = {"The " + name + " of the generated model.", "Second line."};
        keys.push_back(&p.build.Key(entity, name + "_id", testing::kIntegerType));
        for (int a = 1; a < kAttributesPerEntity; ++a) {
            const int type =
                a % 3 == 0 ? testing::kIntegerType : (a % 3 == 1 ? testing::kStringType : testing::kNumberType);
            TAtribut& attribute = p.build.Attribute(entity, name + "_col" + std::to_string(a), type);
            attribute.DESCRIPTION = "Column " + std::to_string(a);
            attribute.NOTNULL = a % 2 == 0;
        }
        p.build.Index(entity, "ix_" + name, {keys.back()});
        entities.push_back(&entity);
    }
    const int relationCount = entityCount * 3 / 2;
    for (int r = 0; r < relationCount; ++r) {
        const int parent = r % entityCount;
        int child = (r * 37 + 11) % entityCount;
        if (child == parent) {
            child = (child + 1) % entityCount;
        }
        TRelace& relation = p.build.Relation(*entities[parent], *entities[child], TRelace::kNonIdentifying);
        p.build.ForeignKey(*entities[child], *keys[parent], relation).NAME += "_" + std::to_string(r);
    }
    TSubmodel& main = *p.model.CreateMainSubmodel();
    main.ALIGNGRIDSTEPX = main.ALIGNGRIDSTEPY = 10;
    TSubmodel& half = p.build.Submodel("Half");
    half.ALIGNGRIDSTEPX = half.ALIGNGRIDSTEPY = 10;
    for (int e = 0; e < entityCount; e += 2) {
        p.build.Place(half, *entities[e], entities[e]->POSITION);
    }
    p.model.UpdateSubmodelItems();
}

}  // namespace zentaro::bench
