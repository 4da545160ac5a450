#include "versions/compare/StoredNames.h"

#include <typeinfo>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/CodeCreatedName.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTrigger.h"
#include "project/definitions/SqlQualifiedNames.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

SqlNames::Kind KindOf(const TBase& object) {
    return dynamic_cast<const TDict_item*>(&object) != nullptr ? SqlNames::Kind::Type : SqlNames::Kind::Object;
}

}  // namespace

StoredNames::StoredNames(TProjekt& model) {
    if (ttyp_sady* definition = model.TypeSet()) {
        rules_ = definition->SqlNameRules();
        definition_ = definition;
        lexicon_ = DefinitionLexicon(definition);
        pkNamesKept_ = model.GetConstraintPkSupp();
        std::string indexComments;
        indexCommentsKept_ = !definition->UserVariables().TryGetString("IndexComments", indexComments) ||
                             TrimBlanks(indexComments) != "0";
    }
}

const std::string& StoredNames::Key(std::string_view name, SqlNames::Kind kind) const {
    KeyMap& keys = keys_[kind == SqlNames::Kind::Type ? 1 : 0];
    if (const auto found = keys.find(name); found != keys.end()) {
        return found->second;
    }
    return keys.emplace(std::string(name), MadeKey(name, kind)).first->second;
}

std::string StoredNames::MadeKey(std::string_view name, SqlNames::Kind kind) const {
    if (rules_ != nullptr) {
        return StoredNameKey(*rules_, name, kind);
    }
    std::string key(TrimBlanksView(name));
    for (char& c : key) {
        c = static_cast<char>(cp1250::ToUpper(static_cast<unsigned char>(c)));
    }
    return key;
}

const std::string& StoredNames::PhysicalKey(const TBase& object) const {
    if (const auto* code = dynamic_cast<const TTrigger*>(&object)) {
        return CodeKey(*code);
    }
    return Key(object.GetPhysicalName(), KindOf(object));
}

const std::string& StoredNames::CodeKey(const TTrigger& code) const {
    return Key(CreatedNameOf(code, lexicon_));
}

bool StoredNames::SameNamedPhysically(const TBase& a, const TBase& b) const {
    // Of one class, one name is one key.
    return (typeid(a) == typeid(b) && a.GetPhysicalName() == b.GetPhysicalName()) || PhysicalKey(a) == PhysicalKey(b);
}

bool StoredNames::SameText(std::string_view a, std::string_view b) const {
    return rules_ != nullptr ? SameSqlText(*rules_, a, b) : a == b;
}

std::string StoredNames::MadePkName(const TEntita& table) const {
    const std::string pattern = table.ApplyNameRule(table.PKCONSTRAINT);
    if (definition_ == nullptr) {
        return pattern;
    }
    std::string made;
    definition_->MakeConstraintName(pattern, made, *rules_);
    return made;
}

bool StoredNames::SamePkName(const TEntita& a, const TEntita& b) const {
    // One rule filled in with the same names makes one name.
    const bool sameMade = a.PKCONSTRAINT == b.PKCONSTRAINT && (a.PKCONSTRAINT.find('%') == std::string::npos ||
                                                               (a.TABLENAME == b.TABLENAME && a.NAME == b.NAME));
    return !pkNamesKept_ || sameMade || Same(MadePkName(a), MadePkName(b));
}

bool StoredNames::SameNames(const TBase& a, const TBase& b) const {
    return a.NAME == b.NAME || Same(a.NAME, b.NAME, KindOf(a));
}

}  // namespace zentaro
