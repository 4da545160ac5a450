#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/base/ModelContext.h"

// The model lists a binary model file holds, with the class token that opens each record of
// their items. The reader finds the list of a record by its token; the writer writes the lists in
// the table's order.
namespace zentaro {

struct ModelListToken {
    ListKind kind;
    uint16_t classToken;
};

inline constexpr std::array<ModelListToken, 28> kModelListTokens = {{
    {ListKind::Entities, 103},       {ListKind::Attributes, 104},    {ListKind::Indexes, 105},
    {ListKind::IndexItems, 106},     {ListKind::Relations, 107},     {ListKind::FreeTexts, 108},
    {ListKind::Stamps, 109},         {ListKind::DictTypes, 110},     {ListKind::Submodels, 113},
    {ListKind::SubmodelItems, 115},  {ListKind::NoteList, 114},  // always empty: no record ever carries it
    {ListKind::ModelTemplates, 120}, {ListKind::Triggers, 121},      {ListKind::CheckDicts, 123},
    {ListKind::DefaultDicts, 122},   {ListKind::UserEditors, 125},   {ListKind::DataStores, 127},
    {ListKind::Terminators, 128},    {ListKind::Processes, 126},     {ListKind::DataFlows, 131},
    {ListKind::AlterKeys, 129},      {ListKind::AlterKeyItems, 130}, {ListKind::UserRoles, 132},
    {ListKind::UserPermiss, 133},    {ListKind::Users, 134},         {ListKind::UserRoleUsers, 135},
    {ListKind::ToDoItems, 136},      {ListKind::TextObjects, 137},
}};

// The list whose items' records open with that word; nullopt for every other word, the section
// words (1 end, 2 project, 3 title block) included.
std::optional<ListKind> ListKindOfClassToken(uint16_t token);
// The class token of the kind's records; nullopt for a list the model file does not hold.
std::optional<uint16_t> ClassTokenOfListKind(ListKind kind);

}  // namespace zentaro
