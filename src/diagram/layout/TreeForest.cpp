/*
 * Cuts a graph into a spanning forest and gives each tree its own vertex numbering. BuildForest
 * sorts the links into tree edges and cross links with the help of DisjointSets; SplitIntoTrees
 * then follows the edges and copies each tree out. Vertex numbers index the vectors directly, so
 * both ends of each link must lie in 0 .. vertexCount - 1.
 */
#include "diagram/layout/TreeForest.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace zentaro::treelayout {

namespace {

// Each set is a chain of parents that ends in a root, which is its own parent. Two vertices are
// joined when Find gives the same root for both.
class DisjointSets {
public:
    explicit DisjointSets(int32_t count) : parent_(static_cast<size_t>(count)) {
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    int32_t Find(int32_t v) {
        while (parent_[v] != v) {
            // Shortens the path while walking it: with the chain 3, 2, 1, 0, Find(3) hangs 3 under
            // 1 and goes on from there, so the next search is shorter.
            parent_[v] = parent_[parent_[v]];
            v = parent_[v];
        }
        return v;
    }
    // False when the two were joined already.
    bool Join(int32_t a, int32_t b) {
        a = Find(a);
        b = Find(b);
        if (a == b) {
            return false;
        }
        parent_[b] = a;
        return true;
    }

private:
    std::vector<int32_t> parent_;
};

// Uses the graph's vertex numbers; incident holds indexes into edges.
struct Forest {
    std::vector<Link> edges;
    std::vector<std::vector<int32_t>> incident;
    std::vector<Link> crossLinks;
};

Forest BuildForest(int32_t vertexCount, const std::vector<Link>& links) {
    std::vector<int32_t> degree(static_cast<size_t>(vertexCount), 0);
    for (const auto& [a, b] : links) {
        ++degree[a];
        if (b != a) {
            ++degree[b];
        }
    }
    std::vector<size_t> order(links.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto sum = [&](size_t i) { return degree[links[i].first] + degree[links[i].second]; };
    // Links between busy vertices come first and so tend to become tree edges. For (0,1), (1,2),
    // (2,0), (2,3) the sums are 4, 5, 5, 4, so (1,2) and (2,0) are taken first and (0,1) closes
    // the cycle.
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return sum(x) > sum(y); });

    Forest forest;
    forest.incident.resize(static_cast<size_t>(vertexCount));
    DisjointSets joined(vertexCount);
    std::set<Link> crossed;
    for (const size_t i : order) {
        const auto [a, b] = links[i];
        if (!joined.Join(a, b)) {
            if (crossed.insert(links[i]).second) {
                forest.crossLinks.push_back(links[i]);
            }
            continue;
        }
        const auto id = static_cast<int32_t>(forest.edges.size());
        forest.edges.push_back(links[i]);
        forest.incident[a].push_back(id);
        forest.incident[b].push_back(id);
    }
    return forest;
}

}  // namespace

std::vector<Tree> SplitIntoTrees(int32_t vertexCount, const std::vector<Link>& links) {
    const Forest forest = BuildForest(vertexCount, links);
    std::vector<int32_t> firstCross(static_cast<size_t>(vertexCount), -1);
    // Going backwards lets the lowest index be written last, which leaves each vertex with its
    // first cross link.
    for (size_t i = forest.crossLinks.size(); i-- > 0;) {
        firstCross[forest.crossLinks[i].first] = static_cast<int32_t>(i);
        firstCross[forest.crossLinks[i].second] = static_cast<int32_t>(i);
    }
    // Also serves as the visited mark: -1 means that no tree has taken the vertex yet.
    std::vector<int32_t> local(static_cast<size_t>(vertexCount), -1);
    std::vector<Tree> trees;
    for (int32_t start = 0; start < vertexCount; ++start) {
        if (local[start] >= 0) {
            continue;
        }
        Tree& tree = trees.emplace_back();
        const auto take = [&](int32_t v) {
            local[v] = static_cast<int32_t>(tree.vertices.size());
            tree.vertices.push_back(v);
            tree.incident.emplace_back();
        };
        take(start);
        // Depth first: each entry is a vertex and the next of its forest edges to follow.
        std::vector<std::pair<int32_t, size_t>> stack{{start, 0}};
        while (!stack.empty()) {
            // next refers to the stored cursor, so next++ below advances the stack entry itself.
            // Pushing may move the entries and invalidate both references, so it has to stay the
            // last step of the round.
            auto& [v, next] = stack.back();
            if (next == forest.incident[v].size()) {
                stack.pop_back();
                continue;
            }
            const Link& edge = forest.edges[forest.incident[v][next++]];
            const int32_t other = edge.first == v ? edge.second : edge.first;
            // In a forest the only neighbour already taken is the one this vertex was reached
            // from.
            if (local[other] >= 0) {
                continue;
            }
            const int32_t parent = v;
            take(other);
            const auto id = static_cast<int32_t>(tree.edges.size());
            tree.edges.emplace_back(local[parent], local[other]);
            tree.incident[local[parent]].push_back(id);
            tree.incident[local[other]].push_back(id);
            stack.emplace_back(other, 0);
        }
        for (const int32_t v : tree.vertices) {
            if (firstCross[v] < 0) {
                continue;
            }
            const Link& cross = forest.crossLinks[firstCross[v]];
            // Both ends have local numbers by now: a cross link joins vertices that were already
            // connected, so they lie in the same tree. Both may bring the same link, hence the
            // search before adding.
            const Link copy{local[cross.first], local[cross.second]};
            if (std::find(tree.crossLinks.begin(), tree.crossLinks.end(), copy) == tree.crossLinks.end()) {
                tree.crossLinks.push_back(copy);
            }
        }
    }
    return trees;
}

}  // namespace zentaro::treelayout
