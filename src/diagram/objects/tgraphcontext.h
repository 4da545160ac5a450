#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "diagram/canvas/Color.h"
#include "diagram/canvas/Geometry.h"
#include "diagram/canvas/ICanvas.h"
#include "diagram/canvas/ITextMetrics.h"
#include "diagram/canvas/RepaintSink.h"
#include "diagram/context/DrawingSettings.h"
#include "diagram/context/ShiftState.h"
#include "diagram/context/TUpdateList.h"
#include "diagram/context/ToolCode.h"
#include "diagram/objects/FeedbackObjects.h"
#include "diagram/objects/PaintIndex.h"
#include "diagram/objects/TGraph_Base.h"
#include "diagram/objects/tlistbase.h"
#include "diagram/objects/tlistselected.h"
#include "model/common/Font.h"
#include "model/common/OpenTable.h"

namespace zentaro {

// The drawing core of one diagram. It owns the drawable objects (shapes in one list, connectors
// and title blocks in another, each in drawing order), draws them on a canvas, converts between
// device pixels and diagram units, keeps the page raster and the snap grid, collects the areas to
// repaint, finds the object under a point and runs the mouse state machine. Everything specific
// to entities or relationships comes through the objects' virtual operations and the abstract
// hooks that the diagram controller implements.
//
// Drawing happens only inside a draw pass (DrawAll, RenderTo), which the window runs from its
// paint handler; elsewhere a request to draw becomes a repaint request to the RepaintSink.
class tgraphcontext {
public:
    // DragState values.
    static constexpr uint8_t kNoDrag = 0;
    static constexpr uint8_t kShadowDrag = 1;
    static constexpr uint8_t kRubberLineDrag = 2;
    static constexpr uint8_t kBreakPointDrag = 3;
    static constexpr uint8_t kAttributeDrag = 4;
    // The drawing area is this many pages across and down.
    static constexpr int32_t kPagesAcross = 20;

    // The object under the pointer (or nullptr), the point in pixels and in diagram units.
    using HoverCallback = std::function<void(TGraph_Base* object, Point pixels, Point units)>;

    tgraphcontext(ICanvas& canvas, ITextMetrics& metrics, const DrawingSettings& settings);
    // Frees the objects left; a controller whose objects call its hooks while they are freed
    // must ClearAll in its own destructor.
    virtual ~tgraphcontext();
    tgraphcontext(const tgraphcontext&) = delete;
    tgraphcontext& operator=(const tgraphcontext&) = delete;

    // Contents.
    void AddShape(TGraph_Base* object);
    void AddConnector(TGraph_Base* object);
    // A shape moves to the end of its list: drawn last, found first. Connectors keep their place.
    void BringToFront(TGraph_Base* object);
    // Empties the selection and frees every object.
    void ClearAll();
    // Takes the object out of its list and frees it; the selection and the context forget it.
    void FreeObject(TGraph_Base* object);
    // The first shape of the kind whose LookupId is id, nullptr when none.
    TGraph_Base* FindShapeById(int kind, int32_t id) const;
    tlistbase& Shapes() { return shapes_; }
    tlistbase& Connectors() { return connectors_; }
    const tlistbase& Shapes() const { return shapes_; }
    const tlistbase& Connectors() const { return connectors_; }
    tlistselected& Selection() { return selection_; }
    const tlistselected& Selection() const { return selection_; }
    Tgraph_shadow& Shadow() { return shadow_; }
    tgraph_line& RubberLine() { return rubberLine_; }
    TGraph_DoubleLine& DoubleLine() { return doubleLine_; }
    TUpdateList& UpdateList() { return updateList_; }

    TGraph_Base* Current() const { return current_; }
    void SetCurrent(TGraph_Base* object) { current_ = object; }
    TGraph_Base* ObjectUnderPointer() const { return underPointer_; }
    TGraph_Base* ConnectSource() const { return connectSource_; }
    void SetConnectSource(TGraph_Base* object) { connectSource_ = object; }
    TGraph_Base* AttributeDragSource() const { return attributeDragSource_; }

    // Canvas, metrics, font, window.
    ICanvas& Canvas() const { return *canvas_; }
    ITextMetrics& Metrics() const { return metrics_; }
    const DrawingSettings& Settings() const { return settings_; }
    const Font& GetFont() const { return font_; }
    // The context's font and the canvas's font.
    void SetFont(const Font& font);
    void SetRepaintSink(RepaintSink* sink) { sink_ = sink; }
    RepaintSink* GetRepaintSink() const { return sink_; }
    void SetHoverCallback(HoverCallback callback) { hover_ = std::move(callback); }

    // Zoom and conversion. The zoom is viewport extent / window extent.
    void SetViewportExtent(int32_t value);
    int32_t ViewportExtentX() const { return viewportExtX_; }
    int32_t ViewportExtentY() const { return viewportExtY_; }
    int32_t WindowExtentX() const { return windowExtX_; }
    int32_t WindowExtentY() const { return windowExtY_; }
    void SetWindowExtent(int32_t x, int32_t y);
    void SetViewportExtent(int32_t x, int32_t y);
    MapMode GetMapMode() const { return mapMode_; }
    void SetMapMode(MapMode mode) { mapMode_ = mode; }
    void ApplyMapMode();
    int32_t DeviceToLogicalX(int32_t pixels) const;
    int32_t DeviceToLogicalY(int32_t pixels) const;
    Point DeviceToLogical(Point pixels) const;
    int32_t LogicalToDeviceX(int32_t units) const;
    int32_t LogicalToDeviceY(int32_t units) const;
    Point LogicalToDevice(Point units) const;

    // Drawing primitives in diagram units, translated to the page being drawn.
    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void Polyline(const std::vector<Point>& points);
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight);
    void FillRect(const Rect& rect);
    void TextOut(int32_t x, int32_t y, std::string_view text);
    void TextRect(const Rect& clip, int32_t x, int32_t y, std::string_view text);
    // The text broken into lines for the rectangle's width (WrapText), each line centred, from the
    // top down, clipped to the rectangle.
    void TextWrapped(const Rect& rect, std::string_view text);
    // One black pixel, not translated.
    void PutPixel(int32_t x, int32_t y);
    // Extents of a text in the canvas's current font, in diagram units.
    int32_t TextWidth(std::string_view text) const;
    int32_t TextHeight(std::string_view text) const;
    // TextWidth when the metrics know it without measuring.
    std::optional<int32_t> KnownTextWidth(std::string_view text) const;
    // The extent of TextWrapped's lines at that width.
    TextExtent MeasureWrapped(std::string_view text, int32_t width) const;
    // A point or rectangle of the diagram as drawn on the current page.
    Point TranslatePoint(int32_t x, int32_t y) const;

    // Passes.
    void LayoutAll();
    // Page labels ("[c,r]") are drawn while "pagevisible" is on and withPageLabels asks for them.
    void DrawAll(bool withGrid, bool withPageLabels = true);
    // Both passes on another canvas; the caller sets page, map mode, extents and printing first.
    // Printed pages carry the page labels; exported pictures do not.
    void RenderTo(ICanvas& canvas, bool withGrid, bool withPageLabels = true);
    // Has the whole visible diagram painted again (a draw pass requested outside painting).
    void InvalidateView();
    bool IsPainting() const { return painting_; }

    // Queries.
    TGraph_Base* HitTest(int32_t x, int32_t y) const;
    // Whether the object draws as selected: never while printing or while the selection is hidden.
    bool IsSelected(const TGraph_Base* object) const;
    int SelectedCount() const { return selection_.Count(); }
    bool IsMultiSelection() const { return selection_.IsMulti(); }
    Rect GetDiagramBounds() const;
    // Row in the high byte, column in the low byte, both from 1 and kept to 8 bits.
    int32_t PageOfPoint(Point point) const;

    // Page and grid.
    void ReadPageAndGrid();
    void SnapToGrid(int32_t& x, int32_t& y) const;
    void SnapSelection() { selection_.SnapAll(); }
    void RecalcSelection() { selection_.RecalcAll(); }
    void AlignLeft() { selection_.AlignLeft(); }
    void AlignRight() { selection_.AlignRight(); }
    void AlignTop() { selection_.AlignTop(); }
    void AlignBottom() { selection_.AlignBottom(); }
    int32_t PageWidth() const { return pageWidth_; }
    int32_t PageHeight() const { return pageHeight_; }
    int32_t PageColumn() const { return pageColumn_; }
    int32_t PageRow() const { return pageRow_; }
    void SetPage(int32_t column, int32_t row);
    int32_t ExtentX() const { return extentX_; }
    int32_t ExtentY() const { return extentY_; }
    void SetExtent(int32_t x, int32_t y);
    int32_t GridSizeX() const { return gridSizeX_; }
    int32_t GridSizeY() const { return gridSizeY_; }
    void SetGridSize(int32_t x, int32_t y);
    int32_t GridStepX() const { return gridStepX_; }
    int32_t GridStepY() const { return gridStepY_; }
    bool SnapOn() const { return snapOn_; }
    void SetSnapOn(bool on) { snapOn_ = on; }
    bool ShowGrid() const { return showGrid_; }
    void SetShowGrid(bool on) { showGrid_ = on; }
    int32_t SnapDivisorX() const { return snapDivisorX_; }
    int32_t SnapDivisorY() const { return snapDivisorY_; }
    void SetSnapDivisor(int32_t x, int32_t y);
    // The part of the drawing panel in view, in pixels; the window sets it before each paint.
    const Rect& VisibleRect() const { return visibleRect_; }
    void SetVisibleRect(const Rect& pixels) { visibleRect_ = pixels; }
    // The part of the panel a paint renders, in pixels; objects whose painted areas miss it are not
    // drawn. An empty rectangle (after the paint, and for printing and export) draws everything.
    // Filled: every pixel of it is painted, not only a region it bounds.
    void SetDrawArea(const Rect& pixels, bool filled = false) {
        drawArea_ = pixels;
        drawAreaFilled_ = filled;
    }
    // Inside a draw pass that paints every pixel in view: what changes while it draws (routes
    // brought up to date) is painted by it, so no repaint is asked for.
    bool PaintsWholeView() const;
    // A draw pass over an area finds the objects to draw through the areas they paint, kept while
    // nothing changes: no object added, removed, moved, laid out or repainted, no change of zoom,
    // font or model. A change made where the context cannot see it must be told here.
    void ForgetPaintIndex() { ++paintEpoch_; }
    // The index of the visible objects' painted areas by their place in the drawing order
    // (connectors first, then shapes), built again when something changed.
    const PaintIndex& CurrentPaintIndex();

    // State flags.
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    bool ShadowOn() const { return shadowOn_; }
    bool Printing() const { return printing_; }
    void SetPrinting(bool on) { printing_ = on; }
    // A page drawn as it will print (the print preview) shows no selection marks.
    bool SelectionHidden() const { return selectionHidden_; }
    void SetSelectionHidden(bool on) { selectionHidden_ = on; }
    // Whether a print run keeps the colours: "printcolor", or the print preview's own choice while
    // it draws a page (the setting changes only when something is printed).
    void SetPrintColourChoice(std::optional<bool> colour) { printColourChoice_ = colour; }
    std::optional<bool> PrintColourChoice() const { return printColourChoice_; }
    // A print run without colours: white fills, black lines and text.
    bool PrintsWithoutColour() const { return printing_ && !printColourChoice_.value_or(settings_.PrintColor()); }
    bool Dirty() const { return dirty_; }
    void SetDirty(bool on) {
        dirty_ = on;
        paintEpoch_ += on ? 1 : 0;
    }
    bool Modified() const { return modified_; }
    ToolCode ToolMode() const { return toolMode_; }
    void SetToolMode(ToolCode tool) { toolMode_ = tool; }
    uint8_t DragState() const { return dragState_; }
    void SetDragState(uint8_t state) { dragState_ = state; }
    bool ButtonDown() const { return buttonDown_; }
    void SetButtonDown(bool down) { buttonDown_ = down; }
    Point LastPoint() const { return lastPoint_; }

    // Invalidation: device areas to the window at once, or diagram areas to the pending list.
    void InvalidateLogicalRect(const Rect& rect);
    void InvalidatePolygon(const Polygon5& points);
    void InvalidateSegment(Point a, Point b);

    void NotifyHover(TGraph_Base* object, Point pixels, Point units);

    // Hooks and mouse handling, in the order of the drawing rules. MouseMove and MouseDown take
    // diagram units, MouseUp pixels.
    virtual void SetModified(bool modified) = 0;
    virtual void Connect(TGraph_Base* source, TGraph_Base* target) = 0;
    virtual void SetShadow(bool on) { shadowOn_ = on; }
    virtual void MoveSelection(int32_t dx, int32_t dy);
    // May set DragState 4 to start the drag; leaving it 0 refuses.
    virtual void StartAttributeDrag(TGraph_Base* entity, int32_t x, int32_t y) = 0;
    virtual void AssignConnectorSides() = 0;
    virtual void StartLineEndDrag(TGraph_Base* object, int32_t x, int32_t y) = 0;
    virtual void StartBreakPointDrag(TGraph_Base* connector, int index, int32_t x, int32_t y) = 0;
    virtual void EndBreakPointDrag() = 0;
    // The release point in pixels; move is false when Shift was held (copy).
    virtual void DropAttribute(int32_t x, int32_t y, bool move) = 0;
    virtual void MouseMove(ShiftState shift, int32_t x, int32_t y);
    virtual void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y);
    virtual void MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y);
    // The modifiers of the double click (Ctrl enters a process).
    virtual void DblClick(ShiftState shift);

    // The shadow drags the mouse state machine starts and ends.
    void StartMoveDrag(TGraph_Base* object, int32_t x, int32_t y);
    void StartResizeDrag();
    void StartLabelDrag(TGraph_Base* object, int32_t x, int32_t y);
    void ApplyShadowDrag();
    void EndShadowDrag();

protected:
    // Grows with every change of what the objects show (a model's change count); 0 when unknown.
    virtual uint64_t ContentRevision() const { return 0; }
    // Keeps the flag; the controller's SetModified calls it and tells the model.
    void StoreModified(bool modified) { modified_ = modified; }

    void DrawPageGrid();
    // Labels that cannot reach the area (diagram units) are left out.
    void DrawPageLabels(const std::optional<Rect>& area);

private:
    void DrawOverlays();
    // The draw area in diagram units; none while printing or when everything is drawn.
    std::optional<Rect> LogicalDrawArea() const;
    // What the paint index was built on.
    struct PaintStamp {
        uint64_t shapes = 0;
        uint64_t connectors = 0;
        uint64_t epoch = 0;
        uint64_t content = 0;
        std::array<int32_t, 6> mapping{};
        MapMode mode = MapMode::Anisotropic;
        Font face;
        bool operator==(const PaintStamp&) const = default;
    };
    PaintStamp CurrentPaintStamp() const;
    bool IsPaintIndexCurrent() const;
    static bool Misses(const Rect& area, const Rect& bounds);
    // The object's painted areas (brought up to date, in scratch) all miss the area.
    static bool Misses(const Rect& area, TGraph_Base& object, std::vector<Rect>& scratch);

    ICanvas* canvas_;
    ITextMetrics& metrics_;
    const DrawingSettings& settings_;
    RepaintSink* sink_ = nullptr;
    Font font_;
    tlistbase shapes_;
    tlistbase connectors_;
    // FindShapeById's index by kind and ID, built again on the first look-up after the shapes changed.
    struct ShapeKeys {
        static uint64_t Empty() { return ~uint64_t{0}; }  // no kind is -1 in a list
        static bool IsEmpty(uint64_t key) { return key == Empty(); }
        static uint64_t Hash(uint64_t key) { return key; }
    };
    mutable OpenTable<uint64_t, TGraph_Base*, ShapeKeys> shapesById_;
    mutable std::optional<uint64_t> shapesByIdRevision_;
    tlistselected selection_;
    Tgraph_shadow shadow_;
    tgraph_line rubberLine_;
    TGraph_DoubleLine doubleLine_;
    TUpdateList updateList_;
    HoverCallback hover_;

    MapMode mapMode_ = MapMode::Anisotropic;
    int32_t windowExtX_ = 100;
    int32_t windowExtY_ = 100;
    int32_t viewportExtX_ = 100;
    int32_t viewportExtY_ = 100;
    int32_t pageWidth_ = DrawingSettings::kDefaultPaperWidth;
    int32_t pageHeight_ = DrawingSettings::kDefaultPaperHeight;
    int32_t pageColumn_ = 1;
    int32_t pageRow_ = 1;
    int32_t extentX_ = 0;
    int32_t extentY_ = 0;
    int32_t gridSizeX_ = 0;
    int32_t gridSizeY_ = 0;
    int32_t gridStepX_ = 0;
    int32_t gridStepY_ = 0;
    bool snapOn_ = false;
    bool showGrid_ = true;
    int32_t snapDivisorX_ = 1;
    int32_t snapDivisorY_ = 1;
    Rect visibleRect_;
    Rect drawArea_;
    bool drawAreaFilled_ = false;
    PaintIndex paintIndex_;
    std::optional<PaintStamp> paintIndexStamp_;
    // After a draw pass without the index: nothing changed since when it is still the stamp.
    std::optional<PaintStamp> unchangedSincePaint_;
    uint64_t paintEpoch_ = 0;
    Color backgroundColor_ = colors::kWhite;
    bool shadowOn_ = false;
    bool printing_ = false;
    bool selectionHidden_ = false;
    std::optional<bool> printColourChoice_;
    bool dirty_ = true;
    bool modified_ = false;
    bool painting_ = false;
    ToolCode toolMode_ = ToolCode::Pointer;
    uint8_t dragState_ = kNoDrag;
    bool buttonDown_ = false;
    TGraph_Base* current_ = nullptr;
    TGraph_Base* underPointer_ = nullptr;
    TGraph_Base* connectSource_ = nullptr;
    TGraph_Base* attributeDragSource_ = nullptr;
    Point lastPoint_;
};

}  // namespace zentaro
