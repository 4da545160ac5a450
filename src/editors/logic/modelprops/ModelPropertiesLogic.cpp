/*
 * Carries the model's settings from the project into a form and back. The constructor fills the
 * form and then keeps a snapshot of it; Ok compares the two and writes the project's fields when
 * they differ. The title block goes through a working copy that is assigned back as a whole at the
 * end of the store. The default data type travels separately, to the custom type set instead of
 * the model, under its own changed flag. The reset commands wait for no OK and call the project at
 * once.
 */
#include "editors/logic/modelprops/ModelPropertiesLogic.h"

#include <algorithm>

#include "model/common/Guid.h"
#include "model/common/Services.h"
#include "model/lists/TList_typ.h"
#include "model/objects/TRazitko.h"
#include "model/objects/TTyp.h"
#include "project/definitions/DefinitionStore.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/definitions/ttyp_sady.h"
#include "project/editing/ModelEditing.h"

namespace zentaro {

// The values are positional and follow the member order of CheckSwitchStates, so reordering that
// struct would silently shift them. With lValidBasic on and lValidERD off, the first five are true
// and duplicities is false.
CheckSwitchStates CheckSwitchesEnabled(const CheckOptions& checks) {
    const bool basic = checks.lValidBasic;
    return {basic, basic, basic, basic, basic, basic && checks.lValidERD};
}

ModelPropertiesLogic::ModelPropertiesLogic(TProjekt& project)
    : project_(project),
      working_(std::make_unique<TRazitko>(&project)),
      synchronizeNotNullWas_(project.SYNCHPARCIALITY) {
    working_->Assign(project.TitleBlock);
    ModelPropertiesForm& f = form_;
    f.projectName = working_->PROJECTNAME;
    f.modelName = working_->MODELNAME;
    f.company = working_->COMPANY;
    f.author = working_->AUTHOR;
    f.version = working_->VERSION;
    f.description = working_->DESCRIPTION;
    f.storage = working_->STORAGE;
    f.synchronization = std::min<int>(project.SYNCHRONIZATION, 2);
    f.ruleTableName = project.RULETABLENAME;
    f.ruleColName = project.RULECOLNAME;
    f.ruleDictName = project.RULEDICTNAME;
    f.synchronizeNotNull = project.SYNCHPARCIALITY;
    f.color = project.COLOR;
    // The snapshot is taken after this limiting, so a limited value alone is no change: a stored
    // zoom of 200 shows as 140, and OK on an untouched form leaves 200 in the model.
    f.zoom = std::clamp<int>(project.ZOOM, kMinZoom, kMaxZoom);
    f.displayLevel = std::min<int>(project.DISPLAYLEVEL, 3);
    f.shadow = project.LSHADOW;
    f.fullRoleName = project.LFULLROLENAME;
    f.physicalView = project.DATATYPE;
    f.foreignKeyConstraintName = project.DEFAULTPHRELNAME;
    f.primaryKeyConstraintName = project.RULEPKCONSTRAINTNAME;
    f.relationName = project.RULERELNAME;
    f.checks = project.Checks;

    if (const TList_typ* types = project.DataTypes()) {
        const int32_t defaultId = project.GetDefaultTypeId();
        for (const TTyp* type : types->Items()) {
            // The size of types_ before the push is the row this type will get, so the first type
            // has row 0. The test for a negative value keeps the first match; without a match the
            // choice stays -1.
            if (type->ID == defaultId && f.defaultType < 0) {
                f.defaultType = static_cast<int>(types_.size());
            }
            types_.push_back({type->ID, type->NAME});
        }
    }
    // Must stay last in the constructor: a form field filled after it would look like a user's
    // change to Ok.
    loaded_ = form_;
}

ModelPropertiesLogic::~ModelPropertiesLogic() = default;

bool ModelPropertiesLogic::IsNew() const {
    return project_.FileName.empty() && project_.Entities.Count() == 0;
}

std::string ModelPropertiesLogic::DatabaseName() const {
    const ttyp_sady* definition = project_.TypeSet();
    return definition != nullptr ? definition->NAME : std::string();
}

namespace {

std::string DateTimeText(TProjekt& project, double date) {
    const DateFormatter& dates = project.GetDateFormatter();
    return dates.ShortDate(date) + " " + dates.LongTime(date);
}

}  // namespace

std::string ModelPropertiesLogic::CreatedText() const {
    return DateTimeText(project_, working_->CREATED);
}

std::string ModelPropertiesLogic::ModifiedText() const {
    return DateTimeText(project_, working_->MODIFIED);
}

std::string ModelPropertiesLogic::ModelGuidText() const {
    return GuidToString(project_.ModelGuid);
}

std::string ModelPropertiesLogic::InstanceGuidText() const {
    return GuidToString(project_.InstanceGuid);
}

StringList ModelPropertiesLogic::Statistics() const {
    return {Format("Number of dictionary types %d", project_.DictTypes.Count()),
            Format("Number of entities %d", project_.Entities.Count()),
            Format("Number of attributes %d", project_.Attributes.Count()),
            Format("Number of relationships %d", project_.Relations.Count()),
            Format("Number of indexes %d", project_.Indexes.Count()),
            Format("Number of alternative keys %d", project_.AlterKeys.Count())};
}

// Choosing the same row again also sets the flag, so OK saves it once more. The index is not
// checked here; SaveDefaultType turns down one outside types_.
void ModelPropertiesLogic::ChooseDefaultType(int index) {
    form_.defaultType = index;
    defaultTypeChanged_ = true;
}

void ModelPropertiesLogic::RuleDefaults() {
    GlobalContext& program = project_.Global();
    form_.ruleTableName = program.RuleTableName();
    form_.ruleColName = program.RuleColName();
    form_.ruleDictName = program.RuleDictName();
    const ttyp_sady* definition = project_.TypeSet();
    // Without a type set the naming rules are still filled in, but the default type and its flag
    // stay as they were.
    if (definition == nullptr) {
        return;
    }
    const auto builtIn = std::ranges::find(types_, definition->DEFAULTTYPEID, &DefaultTypeChoice::id);
    // The choice is a row, not an id. A built-in type missing from the list gives -1, and
    // SaveDefaultType then writes nothing although the flag is set.
    form_.defaultType = builtIn != types_.end() ? static_cast<int>(builtIn - types_.begin()) : -1;
    defaultTypeChanged_ = true;
}

// The resets pass the form's text, not the rule stored in the project, so a rule just typed is
// used before any OK.
void ModelPropertiesLogic::ResetForeignKeyNames() {
    project_.ResetForeignKeyNames(form_.foreignKeyConstraintName);
}

void ModelPropertiesLogic::ResetPrimaryKeyNames() {
    project_.ResetPkConstraintNames(form_.primaryKeyConstraintName);
}

void ModelPropertiesLogic::ResetRelationNames() {
    project_.ResetRelationNames(form_.relationName);
}

void ModelPropertiesLogic::ResetStorage() {
    project_.ResetStorage(form_.storage);
}

void ModelPropertiesLogic::Ok(bool userFieldsChanged) {
    accepted_ = true;
    // The default type is the user definitions', not the model's.
    ModelPropertiesForm modelFields = form_;
    // Levelled with the snapshot so that the comparison ignores it: choosing another default type
    // alone neither stores the model fields nor marks the model modified.
    modelFields.defaultType = loaded_.defaultType;
    const bool fieldsChanged = !(modelFields == loaded_);
    if (fieldsChanged) {
        StoreModelFields();
    }
    changed_ = fieldsChanged || userFieldsChanged;
    if (changed_) {
        project_.SetModified(true);
    }
    if (defaultTypeChanged_) {
        SaveDefaultType();
    }
}

void ModelPropertiesLogic::StoreModelFields() {
    const ModelPropertiesForm& f = form_;
    working_->PROJECTNAME = f.projectName;
    working_->MODELNAME = f.modelName;
    working_->COMPANY = f.company;
    working_->AUTHOR = f.author;
    working_->VERSION = f.version;
    working_->DESCRIPTION = f.description;
    working_->STORAGE = f.storage;
    project_.SYNCHRONIZATION = static_cast<uint8_t>(f.synchronization);
    project_.COLOR = f.color;
    // The clamp has to come before the narrowing cast: 300 cast first would wrap to 44 and pass as
    // a valid zoom, while this order gives 140.
    project_.ZOOM = static_cast<uint8_t>(std::clamp(f.zoom, kMinZoom, kMaxZoom));
    project_.DISPLAYLEVEL = static_cast<uint8_t>(f.displayLevel);
    project_.LSHADOW = f.shadow;
    project_.LFULLROLENAME = f.fullRoleName;
    project_.DATATYPE = f.physicalView;
    project_.RULETABLENAME = f.ruleTableName;
    project_.RULECOLNAME = f.ruleColName;
    project_.RULEDICTNAME = f.ruleDictName;
    project_.RULEPKCONSTRAINTNAME = f.primaryKeyConstraintName;
    project_.RULERELNAME = f.relationName;
    project_.DEFAULTPHRELNAME = f.foreignKeyConstraintName;
    project_.Checks = f.checks;
    project_.SYNCHPARCIALITY = f.synchronizeNotNull;
    // Runs just when the switch goes from off, as it was at construction, to on, and after the
    // project's own flag has been set above.
    if (f.synchronizeNotNull && !synchronizeNotNullWas_) {
        CheckAllAttributes(project_);
    }
    project_.TitleBlock.Assign(*working_);
}

void ModelPropertiesLogic::SaveDefaultType() {
    TCustom_Typ_Sady* customisation = project_.CustomTypeSet();
    // No custom type set, no choice (-1) or a row beyond the list: nothing is written or saved.
    if (customisation == nullptr || form_.defaultType < 0 || form_.defaultType >= static_cast<int>(types_.size())) {
        return;
    }
    customisation->DEFAULTTYPEID = types_[form_.defaultType].id;
    customisation->Changed = true;
    SaveCustomTypeSetsReported(project_.Global().Definitions(), project_.GetPrompt());
}

}  // namespace zentaro
