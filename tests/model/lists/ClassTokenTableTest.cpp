/*
 * Ties together the table of class tokens, the lookups between token and list kind, and the token
 * each item class reports for itself. The table is walked once through both lookups and once
 * against freshly built lists. Then every 16-bit word is tried, so that a word outside the table
 * cannot resolve unnoticed. The last test pins the order of the entries, which the others would
 * not notice changing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "model/lists/ClassTokenTable.h"
#include "model/lists/TList_AlterKeyItems.h"
#include "model/lists/TList_AlterKeys.h"
#include "model/lists/TList_CheckDict.h"
#include "model/lists/TList_DataFlow.h"
#include "model/lists/TList_DataStore.h"
#include "model/lists/TList_DefaultDict.h"
#include "model/lists/TList_Proces.h"
#include "model/lists/TList_Terminator.h"
#include "model/lists/TList_TextObjects.h"
#include "model/lists/TList_ToDo.h"
#include "model/lists/TList_Triggry.h"
#include "model/lists/TList_UserEdit.h"
#include "model/lists/TList_UserPermiss.h"
#include "model/lists/TList_UserRole.h"
#include "model/lists/TList_UserRoleUsers.h"
#include "model/lists/TList_Users.h"
#include "model/lists/TList_atrib.h"
#include "model/lists/TList_dict.h"
#include "model/lists/TList_entity.h"
#include "model/lists/TList_freetexts.h"
#include "model/lists/TList_index.h"
#include "model/lists/TList_indexitems.h"
#include "model/lists/TList_poznamky.h"
#include "model/lists/TList_razitka.h"
#include "model/lists/TList_relace.h"
#include "model/lists/TList_submodels.h"
#include "model/lists/Tlist_submod_items.h"
#include "model/objects/TTemplate.h"

namespace zentaro::testing {
namespace {

// The list the project keeps for a kind; the template list belongs to the project layer.
std::unique_ptr<TListCleared> ListOfKind(ListKind kind) {
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added later. Without a case such a kind falls through to the final null, which the token
    // test reports as a failure. The lists get no owner because only their class name and item
    // token are asked for.
    switch (kind) {
        case ListKind::Entities:
            return std::make_unique<TList_entity>(nullptr);
        case ListKind::Attributes:
            return std::make_unique<TList_atrib>(nullptr);
        case ListKind::Indexes:
            return std::make_unique<TList_index>(nullptr);
        case ListKind::IndexItems:
            return std::make_unique<TList_indexitems>(nullptr);
        case ListKind::Relations:
            return std::make_unique<TList_relace>(nullptr);
        case ListKind::FreeTexts:
            return std::make_unique<TList_freetexts>(nullptr);
        case ListKind::Stamps:
            return std::make_unique<TList_razitka>(nullptr);
        case ListKind::DictTypes:
            return std::make_unique<TList_dict>(nullptr);
        case ListKind::Submodels:
            return std::make_unique<TList_submodels>(nullptr);
        case ListKind::SubmodelItems:
            return std::make_unique<Tlist_submod_items>(nullptr);
        case ListKind::NoteList:
            return std::make_unique<TList_poznamky>(nullptr);
        case ListKind::Triggers:
            return std::make_unique<TList_Triggry>(nullptr);
        case ListKind::CheckDicts:
            return std::make_unique<TList_CheckDict>(nullptr);
        case ListKind::DefaultDicts:
            return std::make_unique<TList_DefaultDict>(nullptr);
        case ListKind::UserEditors:
            return std::make_unique<TList_UserEdit>(nullptr);
        case ListKind::DataStores:
            return std::make_unique<TList_DataStore>(nullptr);
        case ListKind::Terminators:
            return std::make_unique<TList_Terminator>(nullptr);
        case ListKind::Processes:
            return std::make_unique<TList_Proces>(nullptr);
        case ListKind::DataFlows:
            return std::make_unique<TList_DataFlow>(nullptr);
        case ListKind::AlterKeys:
            return std::make_unique<TList_AlterKeys>(nullptr);
        case ListKind::AlterKeyItems:
            return std::make_unique<TList_AlterKeyItems>(nullptr);
        case ListKind::UserRoles:
            return std::make_unique<TList_UserRole>(nullptr);
        case ListKind::UserPermiss:
            return std::make_unique<TList_UserPermiss>(nullptr);
        case ListKind::Users:
            return std::make_unique<TList_Users>(nullptr);
        case ListKind::UserRoleUsers:
            return std::make_unique<TList_UserRoleUsers>(nullptr);
        case ListKind::ToDoItems:
            return std::make_unique<TList_ToDo>(nullptr);
        case ListKind::TextObjects:
            return std::make_unique<TList_TextObjects>(nullptr);
        // Neither kind has a list to build here. The token test handles templates before it calls
        // this function, and data types have no token, so null is not reached for them.
        case ListKind::ModelTemplates:
        case ListKind::DataTypes:
            return nullptr;
    }
    return nullptr;
}

TEST(ClassTokenTableTest, EveryTokenResolvesToItsListAndBack) {
    // Both sets collect what has been seen: insert reports false in second for a value already
    // there, so a token or a kind entered twice fails.
    std::set<uint16_t> tokens;
    std::set<ListKind> kinds;
    for (const ModelListToken& entry : kModelListTokens) {
        // Both directions are checked for each entry. With a duplicated token one lookup could
        // still succeed for the first entry, and the sets below name the duplicate directly.
        EXPECT_EQ(ListKindOfClassToken(entry.classToken), entry.kind) << entry.classToken;
        EXPECT_EQ(ClassTokenOfListKind(entry.kind), entry.classToken) << entry.classToken;
        EXPECT_TRUE(tokens.insert(entry.classToken).second) << entry.classToken;
        EXPECT_TRUE(kinds.insert(entry.kind).second) << entry.classToken;
    }
    EXPECT_EQ(ClassTokenOfListKind(ListKind::DataTypes), std::nullopt);  // no data type is stored there
}

TEST(ClassTokenTableTest, TokensAreThoseTheItemClassesWrite) {
    for (const ModelListToken& entry : kModelListTokens) {
        if (entry.kind == ListKind::ModelTemplates) {
            // Templates have no list here, so their token is read from the item class's field
            // description instead.
            EXPECT_EQ(TTemplate::Fields().ClassToken(), entry.classToken);
            continue;
        }
        std::unique_ptr<TListCleared> list = ListOfKind(entry.kind);
        // The assertion ends the test before a null list is used below.
        ASSERT_NE(list, nullptr) << entry.classToken;
        // The note list reports no single token for its items, although its kind has an entry in
        // the table. The absence itself is pinned, so that a token appearing there is noticed.
        if (entry.kind == ListKind::NoteList) {
            EXPECT_EQ(list->ItemClassToken(), std::nullopt);
        } else {
            EXPECT_EQ(list->ItemClassToken(), entry.classToken) << list->ClassName();
        }
    }
}

TEST(ClassTokenTableTest, OtherWordsResolveToNothing) {
    // Section words, the unused numbers below 499, field tags and the top of the range.
    int resolved = 0;
    // The counter is wider than the token: a 16-bit one would wrap from 0xFFFF to 0 and the loop
    // would never end.
    for (uint32_t word = 0; word <= 0xFFFF; ++word) {
        if (ListKindOfClassToken(static_cast<uint16_t>(word))) {
            ++resolved;
            // These are the only words allowed to resolve. The check alone would also pass if some
            // of them were missing, which the count after the loop rules out.
            EXPECT_TRUE((word >= 103 && word <= 110) || word == 113 || word == 114 || word == 115 ||
                        (word >= 120 && word <= 137 && word != 124))
                << word;
        }
    }
    // The ranges hold 8 words from 103 to 110, then 3 from 113 to 115, then 17 from 120 to 137
    // without 124, together 28. A new entry in the table needs both this number and the condition
    // above changed.
    EXPECT_EQ(resolved, 28);
}

TEST(ClassTokenTableTest, WriterOrderStartsWithEntitiesAndEndsWithTextObjects) {
    EXPECT_EQ(kModelListTokens.front().kind, ListKind::Entities);
    // Positions count from 0, so this is the eleventh entry. Inserting or moving an entry ahead of
    // a pinned position shifts it and fails here, while both lookups would go on working.
    EXPECT_EQ(kModelListTokens[10].kind, ListKind::NoteList);
    EXPECT_EQ(kModelListTokens[13].kind, ListKind::CheckDicts);  // the check dictionary before the default one
    EXPECT_EQ(kModelListTokens[14].kind, ListKind::DefaultDicts);
    EXPECT_EQ(kModelListTokens[18].kind, ListKind::Processes);  // after the data stores and terminators
    EXPECT_EQ(kModelListTokens.back().kind, ListKind::TextObjects);
}

}  // namespace
}  // namespace zentaro::testing
