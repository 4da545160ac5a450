#include "diagram/shapes/tgraph_razitko.h"

#include <algorithm>

#include "diagram/objects/tgraphcontext.h"
#include "model/objects/TRazitko.h"
#include "model/objects/TRazitko_item.h"

namespace zentaro {

namespace {

constexpr int32_t kStampCorner = 15;

}  // namespace

tgraph_razitko::tgraph_razitko(tgraphcontext& context, ErdView& view, const TRazitko_item& item,
                               const Tsubmod_item* placement)
    : tgraph_razitko_abs(context),
      view_(view),
      itemId_(item.ID),
      placement_(view.project, Tsubmod_item::kTitleBlock, item.ID, placement) {
    const Point position = placement != nullptr ? placement->POSITION : item.POS;
    X = position.x;
    Y = position.y;
}

TRazitko_item* tgraph_razitko::Item() const {
    return view_.project.Stamps.FindById(itemId_);
}

std::string tgraph_razitko::ProjectText() const {
    return "PROJECT: " + view_.project.TitleBlock.PROJECTNAME;
}

std::string tgraph_razitko::ModelText() const {
    return "MODEL: " + view_.project.TitleBlock.MODELNAME;
}

std::string tgraph_razitko::SubmodelText() const {
    const TSubmodel* submodel = view_.project.GetCurrentSubmodel();
    return "SUBMODEL: " + (submodel != nullptr ? submodel->NAME : std::string());
}

std::string tgraph_razitko::AuthorText() const {
    return "AUTHOR: " + view_.project.TitleBlock.AUTHOR;
}

std::string tgraph_razitko::CompanyText() const {
    return "COMPANY: " + view_.project.TitleBlock.COMPANY;
}

std::string tgraph_razitko::VersionText() const {
    return "VERSION: " + view_.project.TitleBlock.VERSION;
}

std::string tgraph_razitko::CreatedText() const {
    return "CREATED: " + view_.project.GetDateFormatter().ShortDate(view_.project.TitleBlock.CREATED);
}

std::string tgraph_razitko::UpdatedText() const {
    return "UPDATED: " + view_.project.GetDateFormatter().ShortDate(view_.project.TitleBlock.MODIFIED);
}

std::array<std::string, tgraph_razitko::kRows> tgraph_razitko::RowTexts() const {
    return {ProjectText(), ModelText(),   SubmodelText(), AuthorText(),
            CompanyText(), VersionText(), CreatedText(),  UpdatedText()};
}

void tgraph_razitko::Layout() {
    tgraph_razitko_abs::Layout();
    const tgraphcontext& context = Context();
    const auto rows = RowTexts();
    int32_t w = 100;
    for (const std::string& text : rows) {
        w = std::max(w, context.TextWidth(text));
    }
    W = w + 10;
    H = kRows * context.TextHeight(rows[0]) + 27;
}

void tgraph_razitko::Draw() {
    tgraph_razitko_abs::Draw();
    tgraphcontext& context = Context();
    ICanvas& canvas = context.Canvas();
    const auto rows = RowTexts();
    canvas.Pen().color = colors::kBlack;
    canvas.Pen().style = PenStyle::Solid;
    if (context.ShadowOn()) {
        canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
        context.RoundRect(X + 4, Y + 4, X + W + 4, Y + H + 4, kStampCorner, kStampCorner);
    }
    // Always white: the print colour setting does not apply to the title block.
    canvas.Brush() = {colors::kWhite, BrushStyle::Solid};
    context.RoundRect(X, Y, X + W, Y + H, kStampCorner, kStampCorner);
    if (context.IsSelected(this) && !context.Printing()) {
        canvas.Brush() = {colors::kBlack, BrushStyle::Solid};
        canvas.TextFont().color = colors::kWhite;
    } else {
        canvas.TextFont().color = colors::kBlack;
    }
    context.TextOut(X + 5, Y + 2, rows[0]);
    canvas.TextFont().color = colors::kBlack;
    canvas.Brush() = {colors::kWhite, BrushStyle::Solid};

    int32_t a = context.TextHeight(rows[0]);
    context.MoveTo(X, Y + a + 3);
    context.LineTo(X + W, Y + a + 3);
    context.TextOut(X + 5, Y + a + 5, rows[1]);
    a += context.TextHeight(rows[1]) + 6;
    context.MoveTo(X, Y + a);
    context.LineTo(X + W, Y + a);
    for (int i = 2; i < kRows - 1; ++i) {
        context.TextOut(X + 5, Y + a + 2, rows[i]);
        a += context.TextHeight(rows[i]) + 3;
        context.MoveTo(X + 2, Y + a);
        context.LineTo(X + W, Y + a);
    }
    context.TextOut(X + 5, Y + a + 2, rows[kRows - 1]);
}

void tgraph_razitko::MoveTo(int32_t x, int32_t y) {
    tgraph_razitko_abs::MoveTo(x, y);
    if (Tsubmod_item* placement = placement_.Get()) {
        placement->POSITION = {X, Y};
    }
    if (placement_.InMainModel()) {
        if (TRazitko_item* item = Item()) {
            item->POS = {X, Y};
        }
    }
}

std::string tgraph_razitko::GetHint(int32_t x, int32_t y) {
    return JoinLines(view_.project.TitleBlock.DESCRIPTION);
}

}  // namespace zentaro
