/*
 * Moves the settings between a GlobalSettings object and two stores, driven by one table of rows.
 * Each row couples a store key and name with a pair of functions that turn one field into text and
 * back, so reading and writing are plain loops over the table. A read starts from the default,
 * lets valid stored texts replace it and then sets the field; a write sends the field's text to
 * the one store the row names. A field without a row is neither loaded nor saved.
 */
#include "project/settings/GlobalSettings.h"

#include <algorithm>
#include <type_traits>

#include "model/common/Text.h"
#include "project/settings/SettingsHive.h"

namespace zentaro {

namespace {

using P = ReadPass;
using W = WriteTarget;

// The field's C++ type alone picks the kind, so a colour must be declared uint32_t and a number
// int32_t. A field of another type stops the build at the static_assert instead of being stored
// wrongly.
template <class T>
constexpr SettingKind KindOf() {
    if constexpr (std::is_same_v<T, std::string>) {
        return SettingKind::Text;
    } else if constexpr (std::is_same_v<T, bool>) {
        return SettingKind::Boolean;
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        return SettingKind::Colour;
    } else {
        static_assert(std::is_same_v<T, int32_t>);
        return SettingKind::Integer;
    }
}

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "1" : "0";
    } else {
        // The cast makes a colour with its top bit set negative: the default colour 0x80000001 is
        // stored as -2147483647.
        return std::to_string(static_cast<int32_t>(value));
    }
}

// From a text that NormalizeSettingText accepted for T's kind.
template <class T>
T FromText(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        // Only the exact text "1" is true, so a raw "2" must have been normalised to "1" before it
        // gets here.
        return text == "1";
    } else {
        // For a colour the cast undoes the signed form: -2147483647 becomes 0x80000001 again.
        return static_cast<T>(StrToInt(text));
    }
}

// Builds a row for a plain field; the type T, deduced from the member pointer, selects both the
// kind and the conversions. The row keeps only views of its key and names, so they must outlive
// the table, as string literals do. An empty writtenKey or writtenName means that the reading
// spelling is also used for writing.
template <class T>
SettingRow Row(std::string_view key, std::string_view name, T GlobalSettings::*member, P pass, W written,
               std::string_view writtenKey = {}, std::string_view writtenName = {}) {
    return SettingRow{key,
                      name,
                      KindOf<T>(),
                      pass,
                      written,
                      writtenKey,
                      writtenName,
                      [member](const GlobalSettings& s) { return ToText(s.*member); },
                      [member](GlobalSettings& s, const std::string& text) { s.*member = FromText<T>(text); }};
}

enum class FontPart { Name, Size, Charset };

// Covers the parts of a Font, which a pointer to a GlobalSettings member cannot reach directly.
// The row starts with empty get and set functions, and the switch must fill both for every part,
// because calling an empty std::function throws.
SettingRow FontRow(std::string_view name, Font GlobalSettings::*font, FontPart part) {
    SettingRow row{"desktop", name,    part == FontPart::Name ? SettingKind::Text : SettingKind::Integer,
                   P::Both,   W::User, {},
                   {},        {},      {}};
    switch (part) {
        case FontPart::Name:
            row.get = [font](const GlobalSettings& s) { return (s.*font).name; };
            row.set = [font](GlobalSettings& s, const std::string& text) { (s.*font).name = text; };
            break;
        case FontPart::Size:
            row.get = [font](const GlobalSettings& s) { return std::to_string((s.*font).size); };
            row.set = [font](GlobalSettings& s, const std::string& text) { (s.*font).size = StrToInt(text); };
            break;
        case FontPart::Charset:
            row.get = [font](const GlobalSettings& s) { return std::to_string((s.*font).charset); };
            // A character-set code is one byte; another number keeps the value.
            row.set = [font](GlobalSettings& s, const std::string& text) {
                // A stored 300 is a valid integer and passes normalisation, so the range is
                // checked here; without the check the cast would wrap it to 44.
                const int32_t code = StrToInt(text);
                if (code >= 0 && code <= 255) {
                    (s.*font).charset = static_cast<uint8_t>(code);
                }
            };
            break;
    }
    return row;
}

// Each style flag is a Boolean row of its own, read and changed through the Font's Has and Set, so
// setting one row leaves the row of another style to decide its own flag.
SettingRow FontStyleRow(std::string_view name, Font GlobalSettings::*font, Font::Style style) {
    return SettingRow{"desktop",
                      name,
                      SettingKind::Boolean,
                      P::Both,
                      W::User,
                      {},
                      {},
                      [font, style](const GlobalSettings& s) { return std::string((s.*font).Has(style) ? "1" : "0"); },
                      [font, style](GlobalSettings& s, const std::string& text) { (s.*font).Set(style, text == "1"); }};
}

std::vector<SettingRow> BuildRows() {
    using S = GlobalSettings;
    // The pass and the target are chosen separately for each row. Rows with W::None, such as
    // "path" and "ScriptTimeLimit", are read but never saved. Rows with P::Both are never written
    // to the machine store, so a save leaves the machine-wide default as it was. A new setting
    // needs its field in GlobalSettings and a row here.
    std::vector<SettingRow> rows = {
        Row("directory", "files", &S::files, P::Both, W::User),
        Row("directory", "bitmaps", &S::bitmaps, P::User, W::User),
        Row("directory", "rtf", &S::rtf, P::Both, W::User),
        Row("directory", "filescript", &S::filescript, P::Both, W::User),
        Row("directory", "filereport", &S::filereport, P::User, W::User),
        Row("directory", "filehtml", &S::filehtml, P::Both, W::User),
        Row("directory", "filegaller", &S::filegaller, P::Machine, W::Machine),
        Row("directory", "filedef", &S::filedef, P::Machine, W::Machine),
        Row("directory", "filedefsalter", &S::filedefsalter, P::Machine, W::Machine),
        Row("directory", "path", &S::path, P::Machine, W::None),
        Row("directory", "pathstyles", &S::pathstyles, P::Machine, W::Machine),
        Row("directory", "alterdeffiles", &S::alterdeffiles, P::User, W::User, {}, "AlterDefFiles"),
        Row("directory", "SaveAlterTemplates", &S::SaveAlterTemplates, P::User, W::User),
        Row("directory", "XmlHeader", &S::XmlHeader, P::User, W::User),
        Row("directory", "LockFiles", &S::LockFiles, P::User, W::User),
        Row("directory", "backup", &S::backup, P::User, W::User),
        Row("directory", "extedit", &S::extedit, P::User, W::User),
        Row("namerules", "ruletablename", &S::ruletablename, P::Machine, W::Machine),
        Row("namerules", "rulecolname", &S::rulecolname, P::Machine, W::Machine),
        Row("namerules", "ruledictname", &S::ruledictname, P::Machine, W::Machine),
        Row("namerules", "rulepkconstraintname", &S::rulepkconstraintname, P::Machine, W::Machine),
        Row("integ", "parent_update", &S::parent_update, P::Machine, W::Machine),
        Row("integ", "parent_delete", &S::parent_delete, P::Machine, W::Machine),
        Row("integ", "child_insert", &S::child_insert, P::Machine, W::Machine),
        Row("integ", "child_update", &S::child_update, P::Machine, W::Machine),
        Row("desktop", "EditorFontName", &S::EditorFontName, P::Both, W::User),
        Row("desktop", "EditorFontSize", &S::EditorFontSize, P::Both, W::User),
        Row("desktop", "EditorFontCharset", &S::EditorFontCharset, P::Both, W::User),
        Row("desktop", "EditorFontBold", &S::EditorFontBold, P::Both, W::User),
        Row("desktop", "EditorFontItalic", &S::EditorFontItalic, P::Both, W::User),
        FontRow("GlobalFontName", &S::GlobalFont, FontPart::Name),
        FontRow("GlobalFontSize", &S::GlobalFont, FontPart::Size),
        FontRow("GlobalFontCharset", &S::GlobalFont, FontPart::Charset),
        Row("desktop", "GlobalFontColor", &S::GlobalFontColor, P::Both, W::User),
        FontStyleRow("GlobalFontBold", &S::GlobalFont, Font::kBold),
        FontStyleRow("GlobalFontItalic", &S::GlobalFont, Font::kItalic),
        FontStyleRow("GlobalFontUnderline", &S::GlobalFont, Font::kUnderline),
        FontStyleRow("GlobalFontStrikeout", &S::GlobalFont, Font::kStrikeOut),
        FontRow("ModelFontName", &S::ModelFont, FontPart::Name),
        FontRow("ModelFontSize", &S::ModelFont, FontPart::Size),
        FontRow("ModelFontCharset", &S::ModelFont, FontPart::Charset),
        FontStyleRow("ModelFontBold", &S::ModelFont, Font::kBold),
        FontStyleRow("ModelFontItalic", &S::ModelFont, Font::kItalic),
        Row("desktop", "tracking", &S::tracking, P::User, W::User),
        Row("desktop", "delphistyle", &S::delphistyle, P::User, W::User),
        Row("desktop", "pagevisible", &S::pagevisible, P::User, W::User),
        Row("desktop", "CustomColors", &S::CustomColors, P::User, W::User),
        Row("desktop", "OneInstance", &S::OneInstance, P::User, W::User),
        Row("desktop", "MaxRecentMenu", &S::MaxRecentMenu, P::User, W::User),
        Row("desktop", "XP", &S::XP, P::User, W::User),
        Row("desktop", "TipOfTheDay", &S::TipOfTheDay, P::User, W::User),
        Row("desktop", "DFDDefaultMinispec", &S::DFDDefaultMinispec, P::User, W::User),
        Row("desktop", "AliasesMax", &S::AliasesMax, P::User, W::None),
        Row("desktop", "edit", &S::edit, P::User, W::User),
        Row("desktop", "savedesktop", &S::savedesktop, P::User, W::User),
        Row("desktop", "whatview", &S::whatview, P::User, W::User),
        Row("desktop", "synchronAtr", &S::synchronAtr, P::User, W::User, {}, "SynchronAtr"),
        Row("desktop", "defaultcolor", &S::defaultcolor, P::User, W::User),
        Row("desktop", "ConfirmAutoLayout", &S::ConfirmAutoLayout, P::User, W::User),
        Row("desktop", "ShowHint", &S::ShowHint, P::User, W::User),
        Row("desktop", "zoom", &S::zoom, P::User, W::User),
        Row("desktop", "dScroll", &S::dScroll, P::User, W::User),
        Row("desktop", "ToolbarIcons", &S::ToolbarIcons, P::User, W::User),
        Row("desktop", "GalleryVisible", &S::GalleryVisible, P::User, W::User),
        Row("desktop", "beta", &S::beta, P::User, W::None),
        Row("desktop", "ExpertsOnly", &S::ExpertsOnly, P::User, W::None),
        Row("printer", "printcolor", &S::printcolor, P::User, W::User),
        Row("printer", "save", &S::save, P::User, W::User),
        Row("scripting", "defaultlanguage", &S::defaultlanguage, P::Both, W::User, "Scripting", "DefaultLanguage"),
        Row("scripting", "StartEventEnabled", &S::StartEventEnabled, P::User, W::User, "Scripting"),
        Row("scripting", "ScriptTimeLimit", &S::ScriptTimeLimit, P::Both, W::None),
        Row("SyntaxHighlight", "HighLight", &S::HighLight, P::User, W::User),
        Row("SyntaxHighlight", "ColorComment", &S::ColorComment, P::User, W::User),
        Row("SyntaxHighlight", "ColorString", &S::ColorString, P::User, W::User),
        Row("VerMan", "VCSSAVETYPE", &S::VCSSAVETYPE, P::Machine, W::Machine, {}, "VcsSaveType"),
        Row("VerMan", "VCSAskSaveType", &S::VCSAskSaveType, P::Machine, W::Machine, {}, "VcsAskSaveType"),
    };
    return rows;
}

// Writes every row of the target, even when its value equals the default. For a row read from both
// stores, this puts the value in effect into the user store, where it then hides later changes to
// the machine value.
void WriteRows(const GlobalSettings& settings, SettingsHive& hive, WriteTarget target) {
    for (const SettingRow& row : SettingRows()) {
        if (row.written != target) {
            continue;
        }
        // The key and the name are replaced independently: "defaultlanguage" is written as
        // "DefaultLanguage" under "Scripting", while "StartEventEnabled" changes only its key.
        const std::string_view key = row.writtenKey.empty() ? row.key : row.writtenKey;
        const std::string_view name = row.writtenName.empty() ? row.name : row.writtenName;
        hive.Write(ConfigSubKey(key), name, row.get(settings));
    }
}

}  // namespace

// ReadGlobalSettings takes its defaults from a freshly constructed object, so these fonts are what
// a user gets when neither store holds a font setting.
GlobalSettings::GlobalSettings() {
    GlobalFont.name = "MS Sans Serif";
    GlobalFont.size = 8;
    ModelFont.name = "Arial";
    ModelFont.size = 8;
}

const std::vector<SettingRow>& SettingRows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and all callers share the same rows.
    static const std::vector<SettingRow> rows = BuildRows();
    return rows;
}

// A Text value is accepted as it is, even when empty. For the other kinds a text that does not
// parse returns false and leaves normal untouched.
bool NormalizeSettingText(SettingKind kind, std::string_view text, std::string& normal) {
    if (kind == SettingKind::Text) {
        normal = std::string(text);
        return true;
    }
    int32_t value = 0;
    if (!TryStrToInt(text, value)) {
        return false;
    }
    // Any integer other than 0 is true, so "-5" gives "1" for a Boolean; integers and colours are
    // written out again as plain decimal text.
    normal = kind == SettingKind::Boolean ? (value != 0 ? "1" : "0") : std::to_string(value);
    return true;
}

GlobalSettings ReadGlobalSettings(const SettingsHive& machine, const SettingsHive& user) {
    const GlobalSettings defaults;
    GlobalSettings settings;
    for (const SettingRow& row : SettingRows()) {
        // The default goes through the same text form as stored values, so set receives a valid
        // text even when neither store has the setting.
        std::string value = row.get(defaults);
        const auto readFrom = [&row, &value](const SettingsHive& hive) {
            std::string normal;
            const std::optional<std::string> text = hive.Read(ConfigSubKey(row.key), row.name);
            // An invalid text is skipped and does not reset the value. With a default
            // EditorFontSize of 10, a machine text "12" and a user text "abc", the result is 12,
            // not 10.
            if (text && NormalizeSettingText(row.kind, *text, normal)) {
                value = normal;
            }
        };
        // Each test excludes only the opposite pass, so a Both row goes through both reads. The
        // machine store must come first, because the later read replaces the earlier one.
        if (row.pass != ReadPass::User) {
            readFrom(machine);
        }
        if (row.pass != ReadPass::Machine) {
            readFrom(user);
        }
        row.set(settings, value);
    }
    // These corrections must follow the loop: the row of VCSAskSaveType comes after that of
    // VCSSAVETYPE and would overwrite a value forced earlier.
    if (settings.VCSSAVETYPE == 0) {
        settings.VCSAskSaveType = true;
    }
    // A stored 0 or -3 becomes 1, while the default of 10 is kept.
    settings.AliasesMax = std::max(settings.AliasesMax, 1);
    return settings;
}

// Reads the single value without going through the table, so the key and name here must match its
// "OneInstance" row. A missing or invalid text gives false, which is also the field's default.
bool ReadOneInstance(const SettingsHive& user) {
    std::string normal;
    const std::optional<std::string> text = user.Read(ConfigSubKey("desktop"), "OneInstance");
    return text && NormalizeSettingText(SettingKind::Boolean, *text, normal) && normal == "1";
}

// Touches only the rows marked for the user store; machine rows changed in memory are saved by
// WriteMachineSettings alone, so a full save needs both calls.
void WriteUserSettings(const GlobalSettings& settings, SettingsHive& user) {
    WriteRows(settings, user, WriteTarget::User);
}

void WriteMachineSettings(const GlobalSettings& settings, SettingsHive& machine) {
    WriteRows(settings, machine, WriteTarget::Machine);
}

}  // namespace zentaro
