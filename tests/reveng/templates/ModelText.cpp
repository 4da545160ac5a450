/*
 * Writes a model out as text that a test can compare as a string, and changes code objects inside
 * a model. ModelText writes dictionary types, then entities, each followed by its indented
 * attributes, keys and indexes, then relations, code, text objects and security, all into one
 * stream. Objects refer to each other by id, so the helpers walk the lists to find names, and an
 * id not found comes out as a question mark instead of stopping the test. ScratchModelText picks
 * lines by how they begin, so the first word of a line matters to it.
 */
#include "reveng/templates/ModelText.h"

#include <gtest/gtest.h>

#include <sstream>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "model/objects/TRelace.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TTyp.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "model/objects/TUserRoleUser.h"
#include "project/projekt/TProjekt.h"

namespace zentaro::testing {

namespace {

// Line breaks shown as "|" so that one object stays on one line.
std::string OneLine(const std::string& text) {
    // CR LF goes first: the other way round, "a\r\nb" would become "a\r|b" instead of "a|b". A
    // lone CR stays in the text.
    return ReplaceTextAll(ReplaceTextAll(text, "\r\n", "|"), "\n", "|");
}

std::string Lines(const StringList& lines) {
    return OneLine(JoinLines(lines));
}

// Takes any list whose items have ID and NAME. The first item with the id wins; id 17 without an
// item gives "?17", so a dangling reference shows up in the compared text.
template <typename List>
std::string NameOf(const List& list, int32_t id) {
    for (const auto* item : list.Items()) {
        if (item->ID == id) {
            return item->NAME;
        }
    }
    return "?" + std::to_string(id);
}

std::string TypeName(const TProjekt& model, int32_t id) {
    const TList_typ* types = model.DataTypes();
    // A null type list and an unknown id end alike, in "?" and the id.
    const TTyp* type = types != nullptr ? types->FindById(id) : nullptr;
    return type != nullptr ? type->NAME : "?" + std::to_string(id);
}

// The pointer returned belongs to the model; null means that no attribute has the id.
const TAtribut* AttributeOf(const TProjekt& model, int32_t id) {
    for (const TAtribut* a : model.Attributes.Items()) {
        if (a->ID == id) {
            return a;
        }
    }
    return nullptr;
}

// Unlike NameOf, this gives a bare "?" without the id for an unknown column.
std::string ColumnOf(const TProjekt& model, int32_t id) {
    const TAtribut* a = AttributeOf(model, id);
    return a != nullptr ? a->COLNAME.str() : "?";
}

// Attributes of all entities share one list, so it is filtered by owner and the columns keep that
// list's order. Optional parts are written only where they are set, which keeps lines short.
void Attributes(const TProjekt& model, const TEntita& entity, std::ostream& out) {
    for (const TAtribut* a : model.Attributes.Items()) {
        if (a->ENTITYID != entity.ID) {
            continue;
        }
        out << "  attr " << a->COLNAME;
        // Either difference writes both parts: a NAME "Id" over a COLNAME "id" with no role gives
        // " name=Id role=".
        if (a->NAME != a->COLNAME || !a->ROLENAME.empty()) {
            out << " name=" << a->NAME << " role=" << a->ROLENAME;
        }
        // A dictionary type takes the place of the data type: its own "dict" line tells the type,
        // and DATATYPEID is not written here.
        if (a->DICTTYPEID != 0) {
            out << " dict=" << NameOf(model.DictTypes, a->DICTTYPEID);
        } else {
            out << " type=" << TypeName(model, a->DATATYPEID);
        }
        // One value that is not zero writes both: length 10 without decimals gives "(10,0)".
        if (a->LENGTH != 0 || a->DECIMAL != 0) {
            out << "(" << a->LENGTH << "," << a->DECIMAL << ")";
        }
        out << (a->NOTNULL ? " notnull" : "") << (a->PK ? " pk" : "") << (a->FORCEDPK ? " forcedpk" : "");
        if (a->UNIQUE) {
            out << " unique=" << a->UNIQUECONSTRAINT;
        }
        if (!a->DEFAULT.empty()) {
            out << " default=" << a->DEFAULT;
        }
        if (!a->CHECK.empty()) {
            out << " check=" << a->CHECKCONSTRAINT << ":" << a->CHECK;
        }
        if (!a->USERDATATYPE.empty()) {
            out << " usertype=" << a->USERDATATYPE;
        }
        if (!a->DESCRIPTION.empty()) {
            out << " descr=" << OneLine(a->DESCRIPTION);
        }
        // StoreToLines must come before Lines is read, since the lines are what gets written
        // below.
        a->UserVariables().StoreToLines();
        if (!a->UserVariables().Lines().empty()) {
            out << " vars=" << Lines(a->UserVariables().Lines());
        }
        out << "\n";
    }
}

// The order of columns in a key or index is the order of its items in the model's item list, so
// the same columns turned round give a different text.
void Keys(const TProjekt& model, const TEntita& entity, std::ostream& out) {
    for (const TAlterKey* key : model.AlterKeys.Items()) {
        if (key->ENTITYID != entity.ID) {
            continue;
        }
        out << "  ak " << key->ALTERKEYNAME << " (";
        // Empty before the first column and a comma after it, which gives "(a,b)", and "()" for a
        // key without items.
        const char* separator = "";
        for (const TAlterKeyItem* item : model.AlterKeyItems.Items()) {
            if (item->ALTERKEYID == key->ID) {
                out << separator << ColumnOf(model, item->ATTRIBUTEID);
                separator = ",";
            }
        }
        out << ")\n";
    }
    for (const TIndex* index : model.Indexes.Items()) {
        if (index->ENTITYID != entity.ID) {
            continue;
        }
        out << "  index " << index->NAME << (index->UNIQUE ? " unique" : "") << (index->CLUSTERED ? " clustered" : "")
            << (index->DESCENDING ? " descending" : "");
        // An index without STAND shows its expression even when that is empty.
        if (!index->STAND) {
            out << " expr=" << index->EXPRESSION;
        }
        if (!index->FILTER.empty()) {
            out << " filter=" << index->FILTER;
        }
        out << " (";
        const char* separator = "";
        for (const TIndex_item* item : model.IndexItems.Items()) {
            if (item->INDEXID == index->ID) {
                out << separator << ColumnOf(model, item->ATTRIBUTEID) << (item->DESCENDING ? " desc" : "");
                separator = ",";
            }
        }
        out << ")\n";
    }
}

void Relations(const TProjekt& model, std::ostream& out) {
    for (const TRelace* r : model.Relations.Items()) {
        // The int casts make these values print as digits even where a field is of a
        // character-sized type.
        out << "rel " << r->NAME << " " << NameOf(model.Entities, r->PARENTENTITYID) << "->"
            << NameOf(model.Entities, r->CHILDENTITYID) << " type=" << int(r->TYPE) << " key=" << int(r->KEYTYPE);
        // KEYTYPE decides which list ATTRIBUTEKEYID points into: 2 is an alternate key, 1 a single
        // attribute. For other values only the number is written, as in "key=0".
        if (r->KEYTYPE == 2) {
            out << ":" << NameOf(model.AlterKeys, r->ATTRIBUTEKEYID);
        } else if (r->KEYTYPE == 1) {
            out << ":" << ColumnOf(model, r->ATTRIBUTEKEYID);
        }
        out << " upd=" << int(r->PARENTUPDATEINTEGRITY) << " del=" << int(r->PARENTDELETEINTEGRITY) << " (";
        const char* separator = "";
        for (const TAtribut* a : model.Attributes.Items()) {
            // One column can serve several relations: its primary foreign key and its extra ones
            // are gathered together, then matched against this relation.
            std::vector<ForeignKeyRef> refs;
            // Zero means that the column has no primary foreign key, so none is asked for.
            if (a->RELATIONFKID != 0) {
                refs.push_back(a->PrimaryForeignKey());
            }
            refs.insert(refs.end(), a->ExtraForeignKeys.begin(), a->ExtraForeignKeys.end());
            for (const ForeignKeyRef& ref : refs) {
                if (ref.relationId == r->ID) {
                    // Child column first, then the parent's: a column p referring to id gives
                    // "p=id".
                    out << separator << a->COLNAME << "=" << ColumnOf(model, ref.attrId);
                    separator = ",";
                }
            }
        }
        out << ")";
        if (!r->DESCRIPTION.empty()) {
            out << " descr=" << OneLine(r->DESCRIPTION);
        }
        out << "\n";
    }
}

// The words "user " and "role " at the start of these lines are what ScratchModelText looks for;
// change them in both places.
void Security(const TProjekt& model, std::ostream& out) {
    for (const TUser* u : model.Users.Items()) {
        out << "user " << u->USERNAME << (u->DESCRIPTION.empty() ? "" : " descr=" + OneLine(u->DESCRIPTION)) << "\n";
    }
    for (const TUserRole* r : model.UserRoles.Items()) {
        out << "role " << r->USERROLENAME << (r->DESCRIPTION.empty() ? "" : " descr=" + OneLine(r->DESCRIPTION))
            << "\n";
    }
    for (const TUserRoleUser* m : model.UserRoleUsers.Items()) {
        out << "member " << NameOf(model.UserRoles, m->ROLEID) << " " << NameOf(model.Users, m->USERID) << "\n";
    }
    for (const TUserPermiss* p : model.UserPermiss.Items()) {
        // An owner that is not a user is looked up among the roles.
        out << "perm "
            << (p->OWNERTYPE == TUserPermiss::kOwnerUser ? NameOf(model.Users, p->OWNERID)
                                                         : NameOf(model.UserRoles, p->OWNERID));
        // An object that is not an entity is looked up among the triggers, the list that also
        // gives the "code" lines. The rights follow as letters in a fixed order, so select and
        // update read "SU".
        out << " on " << int(p->OBJECTTYPE) << ":"
            << (p->OBJECTTYPE == TUserPermiss::kObjectEntity ? NameOf(model.Entities, p->OBJECTID)
                                                             : NameOf(model.Triggers, p->OBJECTID))
            << " " << (p->SELECT ? "S" : "") << (p->INSERT ? "I" : "") << (p->UPDATE ? "U" : "")
            << (p->DELETE ? "D" : "") << (p->DRI ? "R" : "") << (p->EXECUTE ? "X" : "") << "\n";
    }
}

}  // namespace

std::string ModelText(const TProjekt& model) {
    std::ostringstream out;
    for (const TDict_item* d : model.DictTypes.Items()) {
        // Default and check are written even when empty, unlike those of an attribute.
        out << "dict " << d->NAME << " type=" << TypeName(model, d->DATATYPEID) << "(" << d->LENGTH << "," << d->DECIMAL
            << ") default=" << d->DEFAULT << " check=" << d->CHECK;
        if (!d->USERDATATYPE.empty()) {
            out << " usertype=" << d->USERDATATYPE;
        }
        if (!d->DESCRIPTION.empty()) {
            out << " descr=" << OneLine(d->DESCRIPTION);
        }
        out << "\n";
    }
    for (const TEntita* e : model.Entities.Items()) {
        out << "entity " << e->TABLENAME << (e->NAME != e->TABLENAME ? " name=" + e->NAME : "");
        if (!e->PKCONSTRAINT.empty()) {
            out << " pk=" << e->PKCONSTRAINT;
        }
        out << (e->DEPENDENT ? " dependent" : "");
        if (!e->STORAGE.empty()) {
            out << " storage=" << Lines(e->STORAGE);
        }
        if (!e->DESCRIPTION.empty()) {
            out << " descr=" << Lines(e->DESCRIPTION);
        }
        if (!e->USERTRIGGER.empty()) {
            out << " others=" << Lines(e->USERTRIGGER);
        }
        out << "\n";
        Attributes(model, *e, out);
        Keys(model, *e, out);
    }
    Relations(model, out);
    for (const TTrigger* t : model.Triggers.Items()) {
        out << "code " << int(t->TYPE) << " " << t->NAME;
        // A zero ENTITYID marks code that belongs to no table, so " on " is left out.
        if (t->ENTITYID != 0) {
            out << " on " << NameOf(model.Entities, t->ENTITYID);
        }
        out << ": " << Lines(t->SOURCE) << "\n";
    }
    for (const TTextObject* t : model.TextObjects.Items()) {
        out << "text " << t->TYPE << " " << t->NAME << ": " << Lines(t->SOURCE) << "\n";
    }
    Security(model, out);
    return out.str();
}

std::string ScratchModelText(const TProjekt& model, const std::string& scratch, const std::string& own) {
    std::string text;
    // The text is converted to UTF-8 before the replacement, so `scratch` has to be given in
    // UTF-8. Each occurrence is replaced, also inside longer names: with "zt1" as scratch, "zt10"
    // becomes "S0".
    for (const std::string& line : SplitLines(ReplaceTextAll(cp1250::ToUtf8(ModelText(model)), scratch, "S"))) {
        // rfind from position 0 tests only the start of the line. Lines of members and permissions
        // are not filtered.
        const bool security = line.rfind("user ", 0) == 0 || line.rfind("role ", 0) == 0;
        // `own` is sought in the whole line, description included, and after the replacement, so
        // it must be written as it reads with S in place of the scratch name.
        if (!security || line.find(own) != std::string::npos) {
            text += line + "\n";
        }
    }
    return text;
}

void ReplaceInCode(TProjekt& model, const std::string& label, const std::string& from, const std::string& to) {
    auto* code = static_cast<TTrigger*>(model.Triggers.FindByName(label));
    // ASSERT_NE leaves only this function, which must therefore return void; the calling test runs
    // on unless it checks for a fatal failure.
    ASSERT_NE(code, nullptr) << label;
    const std::string text = JoinLines(code->SOURCE);
    // The search runs over the joined text, so `from` may span several lines. Checking first keeps
    // a test from going on unnoticed with unchanged code.
    ASSERT_NE(text.find(from), std::string::npos) << from << " in\n" << text;
    // Replaces each occurrence of `from`, not just the first.
    code->SOURCE = SplitLines(ReplaceTextAll(text, from, to));
}

}  // namespace zentaro::testing
