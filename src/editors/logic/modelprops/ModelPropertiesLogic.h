#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/common/Text.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

class TRazitko;

// What the model properties dialog's edit controls hold.
struct ModelPropertiesForm {
    // The title block.
    std::string projectName;
    std::string modelName;
    std::string company;
    std::string author;
    std::string version;
    StringList description;
    StringList storage;
    // The model.
    int synchronization = 1;  // 0 complete, 1 partial, 2 none
    std::string ruleTableName;
    std::string ruleColName;
    std::string ruleDictName;
    bool synchronizeNotNull = false;
    uint32_t color = 0;
    int zoom = 100;
    int displayLevel = 1;
    bool shadow = false;
    bool fullRoleName = false;
    bool physicalView = false;
    std::string foreignKeyConstraintName;
    std::string primaryKeyConstraintName;
    std::string relationName;
    CheckOptions checks;
    // The chosen default data type: an index into DefaultTypes(), -1 none.
    int defaultType = -1;

    bool operator==(const ModelPropertiesForm&) const = default;
};

// Which check switches can be used: the other switches follow "Basic model verification", the
// two duplicity switches also "Check ERD".
struct CheckSwitchStates {
    bool erd = true;
    bool dfd = true;
    bool erdDfd = true;
    bool warning = true;
    bool hint = true;
    bool duplicities = true;
};
CheckSwitchStates CheckSwitchesEnabled(const CheckOptions& checks);

struct DefaultTypeChoice {
    int32_t id;
    std::string name;
};

// The decisions of the model properties dialog: the title block on a working copy, the model's
// own fields written on OK, the default data type of every model of the database in the user
// definitions, and the commands that act on the model at once (the resets).
//
// Cancel needs nothing: only OK writes. "Default Values" only fills the form, so Cancel keeps the
// default type as it was; OK then stores and saves it like a choice of the user. A user
// definitions file that cannot be written is reported with its name after the model's fields
// were stored; the customisation keeps its Changed flag, so the next save writes it.
class ModelPropertiesLogic {
public:
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 140;

    explicit ModelPropertiesLogic(TProjekt& project);
    ~ModelPropertiesLogic();
    ModelPropertiesLogic(const ModelPropertiesLogic&) = delete;
    ModelPropertiesLogic& operator=(const ModelPropertiesLogic&) = delete;

    ModelPropertiesForm& Form() { return form_; }
    TProjekt& Project() const { return project_; }

    // Shown only: the dates as date and time, the GUIDs in registry form.
    std::string DatabaseName() const;
    std::string CreatedText() const;
    std::string ModifiedText() const;
    std::string ModelGuidText() const;
    std::string InstanceGuidText() const;
    // The six count lines, raw list counts.
    StringList Statistics() const;
    // The target database's data types in list order.
    const std::vector<DefaultTypeChoice>& DefaultTypes() const { return types_; }
    // The user chose a default type in the combo.
    void ChooseDefaultType(int index);

    // "Default Values": the program's naming rules and the built-in default type.
    void RuleDefaults();
    // The "R" buttons and "Reset all entities": on the model at once, each with its questions.
    void ResetForeignKeyNames();
    void ResetPrimaryKeyNames();
    void ResetRelationNames();
    void ResetStorage();

    // Stores everything, marks the model modified and saves a changed default type. A form whose
    // model fields are as they were loaded leaves the model as it is, unless the dialog changed the
    // model's user-defined fields.
    void Ok(bool userFieldsChanged = false);
    bool Accepted() const { return accepted_; }
    bool Changed() const { return changed_; }
    // A new model: never saved, no entity yet.
    bool IsNew() const;

private:
    void SaveDefaultType();
    void StoreModelFields();

    TProjekt& project_;
    std::unique_ptr<TRazitko> working_;
    ModelPropertiesForm form_;
    ModelPropertiesForm loaded_;
    std::vector<DefaultTypeChoice> types_;
    bool synchronizeNotNullWas_;
    bool defaultTypeChanged_ = false;
    bool accepted_ = false;
    bool changed_ = false;
};

}  // namespace zentaro
