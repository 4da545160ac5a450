#include "versions/list/TVerze.h"

#include "model/automation/CallContext.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

TVerze::~TVerze() {
    Unhook();
}

void TVerze::Hook(TProjekt& model) {
    Unhook();
    Model = model.GetDispatch();
    hookedTo_ = &model;
    modifiedToken_ = model.OnModified.Add([this](TProjekt&) { ModelModified(); });
    savedToken_ = model.OnAfterSave.Add([this](TProjekt&) { ModelSaved(); });
    destroyedToken_ = model.OnDestroy.Add([this](TProjekt&) { ModelDestroyed(); });
}

void TVerze::Unhook() {
    if (hookedTo_ == nullptr) {
        return;
    }
    hookedTo_->OnModified.Remove(modifiedToken_);
    hookedTo_->OnAfterSave.Remove(savedToken_);
    hookedTo_->OnDestroy.Remove(destroyedToken_);
    hookedTo_ = nullptr;
}

const FieldTable& TVerze::Fields() {
    static const FieldTable table = FieldTable::Build<TVerze>(nullptr, [](FieldTableBuilder<TVerze>& t) {
        t.XmlElement("VERITEM");
        t.Xml("IDPARENT", &TVerze::IDPARENT, XmlForm::Int);
        t.Xml("LEVEL", &TVerze::LEVEL, XmlForm::Int);
        t.Xml("VERMINOR", &TVerze::VERMINOR, XmlForm::Int);
        t.Xml("VERMAJOR", &TVerze::VERMAJOR, XmlForm::Int);
        t.Xml("VERFULL", &TVerze::VERFULL, XmlForm::Text);
        t.Xml("NEWVERNUM", &TVerze::NEWVERNUM, XmlForm::Int);
        t.Xml("DESCR", &TVerze::DESCR, XmlForm::CData);
        t.Xml("CREATED", &TVerze::CREATED, XmlForm::DateTime);
        t.Xml("MODIFIED", &TVerze::MODIFIED, XmlForm::DateTime);
        t.Xml("FILENAME", &TVerze::FILENAME, XmlForm::Text);
        t.Xml("TREENODECOLLAPSED", &TVerze::TREENODECOLLAPSED, XmlForm::Bool);
    });
    return table;
}

// Setting a member changes the record only; the project file gets it with the next save.
const MemberTable& TVerze::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TVerze>(&TBase::ClassMembers(), [](MemberTableBuilder<TVerze>& b) {
            b.AddReadOnlyProperty("Version", ZNST_STRING,
                                  [](TVerze& o, CallContext& ctx) { ctx.ReturnString(o.VERFULL); });
            b.AddProperty(
                "Created", ZNST_DATE, [](TVerze& o, CallContext& ctx) { o.CREATED = ctx.ArgAsDouble(1); },
                [](TVerze& o, CallContext& ctx) { ctx.ReturnDate(o.CREATED); });
            b.AddProperty(
                "Modified", ZNST_DATE, [](TVerze& o, CallContext& ctx) { o.MODIFIED = ctx.ArgAsDouble(1); },
                [](TVerze& o, CallContext& ctx) { ctx.ReturnDate(o.MODIFIED); });
            b.AddReadOnlyProperty("FileName", ZNST_STRING,
                                  [](TVerze& o, CallContext& ctx) { ctx.ReturnString(o.FILENAME); });
            b.AddProperty(
                "Notes", ZNST_STRING, [](TVerze& o, CallContext& ctx) { o.DESCR = SplitLines(ctx.ArgAsModelText(1)); },
                [](TVerze& o, CallContext& ctx) { ctx.ReturnString(JoinLines(o.DESCR)); });
        });
    return table;
}

std::string TVerze::GetVersionText() const {
    return NEWVERNUM != 0 ? Format("%d.0", NEWVERNUM) : Format("%d.%d", VERMAJOR, VERMINOR);
}

std::string TVerze::GetCaption() const {
    return VERFULL + "  " + NAME;
}

TProjekt* TVerze::GetModel() const {
    return dynamic_cast<TProjekt*>(Model.Get());
}

bool TVerze::SaveModel(const std::filesystem::path& file) const {
    TProjekt* model = GetModel();
    return model != nullptr && SaveModelToFile(*model, file);
}

void TVerze::ModelModified() {
    if (OnModified) {
        OnModified(*this);
    }
    IsModified = true;
}

void TVerze::ModelSaved() {
    if (OnSaved) {
        OnSaved(*this);
    }
}

void TVerze::ModelDestroyed() {
    Unhook();
    IsCheckedOut = false;
    if (OnClosed) {
        OnClosed(*this);
    }
}

}  // namespace zentaro
