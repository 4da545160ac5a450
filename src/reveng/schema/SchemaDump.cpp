#include <utility>

#include "model/common/Cp1250.h"
#include "model/xml/XmlWriter.h"
#include "project/definitions/DefinitionStore.h"
#include "project/files/TextFile.h"
#include "project/global/GlobalContext.h"
#include "reveng/schema/TSchema.h"

// The schema dump: every record of every list, written for analysing a failed conversion.
namespace zentaro {

namespace {

// The sections in the order written: the lists' order, but text objects after triggers.
constexpr std::pair<SchemaList, const char*> kSections[] = {
    {SchemaList::DictTypes, "DICTTYPES"},
    {SchemaList::Tables, "TABLES"},
    {SchemaList::Columns, "COLUMNS"},
    {SchemaList::PrimaryKeys, "PRIMARYKEYS"},
    {SchemaList::ForeignKeys, "FOREIGNKEYS"},
    {SchemaList::UniqueConstraints, "UNIQUECONSTRAINTS"},
    {SchemaList::ColumnCheckConstraints, "COLUMNCHECKCONSTRAINTS"},
    {SchemaList::CheckConstraints, "CHECKCONSTRAINTS"},
    {SchemaList::Procedures, "PROCEDURES"},
    {SchemaList::Views, "VIEWS"},
    {SchemaList::Triggers, "TRIGGERS"},
    {SchemaList::TextObjects, "TEXTOBJECTS"},
    {SchemaList::Indexes, "INDEXES"},
    {SchemaList::Users, "USERS"},
    {SchemaList::Roles, "ROLES"},
    {SchemaList::RoleToUsers, "ROLETOUSERS"},
    {SchemaList::RolePermissions, "ROLEPERMISS"},
    {SchemaList::UserPermissions, "USERPERMISS"},
};

}  // namespace

void TSchema::WriteXml(StringList& lines) const {
    lines.push_back("<SCHEMA>");
    lines.push_back(XmlText("PROGVERSION", global_.GetProgramVersion()));
    lines.push_back(XmlText("TEMPLVERSION", global_.Definitions().TypeSets.VERSION));
    lines.push_back(XmlInt("DATABASEID", DatabaseId));
    for (const auto& [list, section] : kSections) {
        List(list).WriteXml(lines, section);
    }
    lines.push_back("</SCHEMA>");
}

// The model's texts are Windows-1250; the file is for other programs, so UTF-8, XML's default
// encoding, which needs no declaration.
void TSchema::SaveToXmlFile(const std::filesystem::path& file) const {
    StringList lines;
    WriteXml(lines);
    SaveFileAtomically(file, cp1250::ToUtf8(JoinLines(lines)));
}

}  // namespace zentaro
