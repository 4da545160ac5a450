#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zentaro {

// What a node of the overview tree stands for. A node names its object by ID, never by address:
// objects deleted behind the tree's back leave a node that finds nothing.
enum class OverviewNodeKind : uint8_t {
    ErdRoot,
    DfdRoot,
    MainModel,    // the submodel with ID 0
    NoMainModel,  // in place of the main model when the model has none
    Submodel,     // any other submodel
    Entity,       // an entity under the main model
    EntityItem,   // an entity placed in a submodel: id the entity, submodelId the submodel
    MainProcess,  // the top data-flow level
    Process,      // an original process
};

// The pictures of the nodes, by their numbers in the window's image list.
enum class OverviewImage : uint8_t {
    MainModel = 4,
    Submodel = 5,
    MainProcess = 6,
    Process = 7,
    LowestProcess = 8,
    Root = 9,
    Entity = 10,
};

struct OverviewNode {
    OverviewNodeKind kind;
    int32_t id = 0;
    int32_t submodelId = 0;
    std::string text;
    OverviewImage image = OverviewImage::Root;
    OverviewNode* parent = nullptr;
    std::vector<std::unique_ptr<OverviewNode>> children;

    // The same kind and object: what the view keeps its own item for.
    bool SameObject(const OverviewNode& other) const {
        return kind == other.kind && id == other.id && submodelId == other.submodelId;
    }
    bool IsSubmodel() const { return kind == OverviewNodeKind::MainModel || kind == OverviewNodeKind::Submodel; }
};

}  // namespace zentaro
