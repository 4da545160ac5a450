/*
 * Publishes a project to automation callers as a table of numbered members: list counts, items by
 * index or ID, title block data, the file name, saving, closing and redrawing. Each handler gets
 * the project and a call context, reads its arguments from position 1 on and puts its result back
 * into that context. Most list members share two templates that differ only in the list they are
 * given. Members that need the diagram window or the database definition go through helpers that
 * throw when it is absent, so the handlers can use the returned reference directly.
 */
#include "model/automation/CallContext.h"
#include "model/automation/ZNAO_Exception.h"
#include "model/common/Cp1250.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"
#include "project/typelib/ProjektMemberParts.h"

// The "IModel" type-library members implemented with the project object. Every failure becomes
// the member's error result.
namespace zentaro {

namespace {

// Observer() is null for a model without a window. Turning that into an exception here spares
// ModelClose, Save and RedrawDesign a test of their own.
ProjectObserver& WindowOf(const TProjekt& model) {
    if (model.Observer() == nullptr) {
        throw ZNAO_Exception("The model has no diagram window.");
    }
    return *model.Observer();
}

// An item by index: nothing for -1, the list's index error for any other index outside it.
template <auto List>
void ReturnAt(TProjekt& o, CallContext& ctx) {
    // List is a pointer to a member of TProjekt, so each instantiation is a plain function that
    // fits the table. Indexes start at 0: with three entities, 0 to 2 give items, -1 gives nothing
    // and 3 raises the list's error.
    ctx.ReturnObject((o.*List).GetItem(ctx.ArgAsInt(1)));
}

// An item by ID: nothing when no item has it.
template <auto List>
void ReturnFound(TProjekt& o, CallContext& ctx) {
    // The argument is the item's own ID, not its position, so the same number can give different
    // items here and in ReturnAt. A null from FindById goes on to ReturnObject, which is how a
    // missing item becomes an empty result and not an error.
    ctx.ReturnObject((o.*List).FindById(ctx.ArgAsInt(1)));
}

// The data types hang on the database definition, so they come as a pointer that may be null,
// where the other lists are direct members of the project. TypeIt and FindTypeItOID therefore
// can't use ReturnAt and ReturnFound and come through this check.
const TList_typ& TypesOf(const TProjekt& model) {
    const TList_typ* types = model.DataTypes();
    if (types == nullptr) {
        throw ZNAO_Exception("The model has no database definition.");
    }
    return *types;
}

}  // namespace

// The table is a function-local static: it is built on the first call and the same object is
// returned from then on, for every project. The handlers must therefore capture nothing and work
// only on the project passed to them. Member numbers run from 1 to 43 without a gap but not in the
// order of the lines (19, 30 to 33, 40 and 43 stand at the end), so look through the whole list
// before giving out a new one.
const MemberTable& TProjekt::TypeLibMembers() {
    static const MemberTable table = MemberTable::BuildTypeLib<TProjekt>(nullptr, [](TypeLibBuilder<TProjekt>& b) {
        b.AddFunction(1, "AttribCount", {}, [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.Attributes.Count()); });
        b.AddFunction(2, "Attrib", {ZNST_INT}, ReturnAt<&TProjekt::Attributes>);
        b.AddProcedure(3, "ModelClose", {}, [](TProjekt& o, CallContext&) {
            // Tested before the window is looked up, so a model with a running script and no
            // window reports the script. The count must be back at 0 before the model can be
            // closed from here.
            if (o.RunningScripts > 0) {
                throw ZNAO_Exception(kScriptOnModelMessage);
            }
            WindowOf(o).CloseModel();
        });
        b.AddFunction(4, "EntityCount", {}, [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.Entities.Count()); });
        b.AddFunction(5, "Entities", {ZNST_INT}, ReturnAt<&TProjekt::Entities>);
        b.AddFunction(6, "RelCount", {}, [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.Relations.Count()); });
        b.AddFunction(7, "Rel", {ZNST_INT}, ReturnAt<&TProjekt::Relations>);
        b.AddFunction(8, "DictCount", {}, [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.DictTypes.Count()); });
        b.AddFunction(9, "DictIt", {ZNST_INT}, ReturnAt<&TProjekt::DictTypes>);
        b.AddFunction(10, "TypeCount", {}, [](TProjekt& o, CallContext& ctx) {
            // A missing database definition counts as zero types here, while TypeIt throws. A
            // caller that loops up to TypeCount thus makes no TypeIt call on such a model.
            const TList_typ* types = o.DataTypes();
            ctx.ReturnInt(types != nullptr ? types->Count() : 0);
        });
        b.AddFunction(11, "TypeIt", {ZNST_INT},
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnObject(TypesOf(o).GetItem(ctx.ArgAsInt(1))); });
        b.AddFunction(12, "IndexCount", {}, [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.Indexes.Count()); });
        b.AddFunction(13, "Index", {ZNST_INT}, ReturnAt<&TProjekt::Indexes>);
        b.AddFunction(14, "IndexItemsCount", {},
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.IndexItems.Count()); });
        b.AddFunction(15, "IndexItem", {ZNST_INT}, ReturnAt<&TProjekt::IndexItems>);
        // Triggers, procedures and views alike.
        b.AddFunction(16, "TriggersCount", {},
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.Triggers.Count()); });
        b.AddFunction(17, "Trigger", {ZNST_INT}, ReturnAt<&TProjekt::Triggers>);
        // Only the name: nothing is loaded or saved.
        b.AddProperty(
            18, "ModelFileName", ZNST_FILENAME,
            [](TProjekt& o, CallContext& ctx) { SetModelFileName(o, ctx.ArgAsPath(1)); },
            [](TProjekt& o, CallContext& ctx) { ctx.SetResult(Variant::FromFileName(o.FileName.string())); });
        // Needs no window, unlike Save: the model goes straight to SaveModelToFile with the path
        // from the argument.
        b.AddProcedure(20, "SaveToFile", {ZNST_FILENAME}, [](TProjekt& o, CallContext& ctx) {
            const std::filesystem::path file = ctx.ArgAsPath(1);
            // The reason was shown already; the caller learns that the save failed.
            if (!SaveModelToFile(o, file)) {
                // The converted path is a temporary that lives until the end of this expression,
                // long enough for Format to copy its text. Keeping only the c_str() pointer in a
                // variable would leave it dangling.
                throw ZNAO_Exception(
                    Format("The model was not saved to \"%s\".", cp1250::FromUtf8(file.string()).c_str()));
            }
        });
        b.AddProcedure(21, "Save", {}, [](TProjekt& o, CallContext&) {
            // The window would ask for a name in a dialog, which nobody may be there to answer.
            if (o.FileName.empty()) {
                throw ZNAO_Exception("The model has no file name to save to; SaveToFile takes one.");
            }
            // The file name was tested first, so a model with neither name nor window is pointed
            // to SaveToFile, which needs neither of them. A false result from the window becomes
            // an exception, as the caller would otherwise take the save as done.
            if (!WindowOf(o).SaveModel()) {
                throw ZNAO_Exception("The model was not saved.");
            }
        });
        b.AddFunction(22, "Changed", {}, [](TProjekt& o, CallContext& ctx) { ctx.ReturnBool(o.IsModified()); });
        b.AddFunction(23, "FindEntOid", {ZNST_INT}, ReturnFound<&TProjekt::Entities>);
        b.AddFunction(24, "FindAttrOid", {ZNST_INT}, ReturnFound<&TProjekt::Attributes>);
        b.AddFunction(25, "FindRelOid", {ZNST_INT}, ReturnFound<&TProjekt::Relations>);
        b.AddFunction(26, "FindDictItOid", {ZNST_INT}, ReturnFound<&TProjekt::DictTypes>);
        b.AddFunction(27, "FindTypeItOID", {ZNST_INT},
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnObject(TypesOf(o).FindById(ctx.ArgAsInt(1))); });
        b.AddFunction(28, "FindIndexOid", {ZNST_INT}, ReturnFound<&TProjekt::Indexes>);
        b.AddFunction(29, "FindIndexItOid", {ZNST_INT}, ReturnFound<&TProjekt::IndexItems>);
        b.AddFunction(34, "AlterKeysCount", {},
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.AlterKeys.Count()); });
        b.AddFunction(35, "AlterKey", {ZNST_INT}, ReturnAt<&TProjekt::AlterKeys>);
        // The argument is taken and not used: every item of the model counts.
        b.AddFunction(36, "AlterKeyItemsCount", {ZNST_INT},
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnInt(o.AlterKeyItems.Count()); });
        // The index runs over the items of all alternate keys together, in step with
        // AlterKeyItemsCount: keys with 2 and 3 items give a count of 5 and the indexes 0 to 4.
        b.AddFunction(37, "AlterKeyItem", {ZNST_INT}, ReturnAt<&TProjekt::AlterKeyItems>);
        // AddProperty takes the writing handler before the reading one. Both templates must name
        // the same field; a mismatch would still compile and make the property read something
        // other than what was written.
        b.AddProperty(38, "ScriptBefore", ZNST_STRING, PutScriptText<&TProjekt::SCRIPTBEFORE>,
                      GetScriptText<&TProjekt::SCRIPTBEFORE>);
        b.AddProperty(39, "ScriptAfter", ZNST_STRING, PutScriptText<&TProjekt::SCRIPTAFTER>,
                      GetScriptText<&TProjekt::SCRIPTAFTER>);
        b.AddProcedure(41, "RedrawDesign", {}, [](TProjekt& o, CallContext&) { WindowOf(o).RebuildDiagram(); });
        b.AddFunction(42, "DatType", {ZNST_INT}, [](TProjekt& o, CallContext& ctx) {
            const int32_t id = ctx.ArgAsInt(1);
            // An unknown ID is an error here, unlike in the Find members: the result is a text
            // formatted from the attribute, so there is no object that could be returned as
            // nothing.
            const TAtribut* attribute = o.Attributes.FindAttribute(id);
            if (attribute == nullptr) {
                throw ZNAO_Exception(Format("Attribute %d doesn't exist.", id));
            }
            ctx.ReturnString(o.FormatAttributeType(*attribute));
        });
        // These pointers are to fields of TRazitko, the type of the title block, and not of
        // TProjekt, hence the separate title helpers in place of the script text ones.
        b.AddProperty(19, "ModelName", ZNST_STRING, PutTitleText<&TRazitko::MODELNAME>,
                      GetTitleText<&TRazitko::MODELNAME>);
        b.AddProperty(30, "ProjectName", ZNST_STRING, PutTitleText<&TRazitko::PROJECTNAME>,
                      GetTitleText<&TRazitko::PROJECTNAME>);
        b.AddProperty(31, "Version", ZNST_STRING, PutTitleText<&TRazitko::VERSION>, GetTitleText<&TRazitko::VERSION>);
        b.AddProperty(32, "Author", ZNST_STRING, PutTitleText<&TRazitko::AUTHOR>, GetTitleText<&TRazitko::AUTHOR>);
        b.AddProperty(33, "Company", ZNST_STRING, PutTitleText<&TRazitko::COMPANY>, GetTitleText<&TRazitko::COMPANY>);
        // The time travels as a floating-point number: reading hands out the stored value
        // unchanged, writing goes through PutTitleTime.
        b.AddProperty(40, "ModelCreated", ZNST_REAL, PutTitleTime<&TRazitko::CREATED>,
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnDouble(o.TitleBlock.CREATED); });
        b.AddProperty(43, "ModelModified", ZNST_REAL, PutTitleTime<&TRazitko::MODIFIED>,
                      [](TProjekt& o, CallContext& ctx) { ctx.ReturnDouble(o.TitleBlock.MODIFIED); });
    });
    return table;
}

}  // namespace zentaro
