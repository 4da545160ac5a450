/*
 * Lays out linked boxes as trees drawn from the root downwards. Boxes are added first, then links
 * by box name, then Execute does the work. It has boxes and links split into trees, and for each
 * tree picks a central root, reorders the branches to suit the cross links and computes positions
 * relative to that root. The trees are then packed in rows and the whole drawing is fitted into
 * the area. Inside a tree, vertices are local numbers that tree.vertices maps to the shared box
 * list, which receives the final positions.
 */
#include "diagram/layout/TAutolayoutTreeVersion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <stdexcept>

#include "diagram/layout/TreeForest.h"

namespace zentaro {

using treelayout::Link;
using treelayout::Tree;

namespace {

// A tree hung from its root: parents, depths and the vertices from the root downwards.
struct Hanging {
    std::vector<int32_t> parent;      // -1 for the root
    std::vector<int32_t> parentEdge;  // -1 for the root
    std::vector<int32_t> depth;       // 0 for the root
    // A parent stands before its children here, so a forward pass can hand values down and a
    // backward pass can gather them from below.
    std::vector<int32_t> order;       // breadth first from the root
};

int32_t OtherEnd(const Tree& tree, int32_t edge, int32_t v) {
    const Link& ends = tree.edges[edge];
    return ends.first == v ? ends.second : ends.first;
}

Hanging Hang(const Tree& tree, int32_t root) {
    const size_t n = tree.vertices.size();
    Hanging h{std::vector<int32_t>(n, -1), std::vector<int32_t>(n, -1), std::vector<int32_t>(n, 0), {root}};
    // order is also the queue of the search and grows while the loop walks it, so v is copied: a
    // reference could dangle after push_back. Only the edge to the parent is skipped, so the loop
    // ends because a tree has no cycles, and order holds every vertex only if the tree is
    // connected.
    for (size_t i = 0; i < h.order.size(); ++i) {
        const int32_t v = h.order[i];
        for (const int32_t edge : tree.incident[v]) {
            if (edge == h.parentEdge[v]) {
                continue;
            }
            const int32_t child = OtherEnd(tree, edge, v);
            h.parent[child] = v;
            h.parentEdge[child] = edge;
            h.depth[child] = h.depth[v] + 1;
            h.order.push_back(child);
        }
    }
    return h;
}

// The most central vertex: the one whose two highest branches differ least, where a branch's
// height is how far its nearest vertex reaches into it. Vertices with fewer than two edges come
// last; among equals the first in the tree's order.
int32_t ChooseRoot(const Tree& tree) {
    // Vertex 0 is just a temporary root for measuring the branches, so the tree must have at least
    // one vertex.
    const Hanging h = Hang(tree, 0);
    const size_t n = tree.vertices.size();
    // down[v]: the height of the branch below v seen from v's parent; up[v]: of the rest of the
    // tree seen from v, across the edge to v's parent.
    std::vector<int32_t> down(n, 0);
    // Walking backwards makes down[v] final before it is passed to the parent. Index 0 is the
    // temporary root, which has no parent to pass it to.
    for (size_t i = n; i-- > 1;) {
        const int32_t v = h.order[i];
        down[h.parent[v]] = std::max(down[h.parent[v]], down[v] + 1);
    }
    std::vector<int32_t> up(n, 0);
    for (const int32_t v : h.order) {
        int32_t best = 0;
        int32_t second = 0;
        const auto offer = [&](int32_t height) {
            if (height > best) {
                second = best;
                best = height;
            } else if (height > second) {
                second = height;
            }
        };
        if (h.parent[v] >= 0) {
            offer(up[v] + 1);
        }
        for (const int32_t edge : tree.incident[v]) {
            const int32_t child = OtherEnd(tree, edge, v);
            if (edge != h.parentEdge[v]) {
                offer(down[child] + 1);
            }
        }
        // A child sees the highest branch of v other than its own: with reaches 4 and 2, the child
        // behind the 4 gets up = 2 and the other gets 4. If two branches tie for the highest,
        // second equals best, so comparing heights is enough. This needs best and second complete,
        // hence the separate loop.
        for (const int32_t edge : tree.incident[v]) {
            const int32_t child = OtherEnd(tree, edge, v);
            if (edge != h.parentEdge[v]) {
                up[child] = down[child] + 1 == best ? second : best;
            }
        }
    }
    int32_t root = 0;
    int64_t rootScore = INT64_MAX;
    for (size_t v = 0; v < n; ++v) {
        // INT_MAX ranks the ends of the tree last but is still below the starting rootScore, so a
        // tree of one or two vertices gets root 0. In a chain of four, both inner vertices score 1
        // - 0 = 1 and the earlier one wins.
        int64_t score = INT_MAX;
        if (tree.incident[v].size() >= 2) {
            int32_t best = -1;
            int32_t second = -1;
            for (const int32_t edge : tree.incident[v]) {
                const int32_t q = OtherEnd(tree, edge, static_cast<int32_t>(v));
                const int32_t height = edge == h.parentEdge[v] ? up[v] : down[q];
                if (height > best) {
                    second = best;
                    best = height;
                } else if (height > second) {
                    second = height;
                }
            }
            score = best - second;
        }
        if (score < rootScore) {
            rootScore = score;
            root = static_cast<int32_t>(v);
        }
    }
    return root;
}

// The edge must be in the list, since erasing at end() is undefined. The other edges keep their
// order.
void MoveToEnd(std::vector<int32_t>& list, int32_t edge) {
    list.erase(std::find(list.begin(), list.end(), edge));
    list.push_back(edge);
}

void MoveToFront(std::vector<int32_t>& list, int32_t edge) {
    list.erase(std::find(list.begin(), list.end(), edge));
    list.insert(list.begin(), edge);
}

// Each cross link, the longest first, makes the two branches it joins the last two children of
// their meeting vertex, side by side, so that the link runs along their touching sides.
void OrderBranchesForCrossLinks(Tree& tree, const Hanging& h) {
    // A copy is sorted, so the tree's own list keeps its order. Only the incident lists are
    // rearranged below, which leaves the parents and depths in h valid throughout.
    std::vector<Link> links = tree.crossLinks;
    // A link's length is the difference in depth of its ends, not the number of edges between
    // them.
    const auto span = [&](const Link& l) { return std::abs(h.depth[l.first] - h.depth[l.second]); };
    std::stable_sort(links.begin(), links.end(), [&](const Link& x, const Link& y) { return span(x) > span(y); });
    const auto upper = [&](int32_t edge) {
        const Link& ends = tree.edges[edge];
        return h.depth[ends.first] < h.depth[ends.second] ? ends.first : ends.second;
    };
    for (const auto& [first, second] : links) {
        // The edges from each end up to the meeting vertex, the one at that vertex last.
        std::vector<int32_t> a;
        std::vector<int32_t> b;
        int32_t x = first;
        int32_t y = second;
        // The deeper end climbs one edge at a time, and at equal depth x goes first, so neither
        // end can pass the vertex where the two paths meet.
        while (x != y) {
            if (h.depth[x] >= h.depth[y]) {
                a.push_back(h.parentEdge[x]);
                x = h.parent[x];
            } else {
                b.push_back(h.parentEdge[y]);
                y = h.parent[y];
            }
        }
        // An empty path means that one end lies above the other in the same branch, so there are
        // no two branches to bring together.
        if (a.empty() || b.empty()) {
            continue;
        }
        std::vector<int32_t>& top = tree.incident[x];
        const auto at = [&](int32_t edge) { return std::find(top.begin(), top.end(), edge) - top.begin(); };
        // After this, a is the path whose branch comes earlier among the meeting vertex's edges.
        if (at(b.back()) < at(a.back())) {
            std::swap(a, b);
        }
        // The whole path b goes last at each of its levels, which puts it on the right side of its
        // branch.
        for (const int32_t edge : b) {
            MoveToEnd(tree.incident[upper(edge)], edge);
        }
        // Moved after b, so a ends up to its right: for children p, q, r and a link between p and
        // r, the order becomes q, r, p. Below the meeting vertex, path a then goes to the front of
        // each list, the left side that faces b.
        MoveToEnd(top, a.back());
        for (size_t i = 0; i + 1 < a.size(); ++i) {
            MoveToFront(tree.incident[upper(a[i])], a[i]);
        }
    }
}

// Positions relative to the root at (0, 0): each parent's children in a row below it, centred
// under it by the widths of their subtrees.
std::vector<Point> PlaceTree(const Tree& tree, const Hanging& h, const std::vector<AutolayoutObject>& boxes,
                             int32_t spacing) {
    const size_t n = tree.vertices.size();
    const auto box = [&](int32_t v) -> const AutolayoutObject& { return boxes[tree.vertices[v]]; };
    const auto children = [&](int32_t v, auto&& each) {
        for (const int32_t edge : tree.incident[v]) {
            if (edge != h.parentEdge[v]) {
                each(OtherEnd(tree, edge, v));
            }
        }
    };
    std::vector<int64_t> width(n, 0);
    // Backwards through order, so the children's widths are known before their parent sums them
    // up. A vertex with one edge reserves three times its box, which leaves a box width free on
    // either side. Another one takes its children's sum, but at least its own box with a gap on
    // both sides.
    for (size_t i = n; i-- > 0;) {
        const int32_t v = h.order[i];
        if (tree.incident[v].size() == 1) {
            width[v] = 3 * int64_t{box(v).width};
        } else {
            int64_t sum = 0;
            children(v, [&](int32_t c) { sum += width[c]; });
            width[v] = std::max(sum, box(v).width + int64_t{2} * TAutolayoutTreeVersion::kGap);
        }
    }
    std::vector<Point> at(n);
    // Forwards through order, so at[v] is final before its children are placed from it.
    for (const int32_t v : h.order) {
        int64_t all = 0;
        children(v, [&](int32_t c) { all += width[c]; });
        int64_t s = 0;
        children(v, [&](int32_t c) {
            // The row of children, all wide in total, is centred under the middle of v, and each
            // box is centred in its own share. With v at x 0 and 100 wide and two end children 100
            // wide, the shares are 300 each and all is 600: the children land at x -150 and 150,
            // with centres 150 left and right of v's centre at 50.
            at[c].x = static_cast<int32_t>(at[v].x + box(v).width / 2 + s + width[c] / 2 - all / 2 - box(c).width / 2);
            at[c].y = at[v].y + box(v).height + 2 * spacing;
            s += width[c];
        });
    }
    return at;
}

// The positions are relative to the tree's root, so the extent can start at negative coordinates.
// PackTrees subtracts its left and top.
struct Placed {
    std::vector<Point> at;  // by local vertex
    Rect extent;
};

Rect Extent(const Tree& tree, const std::vector<Point>& at, const std::vector<AutolayoutObject>& boxes) {
    // The limits start inverted, so the first box sets all four. Both edges of a box are offered
    // to each limit, so the result does not depend on the sign of its size.
    Rect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (size_t v = 0; v < at.size(); ++v) {
        const AutolayoutObject& box = boxes[tree.vertices[v]];
        r.left = std::min({r.left, at[v].x, at[v].x + box.width});
        r.top = std::min({r.top, at[v].y, at[v].y + box.height});
        r.right = std::max({r.right, at[v].x, at[v].x + box.width});
        r.bottom = std::max({r.bottom, at[v].y, at[v].y + box.height});
    }
    return r;
}

// The trees, the largest first, in rows of about the square root of their total area.
void PackTrees(const std::vector<Tree>& trees, const std::vector<Placed>& placed,
               std::vector<AutolayoutObject>& boxes) {
    std::vector<size_t> order(trees.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto area = [&](size_t i) { return int64_t{placed[i].extent.Width()} * placed[i].extent.Height(); };
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return area(x) > area(y); });
    double total = 0;
    for (size_t i = 0; i < trees.size(); ++i) {
        total += static_cast<double>(area(i));
    }
    // The side of a square with the total area of the extents, gaps not counted.
    const int64_t limit = std::llround(std::sqrt(total));
    int64_t x = 0;
    int64_t y = 0;
    int64_t rowWidth = 0;
    int64_t rowHeight = 0;
    for (const size_t i : order) {
        const Rect& extent = placed[i].extent;
        rowHeight = std::max<int64_t>(rowHeight, extent.Height());
        for (size_t v = 0; v < trees[i].vertices.size(); ++v) {
            AutolayoutObject& box = boxes[trees[i].vertices[v]];
            box.x = static_cast<int32_t>(placed[i].at[v].x - extent.left + x);
            box.y = static_cast<int32_t>(placed[i].at[v].y - extent.top + y);
        }
        x += extent.Width() + TAutolayoutTreeVersion::kGap;
        rowWidth += extent.Width();
        // The row closes only after a tree has taken it past the limit, so rows may be wider than
        // it. Four trees of 100 by 100 give the limit 200: the third brings the row to 300 and
        // closes it, and the fourth starts the next row.
        if (rowWidth > limit) {
            rowWidth = 0;
            y += rowHeight + TAutolayoutTreeVersion::kGap;
            rowHeight = 0;
            x = 0;
        }
    }
}

// Moved into the area when it fits; otherwise scaled about the area's top-left corner, sizes kept.
void FitToArea(std::vector<AutolayoutObject>& boxes, const Rect& area) {
    if (boxes.empty()) {
        return;
    }
    Rect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const AutolayoutObject& box : boxes) {
        r.left = std::min({r.left, box.x, box.x + box.width});
        r.top = std::min({r.top, box.y, box.y + box.height});
        r.right = std::max({r.right, box.x, box.x + box.width});
        r.bottom = std::max({r.bottom, box.y, box.y + box.height});
    }
    // Widened to 64 bits before subtracting, so far apart edges cannot overflow.
    const int64_t width = int64_t{r.right} - r.left;
    const int64_t height = int64_t{r.bottom} - r.top;
    const int64_t roomX = int64_t{area.right} - area.left;
    const int64_t roomY = int64_t{area.bottom} - area.top;
    const int32_t dx = area.left - r.left;
    const int32_t dy = area.top - r.top;
    // A drawing exactly as large as the area is not taken as fitting and goes on to the scaling. A
    // fitting one that starts neither left of nor above the area keeps its place.
    if (width < roomX && height < roomY) {
        if (r.left < area.left || r.top < area.top) {
            for (AutolayoutObject& box : boxes) {
                box.x += dx;
                box.y += dy;
            }
        }
        return;
    }
    // A direction without room gives 0 instead of a division by zero, and the other direction then
    // sets f.
    const double fx = roomX == 0 ? 0.0 : static_cast<double>(width) / static_cast<double>(roomX);
    const double fy = roomY == 0 ? 0.0 : static_cast<double>(height) / static_cast<double>(roomY);
    // One factor for both directions keeps the proportions of the distances: 1000 wide in a room
    // of 500 gives f = 2 if the height needs no more, and a box 300 from the left edge moves to
    // 150. As the boxes keep their sizes, they come closer together.
    const double f = std::max(fx, fy);
    for (AutolayoutObject& box : boxes) {
        if (f <= 0.0) {
            box.x = 0;
            box.y = 0;
            continue;
        }
        box.x = area.left + static_cast<int32_t>(std::lround((box.x + dx - area.left) / f));
        box.y = area.top + static_cast<int32_t>(std::lround((box.y + dy - area.top) / f));
    }
}

}  // namespace

void TAutolayoutTreeVersion::AddObject(const std::string& name, int32_t width, int32_t height) {
    // The new index is the size of boxes_ before the push, and a name already taken throws before
    // boxes_ grows, so names and boxes stay in step.
    if (!index_.emplace(name, static_cast<int32_t>(boxes_.size())).second) {
        throw std::invalid_argument("The layout has a box named " + name + " already.");
    }
    boxes_.push_back({name, 0, 0, width, height});
}

int32_t TAutolayoutTreeVersion::IndexOf(const std::string& name) const {
    const auto found = index_.find(name);
    if (found == index_.end()) {
        throw std::invalid_argument("The layout has no box named " + name + ".");
    }
    return found->second;
}

void TAutolayoutTreeVersion::AddLink(const std::string& first, const std::string& second) {
    // Both names are looked up before the link is stored, so an unknown one throws and leaves
    // links_ as it was. Both boxes must have been added by then.
    links_.emplace_back(IndexOf(first), IndexOf(second));
}

bool TAutolayoutTreeVersion::Execute() {
    std::vector<Tree> trees = treelayout::SplitIntoTrees(static_cast<int32_t>(boxes_.size()), links_);
    std::vector<Placed> placed;
    placed.reserve(trees.size());
    for (Tree& tree : trees) {
        // The root must be settled first, because the ordering and placing below both read the
        // parents and depths of this hanging.
        const Hanging h = Hang(tree, ChooseRoot(tree));
        OrderBranchesForCrossLinks(tree, h);
        std::vector<Point> at = PlaceTree(tree, h, boxes_, spacing_);
        // Measured before at is moved into placed, which keeps one entry per tree in the order of
        // trees.
        const Rect extent = Extent(tree, at, boxes_);
        placed.push_back({std::move(at), extent});
    }
    PackTrees(trees, placed, boxes_);
    FitToArea(boxes_, area_);
    return true;
}

}  // namespace zentaro
