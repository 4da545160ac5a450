#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The trees of the tree layout: the spanning forest of a graph cut into its trees.
namespace zentaro::treelayout {

using Link = std::pair<int32_t, int32_t>;

// One tree, over local vertex numbers 0 .. n - 1.
struct Tree {
    std::vector<int32_t> vertices;               // the graph's vertex of each local vertex
    std::vector<Link> edges;                     // local ends
    std::vector<std::vector<int32_t>> incident;  // edges of each local vertex, in child order
    std::vector<Link> crossLinks;                // links of the graph that closed a cycle, local ends
};

// The links taken in order of descending degree sum (equal sums keep their order); a link whose
// ends are joined already (a self link, a duplicate) becomes a cross link, once per ordered pair of
// ends. The trees are grown depth first from each vertex not yet taken, in vertex order; a vertex's
// edges are the one it was reached by, then the others in forest order. Each vertex brings along
// the first cross link that touches it.
std::vector<Tree> SplitIntoTrees(int32_t vertexCount, const std::vector<Link>& links);

}  // namespace zentaro::treelayout
