#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "diagram/canvas/Geometry.h"

namespace zentaro {

class tgraphcontext;

// Kind codes of drawable objects (GetKind).
namespace graph_kind {
constexpr int kEntity = 0;
constexpr int kTitleBlock = 1;
constexpr int kNote = 2;
constexpr int kRelationship = 3;
constexpr int kProcess = 4;
constexpr int kDataStore = 5;
constexpr int kTerminator = 6;
constexpr int kDataFlow = 7;
constexpr int kFeedback = -1;  // the drag feedback objects, never in a list
}  // namespace graph_kind

inline bool IsConnectorKind(int kind) {
    return kind == graph_kind::kRelationship || kind == graph_kind::kDataFlow;
}

// Every drawable thing of a diagram: a box or line in whole diagram units, owned by one list of
// its context. Subclasses refer to model objects by kind and ID, never by pointers that outlive
// a rebuild of the diagram.
//
// Create objects with NewGraphObject, which registers them in their context's list; that list
// owns them. Free them through tgraphcontext::FreeObject (or ClearAll), so the context and the
// selection never keep a pointer to a freed object.
class TGraph_Base {
public:
    explicit TGraph_Base(tgraphcontext& context) : context_(&context) {}
    virtual ~TGraph_Base() = default;
    TGraph_Base(const TGraph_Base&) = delete;
    TGraph_Base& operator=(const TGraph_Base&) = delete;

    tgraphcontext& Context() const { return *context_; }

    // Paints the object through the context's primitives; the base applies the map mode.
    virtual void Draw();
    // Inside a draw pass: paints the object (pen mode Copy). Elsewhere: has the object's area
    // repainted, which is how a changed selection mark or position becomes visible.
    virtual void Show();
    // Inside a draw pass, after every shape: what the object draws over the shapes (a line's name,
    // which a box must not hide). Nothing by default.
    virtual void DrawOverShapes() {}
    // Inside a draw pass: paints with pen mode MergeNotPen. Elsewhere: as Show.
    virtual void Hide();
    // The top-left corner, clamped to the drawing area (never below 1); marks the context dirty
    // and the diagram modified.
    virtual void MoveTo(int32_t x, int32_t y);
    virtual void MoveBy(int32_t dx, int32_t dy);
    virtual bool ContainsPoint(int32_t x, int32_t y) const;
    virtual bool HitResizeCorner(int32_t x, int32_t y) const { return false; }
    virtual bool HitHotSpot(int32_t x, int32_t y) const { return false; }
    virtual bool HitLabel(int32_t x, int32_t y) const { return false; }
    // Index of the break point near the point, -1 when none.
    virtual int BreakPointAt(int32_t x, int32_t y) const { return -1; }
    // Adds the object to its context's shape list, which takes ownership.
    virtual void Register();
    virtual Point GetCentre() const;
    // Measures the texts and sets the size; the base applies the map mode.
    virtual void Layout();
    virtual std::string GetHint(int32_t x, int32_t y) { return {}; }
    // The rectangle covered, normalised when the size is negative (a rubber band dragged up or
    // left); the object itself is left as it is.
    virtual Rect GetBounds() const;
    // Adds the rectangles beyond which a draw pass paints nothing of the object, after bringing
    // up to date what it draws (a connector's route); false when they are not known, and the
    // object is drawn in every pass.
    virtual bool PaintedAreas(std::vector<Rect>& areas) { return false; }
    // Adds the object's area, with room for the drop shadow, to the context's pending updates.
    virtual void InvalidateBounds();
    virtual void InvalidateOnce();
    virtual void RecalcSize();
    virtual void Assign(const TGraph_Base& source);
    // Puts the name label's top-left corner at the point; only connectors with a label have one.
    virtual void MoveLabel(int32_t x, int32_t y);
    // The name label's rectangle; empty for objects without one.
    virtual Rect GetLabelRect() const { return {}; }
    // A size the user gave: at least 10 by 10; layout keeps it from then on.
    virtual void Resize(int32_t w, int32_t h);
    virtual int GetKind() const = 0;
    // The ID of the model object by which the context finds the shape among those of its kind
    // (FindShapeById); nullopt for shapes not found that way. It never changes.
    virtual std::optional<int32_t> LookupId() const { return std::nullopt; }

    // The bounds lie strictly inside the rectangle.
    bool IsInsideRect(const Rect& rect) const;
    void SetBoundsRect(const Rect& rect);
    // Moves the corner to the grid (MoveTo: clamped, written back, dirty, modified).
    void SnapPosition();
    void BringToFront();

    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible);
    bool IsResized() const { return resized_; }
    void SetResized(bool resized) { resized_ = resized; }
    bool NeedsInvalidateOnce() const { return invalidateOnce_; }
    void SetInvalidateOnce(bool on) { invalidateOnce_ = on; }

    int32_t X = 0;
    int32_t Y = 0;
    int32_t W = 0;
    int32_t H = 0;

protected:
    // Marks the context dirty and the diagram modified: what every move and size change does.
    void Changed();

private:
    tgraphcontext* context_;
    bool visible_ = true;
    bool invalidateOnce_ = true;
    bool resized_ = false;
};

// Creates a drawable object in a context and registers it there; the context's list owns it.
template <class T, class... Args>
T& NewGraphObject(tgraphcontext& context, Args&&... args) {
    auto object = std::make_unique<T>(context, std::forward<Args>(args)...);
    object->Register();
    return *object.release();
}

}  // namespace zentaro
