#include "reveng/engines/mssql/TRevBdeMSSQL.h"

#include "model/base/TBase.h"
#include "model/common/Text.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/mssql/MssqlRows.h"
#include "reveng/engines/mssql/Tdma.h"

namespace zentaro::mssql {

void SetUserString(TBase& object, std::string_view name, std::string value) {
    object.UserVariables().ParseLines();
    object.UserVariables().SetString(name, std::move(value));
    object.UserVariables().StoreToLines();
}

void SetUserBoolean(TBase& object, std::string_view name, bool value) {
    object.UserVariables().ParseLines();
    object.UserVariables().SetBoolean(name, value);
    object.UserVariables().StoreToLines();
}

std::string_view TypeCode(std::string_view type) {
    while (!type.empty() && type.back() == ' ') {
        type.remove_suffix(1);
    }
    return type;
}

std::vector<TRVList*> TRevBdeMSSQL::AllLists() {
    return {&Tables,      &Columns,  &PrimaryKeys, &ForeignKeys, &Statistics, &Types,     &Indexes,
            &Constraints, &Comments, &Users,       &Members,     &Protects,   &Properties};
}

void TRevBdeMSSQL::ClearAll() {
    for (TRVList* list : AllLists()) {
        list->Clear();
    }
}

void TRevBdeMSSQL::ClearKeyLists() {
    PrimaryKeys.Clear();
    ForeignKeys.Clear();
    Statistics.Clear();
}

void TRevBdeMSSQL::Log(const std::string& text) const {
    if (OnLog) {
        OnLog(text);
    }
}

void TRevBdeMSSQL::Pump() const {
    if (ProcessEvents) {
        ProcessEvents();
    }
}

uint8_t TRevBdeMSSQL::Version() const {
    return Catalog != nullptr ? Catalog->ServerVersion : uint8_t{Tdma::kVersion65};
}

void TRevBdeMSSQL::Run() {
    // References into an earlier run's model go first.
    for (tSpTable* table : Rows<tSpTable>(Tables)) {
        table->entity = nullptr;
    }
    for (tSpColumn* column : Rows<tSpColumn>(Columns)) {
        column->attribute = nullptr;
    }
    for (tSysType* type : Rows<tSysType>(Types)) {
        type->dictType = nullptr;
    }
    ClearKeyLists();
    if (Version() != Tdma::kVersion65) {
        MakeScriptBefore();
    }
    MakeDictTypes();
    MakeEntities();
    MakeConstraints();
    MakeRelationships();
    MakeCodeObjects();
    MakeDescriptions();
    if (WithPermissions) {
        MakeSecurity();
    }
}

std::string TRevBdeMSSQL::PiecesOf(int32_t objectId) const {
    std::string text;
    for (const tSysComment* piece : Rows<tSysComment>(Comments)) {
        if (piece->id == objectId) {
            text += piece->text;
        }
    }
    return text;
}

const tSpTable* TRevBdeMSSQL::FindObject(int32_t objectId) const {
    for (const tSpTable* object : Rows<tSpTable>(Tables)) {
        if (object->id == objectId) {
            return object;
        }
    }
    return nullptr;
}

std::vector<const tSpColumn*> TRevBdeMSSQL::ColumnsOf(const tSpTable& table) const {
    std::vector<const tSpColumn*> columns;
    for (const tSpColumn* column : Rows<tSpColumn>(Columns)) {
        if (column->id == table.id && column->attribute != nullptr) {
            columns.push_back(column);
        }
    }
    return columns;
}

bool TRevBdeMSSQL::PassesOwnerFilter(const tSpTable& object) const {
    return !OwnerFilter || SameTextTrim(object.table_owner, OwnerName);
}

void TRevBdeMSSQL::MakeScriptBefore() {
    for (const char* kind : {"D", "R"}) {
        for (const tSpTable* object : Rows<tSpTable>(Tables)) {
            if (TypeCode(object->type) != kind || object->parent_obj != 0) {
                continue;
            }
            for (std::string& line : SplitLines(PiecesOf(object->id))) {
                Project->SCRIPTBEFORE.push_back(std::move(line));
            }
            Project->SCRIPTBEFORE.push_back("go");
        }
    }
}

}  // namespace zentaro::mssql
