/*
 * Stores a script's texts under upper-cased keys and hands them back with the capitals the caller
 * asks for. Add and Translate convert the key in the same way, so "Yes" and "YES" meet at one
 * entry. The vocabulary isn't divided by language: CurrentLng affects only the capitals in mode 1.
 */
#include "scripting/objects/TZNAO_Translator.h"

#include "model/automation/CallContext.h"
#include "model/common/Cp1250.h"

namespace zentaro {

const MemberTable& TZNAO_Translator::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TZNAO_Translator>(nullptr, [](MemberTableBuilder<TZNAO_Translator>& b) {
            b.AddProcedure("Add", {ZNST_STRING, ZNST_STRING}, [](TZNAO_Translator& t, CallContext& ctx) {
                t.Add(ctx.ArgAsString(1), ctx.ArgAsString(2));
            });
            b.AddFunction("Translate", {ZNST_STRING, ZNST_INT}, [](TZNAO_Translator& t, CallContext& ctx) {
                ctx.ReturnString(t.Translate(ctx.ArgAsString(1), ctx.ArgAsInt(2)));
            });
            b.AddProperty(
                "DefaultLng", ZNST_STRING,
                [](TZNAO_Translator& t, CallContext& ctx) { t.DefaultLng = ctx.ArgAsString(1); },
                [](TZNAO_Translator& t, CallContext& ctx) { ctx.ReturnString(t.DefaultLng); });
            // The setter writes the field as given, but the getter falls back on DefaultLng, so a
            // script that reads CurrentLng before setting it gets "enu" by default.
            b.AddProperty(
                "CurrentLng", ZNST_STRING,
                [](TZNAO_Translator& t, CallContext& ctx) { t.CurrentLng = ctx.ArgAsString(1); },
                [](TZNAO_Translator& t, CallContext& ctx) { ctx.ReturnString(t.GetCurrentLng()); });
        });
    return table;
}

void TZNAO_Translator::Add(const std::string& key, const std::string& text) {
    // emplace leaves an existing entry alone: after Add("ok", "A") and Add("OK", "B") the text is
    // still "A".
    vocabulary_.emplace(cp1250::UpperCase(key), text);
}

std::string TZNAO_Translator::Translate(const std::string& key, int32_t mode) const {
    const auto found = vocabulary_.find(cp1250::UpperCase(key));
    if (found == vocabulary_.end()) {
        // Shows the key as the caller wrote it, not in capitals.
        return "Undef_Voc:'" + key + "'";
    }
    std::string text = found->second;
    // The empty check guards text[0]. The cast to unsigned char keeps letters above 127 from
    // turning negative on their way to ToUpper.
    if (mode == 1 && CurrentLng != "JPN" && !text.empty()) {
        text[0] = static_cast<char>(cp1250::ToUpper(static_cast<unsigned char>(text[0])));
    } else if (mode == 2) {
        text = cp1250::UpperCase(text);
    }
    return text;
}

}  // namespace zentaro
