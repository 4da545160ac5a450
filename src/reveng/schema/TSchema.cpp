/*
 * Implements the schema object: it creates records in its lists, resets itself, compares names,
 * finds data types and starts the conversion. A script fills the lists through AddRecord, then Run
 * passes them to RunSchema.
 */
#include "reveng/schema/TSchema.h"

#include <memory>

#include "model/automation/ZNAO_Exception.h"
#include "project/definitions/DefinitionStore.h"
#include "project/global/GlobalContext.h"
#include "project/projekt/TProjekt.h"
#include "reveng/schema/SchemaRun.h"

namespace zentaro {

namespace {

using RecordFactory = std::unique_ptr<TReTable> (*)();

// One instance per record class gives the factory table a uniform signature. That table is indexed
// by SchemaList, so both must keep the same order: Indexes is 11 and picks TSchemaIndex.
template <class R>
std::unique_ptr<TReTable> MakeRecord() {
    return std::make_unique<R>();
}

// By SchemaList.
constexpr std::array<RecordFactory, kSchemaListCount> kFactories = {
    &MakeRecord<TSchemaDictTypes>,
    &MakeRecord<TSchemaTables>,
    &MakeRecord<TSchemaColumns>,
    &MakeRecord<TSchemaPrimaryKeys>,
    &MakeRecord<TSchemaForeignKeys>,
    &MakeRecord<TSchemaUniqueConstraints>,
    &MakeRecord<TSchemaCheckColumnConstraints>,
    &MakeRecord<TSchemaCheckConstraints>,
    &MakeRecord<TSchemaProcedures>,
    &MakeRecord<TSchemaViews>,
    &MakeRecord<TSchemaTriggers>,
    &MakeRecord<TSchemaIndex>,
    &MakeRecord<TSchemaUsers>,
    &MakeRecord<TSchemaRoles>,
    &MakeRecord<TSchemaRoleToUser>,
    &MakeRecord<TSchemaRolePermiss>,
    &MakeRecord<TSchemaUserPermiss>,
    &MakeRecord<TSchemaTextObjects>,
};

}  // namespace

TSchema::TSchema(GlobalContext& global, SchemaRunHost* host) : global_(global), host_(host) {}

TSchema::~TSchema() = default;

// The list takes ownership; the returned reference ends with the list's Clear.
TReTable& TSchema::AddRecord(SchemaList list) {
    return List(list).Add(kFactories[static_cast<int>(list)]());
}

void TSchema::Clear() {
    for (int i = 0; i < kSchemaListCount; ++i) {
        if (static_cast<SchemaList>(i) != SchemaList::Tables) {
            lists_[i].Clear();
        }
    }
}

void TSchema::Run() {
    if (host_ == nullptr) {
        throw ZNAO_Exception("This schema cannot open a model window: Run is not available here.");
    }
    RunSchema(*this, global_, *host_);
}

// Repeats the initial values in the header, so change both together. Log handler, fill layouts and
// model stay.
void TSchema::ResetSettings() {
    BeforeScript.clear();
    AfterScript.clear();
    AutoLayout = true;
    DatabaseId = 0;
    Terminator = ";";
    CaseSensitive = false;
    UniqueAsAlterKey = false;
}

// When CaseSensitive, nothing is trimmed: "Orders" and "Orders " differ.
bool TSchema::SameName(std::string_view a, std::string_view b) const {
    return CaseSensitive ? a == b : SameTextTrim(a, b);
}

// Depends on DatabaseId, so a script must set that first.
int32_t TSchema::GetDataTypeIdByName(std::string_view name) const {
    const ttyp_sady& definition = global_.Definitions().TypeSets.GetTypeSet(DatabaseId);
    const TBase* type = definition.DataTypes.FindByNameIgnoreCase(name);
    return type != nullptr ? type->ID : -1;
}

void TSchema::Log(const std::string& text) {
    // Calling an empty std::function would throw.
    if (OnLog) {
        OnLog(*this, text);
    }
}

TProjekt* TSchema::Model() const {
    // An empty handle gives nullptr through the cast.
    return dynamic_cast<TProjekt*>(model_.Get());
}

void TSchema::SetModel(TProjekt* project) {
    model_ = project != nullptr ? project->GetDispatch() : DispatchHandle{};
}

}  // namespace zentaro
