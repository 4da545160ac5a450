#include "shell/logic/automation/TCommand2.h"

#include <filesystem>
#include <system_error>

#include "model/automation/CallContext.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "project/global/TListModels.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

void ReturnModel(CallContext& ctx, const TProjekt* model) {
    ctx.ReturnObject(model);
}

std::string UnsavedRefusal(const TProjekt& model) {
    const std::string name = model.FileName.empty() ? model.TitleBlock.MODELNAME : model.FileName.string();
    return Format("The model \"%s\" has unsaved changes and was not closed.", name.c_str());
}

}  // namespace

const MemberTable& TCommand2::TypeLibMembers() {
    static const MemberTable table = MemberTable::BuildTypeLib<TCommand2>(nullptr, [](TypeLibBuilder<TCommand2>& b) {
        b.AddFunction(1, "LoadFromFile", {ZNST_FILENAME},
                      [](TCommand2& o, CallContext& ctx) { ReturnModel(ctx, o.LoadFromFile(ctx.ArgAsPath(1))); });
        b.AddProcedure(5, "Cascade", {}, [](TCommand2& o, CallContext&) { o.host_.CascadeWindows(); });
        b.AddProcedure(6, "Exit", {}, [](TCommand2& o, CallContext&) { o.Exit(); });
        b.AddProcedure(2, "Show", {}, [](TCommand2& o, CallContext&) { o.host_.ShowMainWindow(); });
        b.AddFunction(4, "LoadModelFromFile", {ZNST_FILENAME},
                      [](TCommand2& o, CallContext& ctx) { ReturnModel(ctx, o.LoadFromFile(ctx.ArgAsPath(1))); });
        b.AddProcedure(8, "Hide", {}, [](TCommand2& o, CallContext&) { o.host_.HideMainWindow(); });
        b.AddProcedure(9, "Tile", {}, [](TCommand2& o, CallContext&) { o.host_.TileWindows(); });
        b.AddFunction(10, "ModelCount", {}, [](TCommand2& o, CallContext& ctx) { ctx.ReturnInt(o.ModelCount()); });
        b.AddFunction(11, "Model", {ZNST_INT},
                      [](TCommand2& o, CallContext& ctx) { ReturnModel(ctx, &o.Model(ctx.ArgAsInt(1))); });
        b.AddProcedure(12, "ModelClose", {ZNST_DISP},
                       [](TCommand2& o, CallContext& ctx) { o.ModelClose(ctx.ArgAsDispatch(1).Get()); });
    });
    return table;
}

TProjekt* TCommand2::LoadFromFile(const std::filesystem::path& file) {
    // Messages are program text.
    const std::string fileName = cp1250::FromUtf8(file.string());
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw ZNAO_Exception(Format("File %s doesn't exist.", fileName.c_str()));
    }
    // The reader's reasons, if any, went to the prompt; the client learns that nothing was opened.
    TProjekt* model = host_.OpenModelFile(file.string());
    if (model == nullptr) {
        throw ZNAO_Exception(Format("The model was not loaded from \"%s\".", fileName.c_str()));
    }
    // A client would save over the other holder's work (or be refused later without knowing why).
    if (model->FileInUse()) {
        host_.CloseModelWindow(*model);
        throw ZNAO_Exception(Format("The model file \"%s\" is in use elsewhere; it was not opened.", fileName.c_str()));
    }
    return model;
}

int32_t TCommand2::ModelCount() {
    return host_.OpenModels().Count();
}

TProjekt& TCommand2::Model(int32_t index) {
    TListModels& models = host_.OpenModels();
    if (!models.IsValidIndex(index)) {
        throw EListError(index);
    }
    return *models.GetItem(index);
}

void TCommand2::ModelClose(const TZNAO* model) {
    TListModels& models = host_.OpenModels();
    for (int i = 0; i < models.Count(); ++i) {
        TProjekt* candidate = models.GetItem(i);
        if (model != nullptr && static_cast<const TZNAO*>(candidate) == model) {
            if (candidate->RunningScripts > 0) {
                throw ZNAO_Exception(kScriptOnModelMessage);
            }
            const std::string refusal = UnsavedRefusal(*candidate);
            host_.CloseModelWindow(*candidate);
            // The window may have stayed: its save question got the answer that changes nothing.
            if (models.IndexOf(candidate) >= 0 && candidate->IsModified()) {
                throw ZNAO_Exception(refusal);
            }
            return;
        }
    }
}

void TCommand2::Exit() {
    // The windows would ask about their changes after this call has answered, with nobody there
    // to answer: a modified model keeps the program open and the client learns why.
    TListModels& models = host_.OpenModels();
    for (int i = 0; i < models.Count(); ++i) {
        if (models.GetItem(i)->IsModified()) {
            throw ZNAO_Exception(UnsavedRefusal(*models.GetItem(i)));
        }
    }
    host_.CloseMainWindow();
}

}  // namespace zentaro
