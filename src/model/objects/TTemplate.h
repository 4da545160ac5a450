#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/common/Guid.h"
#include "model/common/Text.h"

namespace zentaro {

// A named source text: a generator template of a database definition, a user's copy of one, a
// template of a model or of one entity, or a script (add-in, report, verification, reverse
// engineering, event). Template lists own them.
class TTemplate : public TBase2 {
public:
    // LEVEL values: the kinds of template.
    static constexpr uint8_t kSystem = 0;
    static constexpr uint8_t kUserSystem = 1;
    static constexpr uint8_t kDatabase = 2;
    static constexpr uint8_t kUserDatabase = 3;
    static constexpr uint8_t kModel = 4;
    static constexpr uint8_t kEntity = 5;
    static constexpr uint8_t kError = 6;
    // LANGUAGE values below those of the configured script languages.
    static constexpr int32_t kNoLanguage = 0;  // a generator template
    static constexpr int32_t kJScript = 1;
    static constexpr int32_t kVBScript = 2;
    static constexpr const char* kAnyUiLanguage = "---";

    // CREATED and MODIFIED are the owner's clock (the default clock without one).
    explicit TTemplate(ModelContext* owner);

    const char* ClassName() const override { return "TTemplate"; }
    std::string GetInterfaceName() const override { return "ITemplate"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    // Every field but Selected.
    void Assign(const TBase& source) override;

    bool HasPackage() const { return !PACKAGEGUID.IsNull(); }

    Guid PACKAGEGUID;  // the package it came with; null for none; not in the binary form
    std::string CAPTION;
    StringList VALUE;  // the source text
    bool ENABLED = true;
    uint8_t LEVEL = kSystem;
    int32_t LANGUAGE = kNoLanguage;
    std::string LANGUAGEWIN = kAnyUiLanguage;  // user-interface language code such as "enu"
    uint8_t CATEGORY = 0;                      // script category (reports, events ...)
    int32_t IDPARENT = 0;                      // the entity of an entity template
    bool MAINSCRIPT = false;                   // runnable by itself ("Executable")
    uint8_t EVENTSCRIPTTYPE = 0;               // 0 none, 1 on start, 2 on loading an HTML template
    std::string DESCRIPTION;
    std::string AUTHOR;
    std::string COMPANY;
    std::string VERSION;
    double CREATED = 0;
    double MODIFIED = 0;
    bool Selected = false;  // not stored; the check mark of the template export
    // Not stored: where the template editor left the caret, the selection and the view.
    std::array<int32_t, 3> EditorPosition{};
};

}  // namespace zentaro
