#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "project/editing/ModelEditing.h"
#include "support/project/ModelBuilder.h"
#include "support/project/OrderModel.h"

namespace zentaro::bench {

// The data types the generated models use.
struct GeneratedTypes {
    int32_t integer;
    int32_t string;
    int32_t number;
};

inline GeneratedTypes TestDatabaseTypes() {
    return {testing::kIntegerType, testing::kStringType, testing::kNumberType};
}

inline GeneratedTypes PostgresTypes(const TProjekt& model) {
    return {testing::TypeByPhysicalName(model, "integer"), testing::TypeByPhysicalName(model, "varchar"),
            testing::TypeByPhysicalName(model, "numeric")};
}

// The shipped PostgreSQL definition.
constexpr int32_t kPostgresId = 500;

// N entities with 25 attributes each (a key and 24 others of three types, with descriptions) on a
// grid of 50 per row, 1.5 N non-identifying relationships with their foreign-key columns, an index
// per entity, the main model and a submodel showing every second entity.
inline void BuildGeneratedModel(TProjekt& model, int entityCount, const GeneratedTypes& types) {
    constexpr int kAttributesPerEntity = 25;
    testing::ModelBuilder build(model);
    std::vector<TEntita*> entities;
    std::vector<TAtribut*> keys;
    for (int e = 0; e < entityCount; ++e) {
        const std::string name = "Entity" + std::to_string(e);
        TEntita& entity = build.Entity(name);
        entity.POSITION = {(e % 50) * 200, (e / 50) * 300};
        entity.DESCRIPTION = {"The " + name + " of the generated model.", "Second line."};
        keys.push_back(&build.Key(entity, name + "_id", types.integer));
        for (int a = 1; a < kAttributesPerEntity; ++a) {
            const int type = a % 3 == 0 ? types.integer : (a % 3 == 1 ? types.string : types.number);
            TAtribut& attribute = build.Attribute(entity, name + "_col" + std::to_string(a), type);
            attribute.DESCRIPTION = "Column " + std::to_string(a);
            attribute.NOTNULL = a % 2 == 0;
        }
        build.Index(entity, "ix_" + name, {keys.back()});
        entities.push_back(&entity);
    }
    // The second round of parents goes to other children than the first, and each foreign-key
    // column has a name of its own, so every table is valid SQL.
    const int relationCount = entityCount * 3 / 2;
    for (int r = 0; r < relationCount; ++r) {
        const int parent = r % entityCount;
        int child = (r * 37 + 11 + (r / entityCount) * 13) % entityCount;
        if (child == parent) {
            child = (child + 1) % entityCount;
        }
        TRelace& relation = build.Relation(*entities[parent], *entities[child], TRelace::kNonIdentifying);
        TAtribut& foreignKey = build.ForeignKey(*entities[child], *keys[parent], relation);
        foreignKey.NAME += "_" + std::to_string(r);
        foreignKey.COLNAME = foreignKey.NAME;
    }
    TSubmodel& main = *model.CreateMainSubmodel();
    main.ALIGNGRIDSTEPX = main.ALIGNGRIDSTEPY = 10;
    TSubmodel& half = build.Submodel("Half");
    half.ALIGNGRIDSTEPX = half.ALIGNGRIDSTEPY = 10;
    for (int e = 0; e < entityCount; e += 2) {
        build.Place(half, *entities[e], entities[e]->POSITION);
    }
    model.UpdateSubmodelItems();
}

inline void BuildGeneratedModel(testing::TestProject& p, int entityCount) {
    BuildGeneratedModel(p.model, entityCount, TestDatabaseTypes());
}

// A model as a user draws it: N entities of a key and 20 columns on a grid, each entity after the
// first joined to one to three earlier ones chosen at random (about two relationships per entity,
// every fourth one identifying, at most one identifying parent per entity), each relationship
// added through the model's own editing, which migrates the parent's keys into the child; an index
// per entity. The same seed gives the same model. When asked, the wall seconds of each
// relationship's addition are recorded in order.
inline void BuildUserShapedModel(TProjekt& model, int entityCount, const GeneratedTypes& types,
                                 std::vector<double>* relationSeconds = nullptr, uint32_t seed = 105) {
    testing::ModelBuilder build(model);
    std::mt19937 random(seed);
    std::vector<TEntita*> entities;
    for (int e = 0; e < entityCount; ++e) {
        const std::string name = "table" + std::to_string(e);
        TEntita& entity = build.Entity(name);
        entity.POSITION = {(e % 50) * 220, (e / 50) * 320};
        entity.DESCRIPTION = {"The " + name + " as drawn."};
        TAtribut& key = build.Key(entity, name + "_id", types.integer);
        key.NOTNULL = true;
        const TAtribut* first = nullptr;
        for (int a = 1; a <= 20; ++a) {
            const int type = a % 3 == 0 ? types.integer : (a % 3 == 1 ? types.string : types.number);
            TAtribut& column = build.Attribute(entity, name + "_c" + std::to_string(a), type);
            column.NOTNULL = a % 4 == 0;
            first = first != nullptr ? first : &column;
        }
        build.Index(entity, "ix_" + name, {first});
        entities.push_back(&entity);
    }
    model.CreateMainSubmodel();
    int relations = 0;
    for (int e = 1; e < entityCount; ++e) {
        const int parents = std::min(e, 1 + static_cast<int>(random() % 3));
        std::vector<int> chosen;
        bool identified = false;
        while (static_cast<int>(chosen.size()) < parents) {
            const int parent = static_cast<int>(random() % static_cast<uint32_t>(e));
            if (std::find(chosen.begin(), chosen.end(), parent) != chosen.end()) {
                continue;
            }
            chosen.push_back(parent);
            const bool identifying = !identified && relations % 4 == 0;
            identified = identified || identifying;
            ++relations;
            const auto start = std::chrono::steady_clock::now();
            AddRelation(model, entities[static_cast<size_t>(parent)]->ID, entities[static_cast<size_t>(e)]->ID,
                        identifying ? TRelace::kIdentifying : TRelace::kNonIdentifying);
            if (relationSeconds != nullptr) {
                relationSeconds->push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
        }
    }
    model.UpdateSubmodelItems();
}

}  // namespace zentaro::bench
