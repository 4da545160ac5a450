#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "project/definitions/ttyp_sady.h"

namespace zentaro {

// What the model's database does with a name of one kind for its length. A name is measured as the
// catalogue holds it (SqlNames::StoredName), in bytes of UTF-8 where the definition counts bytes
// (lNameLengthInBytes), else in characters; a limit of 0 is none. A name over the limit is an error,
// except where the database shortens it the same way in every statement (lLongNamesShortened: a
// warning naming the shortened form) or where a later version of it takes the name
// (GetLaterNameLimit: a warning naming both versions).
class NameLengthRule {
public:
    enum class Kind { Table, Column, Index, Constraint, Domain };

    struct Verdict {
        enum class Level { Fits, Warning, Error };
        Level level = Level::Fits;
        // Follows the name's description: " is 64 bytes long; ...".
        std::string text;
        // The name the catalogue keeps once the database shortened it; empty when it does not.
        std::string shortened;
    };

    // Without a definition every name fits. The definition's name rules are taken once: a rule
    // serves one check of the model.
    explicit NameLengthRule(ttyp_sady* definition);

    Verdict Measure(Kind kind, const std::string& name) const;
    // The longest name of that kind the database takes; 0 for none.
    int32_t Limit(Kind kind) const;
    // The name's length as the database counts it.
    size_t Length(const std::string& name) const;
    // The name as the catalogue holds it; as it stands when the database cannot take it.
    std::string Stored(const std::string& name) const;
    bool Shortens() const { return shortens_; }
    // "bytes" or "characters".
    const char* Unit() const { return bytes_ ? "bytes" : "characters"; }
    const std::string& Database() const { return database_; }

private:
    std::string Shortened(const std::string& stored, int32_t limit) const;

    ttyp_sady* definition_;
    std::shared_ptr<const SqlNames> names_;
    std::string database_;
    bool bytes_ = false;
    bool shortens_ = false;
    ttyp_sady::LaterNameLimit later_;
};

}  // namespace zentaro
