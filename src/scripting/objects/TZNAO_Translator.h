#pragma once

#include <map>
#include <string>

#include "model/automation/TZNAO.h"

namespace zentaro {

// The script object "Translator": a vocabulary of texts by key, filled by a script with Add and
// read with Translate, so one template speaks several languages. Keys compare without regard to
// case; the first text given for a key stays. It has no InterfaceName and no Members.
class TZNAO_Translator : public TZNAO2 {
public:
    const char* ClassName() const override { return "TZNAO_Translator"; }
    std::string GetInterfaceName() const override { return "ITranslator"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    void Add(const std::string& key, const std::string& text);
    // Mode 1: the first character in capitals (unless CurrentLng is "JPN" as set), 2: the whole
    // text; a missing key answers "Undef_Voc:'key'".
    std::string Translate(const std::string& key, int32_t mode) const;
    // Empties the vocabulary; the languages stay.
    void Clear() { vocabulary_.clear(); }

    // CurrentLng when it is set, else DefaultLng.
    std::string GetCurrentLng() const { return CurrentLng.empty() ? DefaultLng : CurrentLng; }

    std::string DefaultLng = "enu";
    std::string CurrentLng;

private:
    std::map<std::string, std::string> vocabulary_;  // by the key in capitals
};

}  // namespace zentaro
