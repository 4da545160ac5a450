#include "reveng/common/OriginalNames.h"

#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TRelace.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserRole.h"
#include "project/projekt/TProjekt.h"
#include "reveng/access/Transliteration.h"

namespace zentaro::reveng {

namespace {

// One name field of an object: its text, and whether NAME goes with it.
struct Field {
    const char* variable;  // where the original goes
    const char* kind;      // what the name is; nullptr: the object's own kind
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
};

class NameKeeper {
public:
    NameKeeper(TProjekt& model, const std::vector<access::LossyText>& lossy) : model_(model) {
        for (const access::LossyText& text : lossy) {
            originals_.emplace(text.form, access::EscapedOriginal(text.original));
        }
    }

    // First every name read as it was, then the changed ones, which keep out of their way.
    std::vector<std::string> Run() {
        if (originals_.empty()) {
            return {};
        }
        for (collecting_ = true;; collecting_ = false) {
            Pass();
            if (!collecting_) {
                return lines_;
            }
        }
    }

private:
    void Pass() {
        TellEntities();
        TellAttributes();
        for (TRelace* r : model_.Relations.Items()) {
            Tell(*r, "Foreign key", "", 0,
                 {Primary(*r, r->NAME, &r->FKCONSTRAINT),
                  Other(r->FKCONSTRAINT, "OriginalFKCONSTRAINT", "Foreign key constraint")});
        }
        for (TAlterKey* k : model_.AlterKeys.Items()) {
            Tell(*k, "Key", TableOf(k->ENTITYID), k->ENTITYID, {Primary(*k, k->ALTERKEYNAME)});
        }
        for (TIndex* i : model_.Indexes.Items()) {
            Tell(*i, "Index", TableOf(i->ENTITYID), i->ENTITYID, {Primary(*i, i->NAME)});
        }
        for (TTrigger* t : model_.Triggers.Items()) {
            const char* kind = t->TYPE == TTrigger::kTrigger ? "Trigger"
                               : t->TYPE == TTrigger::kView  ? "View"
                                                             : "Procedure";
            Tell(*t, kind, TableOf(t->ENTITYID), t->ENTITYID, {Primary(*t, t->NAME)});
        }
        for (TDict_item* d : model_.DictTypes.Items()) {
            Tell(*d, "Type", "", 0, {Primary(*d, d->DICTNAME)});
        }
        for (TUser* u : model_.Users.Items()) {
            Tell(*u, "User", "", 0, {Primary(*u, u->USERNAME)});
        }
        for (TUserRole* r : model_.UserRoles.Items()) {
            Tell(*r, "Role", "", 0, {Primary(*r, r->USERROLENAME)});
        }
        for (TTextObject* o : model_.TextObjects.Items()) {
            Tell(*o, "Object", "", 0, {Primary(*o, o->NAME)});
        }
    }

    // The primary name of an object: NAME goes with it when they were equal; so does `also`.
    template <class Text>
    static Field Primary(TBase& object, Text& field, std::string* also = nullptr) {
        return {kOriginalNameVariable, nullptr, [&field] { return std::string(field); },
                [&object, &field, also](const std::string& text) {
                    if (object.NAME == field) {
                        object.NAME = text;
                    }
                    if (also != nullptr && *also == field) {
                        *also = text;
                    }
                    field = text;
                }};
    }
    static Field Other(std::string& field, const char* variable, const char* kind) {
        return {variable, kind, [&field] { return field; }, [&field](const std::string& text) { field = text; }};
    }
    static Field Other(CompactText& field, const char* variable, const char* kind) {
        return {variable, kind, [&field] { return field.str(); }, [&field](const std::string& text) { field = text; }};
    }

    std::string TableOf(int32_t entityId) const {
        const TEntita* entity = entityId != 0 ? model_.Entities.FindById(entityId) : nullptr;
        return entity != nullptr ? entity->TABLENAME : std::string();
    }

    void TellEntities() {
        for (TEntita* e : model_.Entities.Items()) {
            Tell(*e, "Table", "", 0,
                 {Primary(*e, e->TABLENAME), Other(e->PKCONSTRAINT, "OriginalPKCONSTRAINT", "Primary key")});
        }
    }
    void TellAttributes() {
        for (TAtribut* a : model_.Attributes.Items()) {
            Tell(*a, "Column", TableOf(a->ENTITYID), a->ENTITYID,
                 {Primary(*a, a->COLNAME), Other(a->UNIQUECONSTRAINT, "OriginalUNIQUECONSTRAINT", "Unique constraint"),
                  Other(a->CHECKCONSTRAINT, "OriginalCHECKCONSTRAINT", "Check constraint"),
                  Other(a->DEFAULTCONSTRAINT, "OriginalDEFAULTCONSTRAINT", "Default constraint")});
        }
    }

    void Tell(TBase& object, const char* kind, const std::string& table, int32_t owner, std::vector<Field> fields) {
        for (size_t k = 0; k < fields.size(); ++k) {
            const Field& field = fields[k];
            std::string name = field.get();
            const auto original = originals_.find(name);
            std::set<std::string>& taken = taken_[{kind, owner}];
            if (collecting_) {
                if (k == 0 && original == originals_.end()) {
                    taken.insert(cp1250::UpperCase(name));
                }
                continue;
            }
            if (original == originals_.end() || name.empty()) {
                continue;
            }
            if (k == 0) {
                // Kept apart from the names its kind has in the owner, when the form made it equal to one.
                const std::string base = name;
                for (int n = 2; taken.count(cp1250::UpperCase(name)) != 0; ++n) {
                    name = base + "_" + std::to_string(n);
                }
                if (name != base) {
                    field.set(name);
                }
                taken.insert(cp1250::UpperCase(name));
            }
            object.UserVariables().SetString(field.variable, original->second);
            // A further name of a table is told with the table's name.
            const std::string owner = k > 0 && table.empty() ? fields[0].get() : table;
            const std::string where = owner.empty() ? std::string() : " of table " + owner;
            const std::string line = Format("%s %s%s is %s in the model.", field.kind != nullptr ? field.kind : kind,
                                            original->second.c_str(), where.c_str(), name.c_str());
            if (told_.insert(line).second) {
                lines_.push_back(line);
            }
        }
    }

    TProjekt& model_;
    std::unordered_map<std::string, std::string> originals_;  // form -> escaped original
    std::map<std::pair<std::string, int32_t>, std::set<std::string>> taken_;
    std::set<std::string> told_;
    bool collecting_ = true;
    std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> KeepOriginalNames(TProjekt& model, const std::vector<access::LossyText>& lossy) {
    return NameKeeper(model, lossy).Run();
}

std::string ChangedNamesMessage(const std::vector<std::string>& lines) {
    std::string text =
        "These names use characters that the model cannot hold; the model has them in another "
        "form and each object keeps the original in its user variable \"OriginalName\":";
    for (const std::string& line : lines) {
        text += "\r\n" + line;
    }
    return text;
}

}  // namespace zentaro::reveng
