#include "model/automation/CallContext.h"
#include "model/automation/ZNAO_Exception.h"
#include "model/common/Cp1250.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"

// The "IModel" type-library members implemented with the project object. Every failure becomes
// the member's error result.
namespace zentaro {

namespace {

ProjectObserver& WindowOf(const TProjekt& model) {
    if (model.Observer() == nullptr) {
        throw ZNAO_Exception("The model has no diagram window.");
    }
    return *model.Observer();
}

void ReturnFound(CallContext& ctx, const TListCleared& list, int32_t id) {
    ctx.ReturnObject(list.FindById(id));
}

const TList_typ& TypesOf(const TProjekt& model) {
    const TList_typ* types = model.DataTypes();
    if (types == nullptr) {
        throw ZNAO_Exception("The model has no database definition.");
    }
    return *types;
}

}  // namespace

const MemberTable& TProjekt::TypeLibMembers() {
    static const MemberTable table = MemberTable::BuildTypeLib<TProjekt>(nullptr, [](TypeLibBuilder<TProjekt>& b) {
        b.AddFunction(1, "AttribCount", {}, [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.Attributes.Count()); });
        b.AddFunction(2, "Attrib", {ZNST_INT},
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnObject(o.Attributes.GetItem(ctx.ArgAsInt(1))); });
        b.AddProcedure(3, "ModelClose", {}, [](TProjekt& o, CallContext&) {
            if (o.RunningScripts > 0) {
                throw ZNAO_Exception(kScriptOnModelMessage);
            }
            o.CloseDesignWindow();
        });
        b.AddFunction(4, "EntityCount", {}, [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.Entities.Count()); });
        b.AddFunction(5, "Entities", {ZNST_INT},
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnObject(o.Entities.GetItem(ctx.ArgAsInt(1))); });
        b.AddFunction(6, "FindAttrOid", {ZNST_INT},
                      [](TProjekt& o, CallContext& ctx) { ReturnFound(ctx, o.Attributes, ctx.ArgAsInt(1)); });
        b.AddFunction(7, "DictIt", {ZNST_INT},
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnObject(o.DictTypes.GetItem(ctx.ArgAsInt(1))); });
        b.AddFunction(8, "DictCount", {}, [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.DictTypes.Count()); });
        b.AddFunction(9, "FindDictItOid", {ZNST_INT},
                      [](TProjekt& o, CallContext& ctx) { ReturnFound(ctx, o.DictTypes, ctx.ArgAsInt(1)); });
        b.AddFunction(10, "TypeCount", {}, [](TProjekt& o, CallContext& ctx) {
            const TList_typ* types = o.DataTypes();
            ctx.ReturnInt(types != nullptr ? types->Count() : 0);
        });
        b.AddFunction(11, "TypeIt", {ZNST_INT},
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnObject(TypesOf(o).GetItem(ctx.ArgAsInt(1))); });
        b.AddFunction(12, "IndexCount", {}, [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.Indexes.Count()); });
        b.AddFunction(13, "FindTypeItOID", {ZNST_INT},
                      [](TProjekt& o, CallContext& ctx) { ReturnFound(ctx, TypesOf(o), ctx.ArgAsInt(1)); });
        b.AddFunction(14, "IndexItemsCount", {},
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.IndexItems.Count()); });
        b.AddProcedure(21, "Save", {}, [](TProjekt& o, CallContext&) {
            // The window would ask for a name in a dialog, which nobody may be there to answer.
            if (o.FileName.empty()) {
                throw ZNAO_Exception("The model has no file name to save to; SaveToFile takes one.");
            }
            if (!WindowOf(o).SaveModel()) {
                throw ZNAO_Exception("The model was not saved.");
            }
        });
        b.AddFunction(22, "Changed", {}, [](TProjekt& o, CallContext& ctx) { ctx.ReturnBool(o.IsModified()); });
        b.AddProcedure(23, "SaveToFile", {ZNST_FILENAME}, [](TProjekt& o, CallContext& ctx) {
            const std::filesystem::path file = ctx.ArgAsPath(1);
            // The reason was shown already; the caller learns that the save failed.
            if (!SaveModelToFile(o, file)) {
                throw ZNAO_Exception(
                    Format("The model was not saved to \"%s\".", cp1250::FromUtf8(file.string()).c_str()));
            }
        });
        b.AddProcedure(41, "RedrawDesign", {}, [](TProjekt& o, CallContext&) { WindowOf(o).RebuildDiagram(); });
        b.AddFunction(42, "DatType", {ZNST_INT}, [](TProjekt& o, CallContext& ctx) {
            const int32_t id = ctx.ArgAsInt(1);
            if (o.Attributes.FindById(id) == nullptr) {
                throw ZNAO_Exception(Format("Attribute %d doesn't exist.", id));
            }
            ctx.ReturnString(o.FormatAttributeType(id));
        });
    });
    return table;
}

}  // namespace zentaro
