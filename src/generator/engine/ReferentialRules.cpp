#include "generator/engine/ReferentialRules.h"

#include "generator/engine/GenerationOptions.h"
#include "model/objects/TRelace.h"

namespace zentaro {

namespace {

// Action codes of a relationship.
constexpr uint8_t kSetNull = 1;
constexpr uint8_t kRestrict = 2;
constexpr uint8_t kCascade = 3;
constexpr uint8_t kSetDefault = 4;

struct CaseRule {
    uint8_t TRelace::*action;
    uint8_t value;
    uint8_t TRelace::*method;
    bool GenerationOptions::*declarativeByDefault;
};

constexpr std::array<CaseRule, kReferentialCaseCount> kRules = {{
    {&TRelace::PARENTUPDATEINTEGRITY, kRestrict, &TRelace::LDRIPARUPDRESTRICT, &GenerationOptions::LPARUPDRESTDEKL},
    {&TRelace::PARENTUPDATEINTEGRITY, kCascade, &TRelace::LDRIPARUPDCASCADE, &GenerationOptions::LPARUPDCASCDEKL},
    {&TRelace::PARENTUPDATEINTEGRITY, kSetNull, &TRelace::LDRIPARUPDSETNULL, &GenerationOptions::LPARUPDSETNULLDEKL},
    {&TRelace::PARENTUPDATEINTEGRITY, kSetDefault, &TRelace::LDRIPARUPDSETDEFAULT,
     &GenerationOptions::LPARUPDSETDEFAULTDEKL},
    {&TRelace::PARENTDELETEINTEGRITY, kRestrict, &TRelace::LDRIPARDELRESTRICT, &GenerationOptions::LPARDELRESTDEKL},
    {&TRelace::PARENTDELETEINTEGRITY, kCascade, &TRelace::LDRIPARDELCASCADE, &GenerationOptions::LPARDELCASCDEKL},
    {&TRelace::PARENTDELETEINTEGRITY, kSetNull, &TRelace::LDRIPARDELSETNULL, &GenerationOptions::LPARDELSETNULLDEKL},
    {&TRelace::PARENTDELETEINTEGRITY, kSetDefault, &TRelace::LDRIPARDELSETDEFAULT,
     &GenerationOptions::LPARDELSETDEFAULTDEKL},
    {&TRelace::CHILDINSERTINTEGRITY, kRestrict, &TRelace::LDRICHILDINSRESTRICT, &GenerationOptions::LCHILDINSRESTDEKL},
    {&TRelace::CHILDUPDATEINTEGRITY, kRestrict, &TRelace::LDRICHILDUPDRESTRICT, &GenerationOptions::LCHILDUPDRESTDEKL},
}};

const CaseRule& RuleOf(ReferentialCase c) {
    return kRules[static_cast<size_t>(c)];
}

// Generation methods of a case.
constexpr uint8_t kByDefault = 0;
constexpr uint8_t kDeclarative = 1;
constexpr uint8_t kTrigger = 2;

}  // namespace

bool HasAction(const TRelace& relation, ReferentialCase c) {
    return relation.*RuleOf(c).action == RuleOf(c).value;
}

bool NeedsTrigger(const TRelace& relation, const GenerationOptions& options, ReferentialCase c) {
    const uint8_t method = relation.*RuleOf(c).method;
    const bool declarativeByDefault = options.*RuleOf(c).declarativeByDefault;
    return (method == kByDefault && !declarativeByDefault) || method == kTrigger;
}

ReferentialState ReferentialStateOf(const TRelace& relation, const GenerationOptions& options) {
    ReferentialState state;
    for (int i = 0; i < kReferentialCaseCount; ++i) {
        const auto c = static_cast<ReferentialCase>(i);
        if (!HasAction(relation, c)) {
            continue;
        }
        const uint8_t method = relation.*RuleOf(c).method;
        const bool declarativeByDefault = options.*RuleOf(c).declarativeByDefault;
        state.declarative[i] = (method == kByDefault && declarativeByDefault) || method == kDeclarative;
        state.trigger[i] = NeedsTrigger(relation, options, c);
    }
    return state;
}

}  // namespace zentaro
