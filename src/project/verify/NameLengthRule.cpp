/*
 * Decides whether a name fits the length limit of a database definition and words the finding. The
 * constructor reads most settings once, but the maximum lengths are still fetched from the
 * definition on each call, so the definition must outlive the rule. Measuring takes the limit for
 * the kind, converts the name to its stored form, counts it in the database's unit and then tries
 * shortening, a later version's limit and a plain error, in that order.
 */
#include "project/verify/NameLengthRule.h"

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "project/definitions/SqlNames.h"

namespace zentaro {

NameLengthRule::NameLengthRule(ttyp_sady* definition) : definition_(definition) {
    if (definition_ == nullptr) {
        return;
    }
    names_ = definition_->SqlNameRules();
    database_ = definition_->NAME;
    bytes_ = definition_->GetNameLengthInBytes();
    shortens_ = definition_->GetLongNamesShortened();
    later_ = definition_->GetLaterNameLimit();
    // An unnamed version falls back to the database's name, so the messages in Measure have
    // something to print.
    if (later_.version.empty()) {
        later_.version = database_;
    }
    if (later_.laterVersion.empty()) {
        later_.laterVersion = database_;
    }
}

int32_t NameLengthRule::Limit(Kind kind) const {
    if (definition_ == nullptr) {
        return 0;
    }
    // Domains share the column limit. The return after the switch covers values outside the
    // enumeration.
    switch (kind) {
        case Kind::Table:
            return definition_->MAXLENGTHTABLENAME;
        case Kind::Index:
            return definition_->MAXLENGTHINDEXNAME;
        case Kind::Constraint:
            return definition_->GetConstraintLength();
        case Kind::Column:
        case Kind::Domain:
            return definition_->MAXLENGTHCOLNAME;
    }
    return 0;
}

std::string NameLengthRule::Stored(const std::string& name) const {
    if (names_ == nullptr) {
        return name;
    }
    try {
        return names_->StoredName(name);
    } catch (const ESqlName&) {
        // Measured as it stands: the generation says what is wrong with it.
        return name;
    }
}

size_t NameLengthRule::Length(const std::string& name) const {
    const std::string stored = Stored(name);
    // Names are held in the single-byte code page 1250, so size() is the number of characters,
    // while the UTF-8 size has to be computed.
    return bytes_ ? cp1250::Utf8Size(stored) : stored.size();
}

std::string NameLengthRule::Shortened(const std::string& stored, int32_t limit) const {
    // The caller passes a positive limit; a negative one would turn into a huge size here and cut
    // nothing.
    const auto size = static_cast<size_t>(limit);
    return bytes_ ? std::string(cp1250::Utf8Prefix(stored, size)) : stored.substr(0, size);
}

NameLengthRule::Verdict NameLengthRule::Measure(Kind kind, const std::string& name) const {
    Verdict verdict;
    // With a limit of 64, a database counting bytes passes names of up to 64 / 3 = 21 characters
    // at once, one counting characters those of up to 64.
    const int32_t limit = Limit(kind);
    // A character takes at most three bytes of UTF-8: shorter names need no closer look.
    if (limit <= 0 || IsBlank(name) || name.size() <= static_cast<size_t>(limit) / (bytes_ ? 3 : 1)) {
        return verdict;
    }
    const std::string stored = Stored(name);
    const size_t length = bytes_ ? cp1250::Utf8Size(stored) : stored.size();
    if (length <= static_cast<size_t>(limit)) {
        return verdict;
    }
    const int measured = static_cast<int>(length);
    // Tested before the later version's limit: a database that shortens accepts the name anyway,
    // so it is never an error here.
    if (shortens_) {
        verdict.level = Verdict::Level::Warning;
        verdict.shortened = Shortened(stored, limit);
        verdict.text = Format(" is %d %s long; %s takes at most %d and shortens it to \"%s\".", measured, Unit(),
                              database_.c_str(), limit, verdict.shortened.c_str());
        return verdict;
    }
    if (later_.length > 0) {
        // The later version counts characters.
        const int characters = static_cast<int>(stored.size());
        // With 30 bytes now and 128 characters later, a name of 40 plain letters is a warning and
        // one of 130 an error. The error leads with the later limit, as that one fails too.
        if (characters <= later_.length) {
            verdict.level = Verdict::Level::Warning;
            verdict.text = Format(" is %d %s long; %s takes at most %d %s, %s %d characters.", measured, Unit(),
                                  later_.version.c_str(), limit, Unit(), later_.laterVersion.c_str(), later_.length);
        } else {
            verdict.level = Verdict::Level::Error;
            verdict.text = Format(" is %d characters long; %s takes at most %d characters, %s %d %s.", characters,
                                  later_.laterVersion.c_str(), later_.length, later_.version.c_str(), limit, Unit());
        }
        return verdict;
    }
    verdict.level = Verdict::Level::Error;
    verdict.text = Format(" is %d %s long; %s takes at most %d.", measured, Unit(), database_.c_str(), limit);
    return verdict;
}

}  // namespace zentaro
