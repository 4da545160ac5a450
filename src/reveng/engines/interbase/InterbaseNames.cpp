/*
 * Puts names that a dialect 3 server would fold to upper case into the quoted form the model uses
 * for them. ModelName decides for a single name, Quote and QuoteNames apply it in place to chosen
 * members of whole object lists, and KeepCaseOfNames picks the lists. It has to run once, after
 * the conversions, because they match model names against the bare catalogue names.
 */
#include "model/common/Ascii.h"
#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TRelace.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/interbase/InterbaseRows.h"
#include "reveng/engines/interbase/TRevInterb.h"

namespace zentaro::interbase {

// For example, Orders becomes "Orders" in quotes, while ORDERS, 1abc and my table come back
// unchanged: the first has no lower-case letter, the others are not plain.
std::string ModelName(std::string_view name) {
    bool plain = !name.empty() && IsAsciiLetter(name.front());
    bool lower = false;
    for (const char c : name) {
        plain = plain && (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_');
        lower = lower || IsAsciiLower(c);
    }
    // The size test keeps a name that is one lone quote character from counting as both opening
    // and closing quote.
    const bool quoted = name.size() > 1 && name.front() == '"' && name.back() == '"';
    if ((plain && lower) || quoted) {
        return "\"" + ReplaceTextAll(name, "\"", "\"\"") + "\"";
    }
    return std::string(name);
}

namespace {

template <class Text>
void Quote(Text& name) {
    if (!name.empty()) {
        name = ModelName(std::string(name));
    }
}

// The fields are pointers to members, so one call treats several names of each item.
template <class List, class... Fields>
void QuoteNames(List& list, Fields... fields) {
    for (auto* item : list.Items()) {
        (Quote(item->*fields), ...);
    }
}

}  // namespace

// A second pass would quote again, since an already quoted name gets its quotes doubled and a new
// pair around it.
void tRevInterb::KeepCaseOfNames(TProjekt& m) const {
    if (InterbaseType != kDialect3) {
        return;
    }
    QuoteNames(m.DictTypes, &TDict_item::NAME, &TDict_item::DICTNAME);
    // The names people read (entities', attributes' and relationships') stay without quotes.
    QuoteNames(m.Entities, &TEntita::TABLENAME, &TEntita::PKCONSTRAINT);
    QuoteNames(m.Attributes, &TAtribut::COLNAME, &TAtribut::ROLENAME, &TAtribut::UNIQUECONSTRAINT,
               &TAtribut::CHECKCONSTRAINT);
    QuoteNames(m.Indexes, &TIndex::NAME);
    QuoteNames(m.IndexItems, &TIndex_item::NAME);
    // A name made for what the server named is no catalogue name.
    for (TAlterKey* key : m.AlterKeys.Items()) {
        if (!key->ALTERKEYNAME.empty()) {
            Quote(key->NAME);
            Quote(key->ALTERKEYNAME);
        }
    }
    for (TRelace* relation : m.Relations.Items()) {
        if (!relation->FKCONSTRAINT.empty()) {
            Quote(relation->FKCONSTRAINT);
        }
    }
    QuoteNames(m.AlterKeyItems, &TAlterKeyItem::NAME);
    QuoteNames(m.Triggers, &TTrigger::NAME);
    QuoteNames(m.UserRoles, &TUserRole::NAME, &TUserRole::USERROLENAME);
    QuoteNames(m.Users, &TUser::NAME, &TUser::USERNAME);
    QuoteNames(m.UserPermiss, &TUserPermiss::NAME);
}

}  // namespace zentaro::interbase
