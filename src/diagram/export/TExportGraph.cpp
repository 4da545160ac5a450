#include "diagram/export/TExportGraph.h"

#include <array>
#include <exception>

#include "diagram/export/ImageExport.h"
#include "model/automation/CallContext.h"
#include "model/common/Paths.h"
#include "model/common/Text.h"

namespace zentaro {

namespace {

constexpr std::array<int, 6> kBitsOfIndex = {1, 4, 8, 16, 24, 32};

template <class Field>
using ExportField = Field TExportGraph::*;

void AddIntProperty(MemberTableBuilder<TExportGraph>& b, std::string_view name, ExportField<int32_t> field) {
    b.AddProperty(
        name, ZNST_INT, [field](TExportGraph& g, CallContext& ctx) { g.*field = ctx.ArgAsInt(1); },
        [field](TExportGraph& g, CallContext& ctx) { ctx.ReturnInt(g.*field); });
}

void AddBoolProperty(MemberTableBuilder<TExportGraph>& b, std::string_view name, ExportField<bool> field) {
    b.AddProperty(
        name, ZNST_BOOL, [field](TExportGraph& g, CallContext& ctx) { g.*field = ctx.ArgAsBool(1); },
        [field](TExportGraph& g, CallContext& ctx) { ctx.ReturnBool(g.*field); });
}

void AddFileNameProperty(MemberTableBuilder<TExportGraph>& b, std::string_view name, ExportField<std::string> field) {
    b.AddProperty(
        name, ZNST_FILENAME, [field](TExportGraph& g, CallContext& ctx) { g.*field = ctx.ArgAsFileName(1); },
        [field](TExportGraph& g, CallContext& ctx) { ctx.ReturnString(g.*field); });
}

}  // namespace

const MemberTable& TExportGraph::ClassMembers() {
    using G = TExportGraph;
    static const MemberTable table = MemberTable::Build<G>(&TZNAO::ClassMembers(), [](MemberTableBuilder<G>& b) {
        AddFileNameProperty(b, "FileName", &G::FileName);
        AddFileNameProperty(b, "Directory", &G::Directory);
        AddIntProperty(b, "ImageType", &G::ImageType);
        b.AddProperty(
            "PixelFormat", ZNST_INT, [](G& g, CallContext& ctx) { g.Bits = BitsOfIndex(ctx.ArgAsInt(1)); },
            [](G& g, CallContext& ctx) { ctx.ReturnInt(IndexOfBits(g.Bits)); });
        AddIntProperty(b, "CompressionQuality", &G::CompressionQuality);
        AddBoolProperty(b, "GrayScaleJpeg", &G::GrayScaleJpeg);
        AddBoolProperty(b, "Color", &G::Color);
        AddBoolProperty(b, "Pages", &G::Pages);
        AddBoolProperty(b, "Proportional", &G::Proportional);
        b.AddProcedureAnyArgs("CalculateSize", [](G& g, CallContext&) { g.CalculateSize(); });
        AddIntProperty(b, "Width", &G::Width);
        AddIntProperty(b, "Height", &G::Height);
        b.AddProcedure("SaveToFile", {ZNST_FILENAME},
                       [](G& g, CallContext& ctx) { g.SavePageToFile(ctx.ArgAsPath(1), 0); });
        b.AddProcedure("SavePageToFile", {ZNST_FILENAME, ZNST_INT},
                       [](G& g, CallContext& ctx) { g.SavePageToFile(ctx.ArgAsPath(1), ctx.ArgAsInt(2)); });
        b.AddProperty(
            "ScaleInPercentage", ZNST_BOOL,
            [](G& g, CallContext& ctx) {
                g.ScaleInPercentage = ctx.ArgAsBool(1);
                if (g.ScaleInPercentage) {
                    g.CalculateSize();
                }
            },
            [](G& g, CallContext& ctx) { ctx.ReturnBool(g.ScaleInPercentage); });
        b.AddReadOnlyProperty("CountPages", ZNST_INT, [](G& g, CallContext& ctx) { ctx.ReturnInt(g.CountPages); });
        b.AddProperty(
            "ScalePercentage", ZNST_INT,
            [](G& g, CallContext& ctx) {
                g.ScalePercentage = ctx.ArgAsInt(1);
                g.CalculateSize();
            },
            [](G& g, CallContext& ctx) { ctx.ReturnInt(g.ScalePercentage); });
        b.AddReadOnlyProperty("Extension", ZNST_STRING,
                              [](G& g, CallContext& ctx) { ctx.ReturnString(ExtensionOf(g.ImageType)); });
    });
    return table;
}

int TExportGraph::BitsOfIndex(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(kBitsOfIndex.size()) ? kBitsOfIndex[static_cast<size_t>(index)]
                                                                           : 32;
}

int32_t TExportGraph::IndexOfBits(int bits) {
    for (size_t i = 0; i < kBitsOfIndex.size(); ++i) {
        if (kBitsOfIndex[i] == bits) {
            return static_cast<int32_t>(i);
        }
    }
    return static_cast<int32_t>(kBitsOfIndex.size()) - 1;
}

std::shared_ptr<ExportTarget> TExportGraph::Target() const {
    std::shared_ptr<ExportTarget> target = target_.lock();
    if (!target) {
        throw ZNAO_Exception("The diagram window of the image export is closed.");
    }
    return target;
}

void TExportGraph::CalculateSize() {
    const std::shared_ptr<ExportTarget> target = Target();
    const tgraphcontext& context = target->context;
    range_ = PageRange::Of(context);
    CountPages = range_.Count();
    if (ScaleInPercentage) {
        const AreaSize size = ScaledBounds(context, ScalePercentage);
        Width = size.width;
        Height = size.height;
    } else {
        Width = UniformWidth(SourceArea(context, Pages), Height);
    }
}

std::filesystem::path TExportGraph::Resolve(std::filesystem::path file) const {
    file = NormalizeStoredPath(file.string());
    return file.is_relative() && !baseFolder_.empty() ? baseFolder_ / file : file;
}

void TExportGraph::SavePageToFile(const std::filesystem::path& file, int32_t page) {
    if (ExtensionOf(ImageType).empty()) {
        throw ZNAO_Exception(Format("ImageType %d is no image type (0 BMP, 1 JPEG, 2 PNG).", ImageType));
    }
    if (page < 0) {
        throw ZNAO_Exception(Format("The page index %d is negative.", page));
    }
    const std::shared_ptr<ExportTarget> target = Target();
    CalculateSize();
    const AreaSize asked{Width, Height};
    const AreaSize made = FitWithin(asked, target->renderer.MaxPixels());
    if (made != asked) {
        Width = made.width;
        Height = made.height;
        if (OnLog) {
            OnLog(Format(kImageShrunkMessage, asked.width, asked.height,
                         static_cast<long long>(target->renderer.MaxPixels()), made.width, made.height));
        }
    }
    ExportJob job;
    job.format = {static_cast<zentaro::ImageType>(ImageType), Bits, CompressionQuality, GrayScaleJpeg};
    job.color = Color;
    job.source = SourceArea(target->context, Pages);
    job.output = {Width, Height};
    job.files.push_back({range_.PageOfIndex(page + 1), Resolve(file)});
    try {
        ExportImages(target->context, target->settings, target->renderer, job);
    } catch (const ZNAO_Exception&) {
        throw;
    } catch (const std::exception& error) {
        throw ZNAO_Exception(error.what());
    }
}

}  // namespace zentaro
