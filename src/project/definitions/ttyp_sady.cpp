/*
 * Holds one database's data types, limits and naming settings, checks names against them and makes
 * names that fit. The Check methods judge a name without changing it, while the Make methods go
 * through MakeName, which replaces unwanted characters and cuts to a limit. Limits that come from
 * user variables fall back to a fixed field or to 0 when the variable is missing or no integer.
 * Delimited and qualified names are judged by the SqlNames object from SqlNameRules, which is kept
 * until a setting it was built from changes.
 */
#include "project/definitions/ttyp_sady.h"

#include <algorithm>

#include "model/common/Cp1250.h"
#include "model/lists/ListXml.h"
#include "project/definitions/SqlQualifiedNames.h"

namespace zentaro {

ttyp_sady::ttyp_sady(ModelContext* owner) : TTyp_sady_predek(owner), DataTypes(owner), TextObjectTypes(owner) {}

const FieldTable& ttyp_sady::Fields() {
    static const FieldTable table =
        FieldTable::Build<ttyp_sady>(&TTyp_sady_predek::Fields(), [](FieldTableBuilder<ttyp_sady>& t) {
            t.XmlCustom(
                "TYPELIST", [](const ttyp_sady& o, StringList& lines) { o.DataTypes.ToXmlLines(lines); },
                [](ttyp_sady& o, const TXmlElement& e) { AddItemsFromXml(o.DataTypes, e, "TYPE"); });
            t.XmlCustom(
                "TEXTOBJECTTYPES", [](const ttyp_sady& o, StringList& lines) { o.TextObjectTypes.ToXmlLines(lines); },
                [](ttyp_sady& o, const TXmlElement& e) { AddItemsFromXml(o.TextObjectTypes, e, "TEXTOBJECTTYPE"); });
            t.Xml("DISABLED", &ttyp_sady::DISABLED, XmlForm::Bool);
            t.Xml("MAXLENGTHTABLENAME", &ttyp_sady::MAXLENGTHTABLENAME, XmlForm::Int);
            t.Xml("MAXLENGTHCOLNAME", &ttyp_sady::MAXLENGTHCOLNAME, XmlForm::Int);
            t.Xml("MAXLENGTHINDEXNAME", &ttyp_sady::MAXLENGTHINDEXNAME, XmlForm::Int);
            // Not a plain text field because a longer text in the file is cut to its first
            // character: "_-" is read as "_".
            t.XmlCustom(
                "DEFAULTCHAR",
                [](const ttyp_sady& o, StringList& lines) { lines.push_back(XmlText("DEFAULTCHAR", o.DEFAULTCHAR)); },
                [](ttyp_sady& o, const TXmlElement& e) { o.DEFAULTCHAR = LeftStr(e.AsText(), 1); });
            t.Xml("INVALIDCHARACTERS", &ttyp_sady::INVALIDCHARACTERS, XmlForm::Text);
            t.Xml("DELIMCHARACTERSPARSER", &ttyp_sady::DELIMCHARACTERSPARSER, XmlForm::Text);
            t.Xml("DELIMCHARACTERSSCRIPT", &ttyp_sady::DELIMCHARACTERSSCRIPT, XmlForm::Text);
            t.Xml("DEFAULTFOREIGNKEYNAME", &ttyp_sady::DEFAULTFOREIGNKEYNAME, XmlForm::Text);
            t.Xml("DEFAULTTYPEID", &ttyp_sady::DEFAULTTYPEID, XmlForm::Int);
            t.Xml("DESCRIPTION", &ttyp_sady::DESCRIPTION, XmlForm::CData);
            t.Xml("KEYWORDS", &ttyp_sady::KEYWORDS, XmlForm::CData);
        });
    return table;
}

void ttyp_sady::Assign(const TBase& source) {
    TTyp_sady_predek::Assign(source);
    const auto* s = dynamic_cast<const ttyp_sady*>(&source);
    // A source that has only the shared part ends here with that part copied. Self-assignment ends
    // here too, before the Clear calls below could empty the lists.
    if (s == nullptr || s == this) {
        return;
    }
    // The cached name rules are not copied; SqlNameRules compares the fields they depend on and
    // rebuilds them when these differ.
    MAXLENGTHTABLENAME = s->MAXLENGTHTABLENAME;
    MAXLENGTHCOLNAME = s->MAXLENGTHCOLNAME;
    MAXLENGTHINDEXNAME = s->MAXLENGTHINDEXNAME;
    DEFAULTCHAR = s->DEFAULTCHAR;
    INVALIDCHARACTERS = s->INVALIDCHARACTERS;
    DEFAULTTYPEID = s->DEFAULTTYPEID;
    DELIMCHARACTERSPARSER = s->DELIMCHARACTERSPARSER;
    DELIMCHARACTERSSCRIPT = s->DELIMCHARACTERSSCRIPT;
    DEFAULTFOREIGNKEYNAME = s->DEFAULTFOREIGNKEYNAME;
    DISABLED = s->DISABLED;
    KEYWORDS = s->KEYWORDS;
    DESCRIPTION = s->DESCRIPTION;
    DataTypes.Clear();
    DataTypes.AddCopiesFrom(s->DataTypes);
    TextObjectTypes.Clear();
    TextObjectTypes.AddCopiesFrom(s->TextObjectTypes);
}

void ttyp_sady::AfterReadXml() {
    // Repairs a default that names no type in the list: with types 3 and 5 and a DEFAULTTYPEID of
    // 9 it becomes 3. Other definitions keep the value as read, and so does one without types.
    if (IsUserMade() && DataTypes.FindById(DEFAULTTYPEID) == nullptr && DataTypes.Count() > 0) {
        DEFAULTTYPEID = DataTypes.GetItem(0)->ID;
    }
}

bool ttyp_sady::NameHasNoInvalidChar(std::string_view name) const {
    // Blanks at both ends do not count, and an empty name passes, having no character to object
    // to.
    return TrimBlanks(name).find_first_of(INVALIDCHARACTERS) == std::string::npos;
}

bool ttyp_sady::NameValid(std::string_view name, bool qualified) const {
    // The rules are a cache of this definition's own fields: reading them leaves it as it was.
    const std::shared_ptr<const SqlNames> rules = const_cast<ttyp_sady*>(this)->SqlNameRules();
    const std::string_view trimmed = TrimBlanksView(name);
    // An unqualified name is one single part, so a separator inside it is judged like any other
    // character.
    const std::vector<std::string> parts =
        qualified ? SqlNameParts(*rules, trimmed) : std::vector<std::string>{std::string(trimmed)};
    // Each part is judged by itself. One in the database's delimiters may hold characters that are
    // otherwise invalid, but a single plain part containing one fails the whole name.
    return std::ranges::all_of(
        parts, [&](const std::string& part) { return IsSqlDelimitedName(*rules, part) || NameHasNoInvalidChar(part); });
}

bool ttyp_sady::CheckTableName(std::string_view name, std::string& message) const {
    // Table names may carry a schema in front, hence the qualified check; attribute, index and
    // unique names are checked as one name.
    const bool valid = NameValid(name, true);
    // A string_view need not end in a zero byte, so its length is passed along with the pointer.
    message = valid ? "" : Format("Invalid table name \"%.*s\"", static_cast<int>(name.size()), name.data());
    return valid;
}

bool ttyp_sady::CheckAttributeName(std::string_view name, std::string& message) const {
    const bool valid = NameValid(name, false);
    message = valid ? "" : "Invalid attribute name \"" + std::string(name) + "\"";
    return valid;
}

bool ttyp_sady::CheckUserName(std::string_view name, std::string& message) const {
    // Only the characters are tested: unlike the other names, a user name in delimiters gets no
    // exemption.
    const bool valid = NameHasNoInvalidChar(name);
    message = valid ? "" : Format("Invalid user name \"%.*s\"", static_cast<int>(name.size()), name.data());
    return valid;
}

bool ttyp_sady::CheckIndexName(std::string_view name, std::string& message) const {
    const bool valid = NameValid(name, false);
    message = valid ? "" : Format("Invalid index name \"%.*s\"", static_cast<int>(name.size()), name.data());
    return valid;
}

bool ttyp_sady::CheckUniqueName(std::string_view name, std::string& message) const {
    const bool valid = NameValid(name, false);
    message = valid ? "" : "Invalid unique name";
    return valid;
}

bool ttyp_sady::ValidateUserName(std::string_view name, UiPrompt& prompt) const {
    std::string message;
    if (!CheckUserName(name, message)) {
        ShowErrorMessage(prompt, message);
        return false;
    }
    return true;
}

bool ttyp_sady::ValidateRoleName(std::string_view name, UiPrompt& prompt) const {
    return ValidateUserName(name, prompt);
}

std::string ttyp_sady::MakeName(std::string_view name, int32_t limit) const {
    // The blank is treated as invalid in addition to the configured characters. The cut comes
    // last, so the limit applies to the finished text: "Order_Item_No" with a limit of 8 becomes
    // "Order_It".
    return LeftStr(SqueezeChars(name, INVALIDCHARACTERS + " ", DEFAULTCHAR), limit);
}

void ttyp_sady::MakeTableName(std::string_view name, std::string& result) const {
    result = MakeName(name, MAXLENGTHTABLENAME);
}

void ttyp_sady::MakeColumnName(std::string_view name, std::string& result) const {
    result = MakeName(name, MAXLENGTHCOLNAME);
}

void ttyp_sady::MakeIndexName(std::string_view name, std::string& result) const {
    result = MakeName(name, MAXLENGTHINDEXNAME);
}

void ttyp_sady::MakeConstraintName(std::string_view name, std::string& result) {
    // Uses this definition's own rules; the other overload lets a caller supply the rules it
    // already works with.
    MakeConstraintName(name, result, *SqlNameRules());
}

void ttyp_sady::MakeConstraintName(std::string_view name, std::string& result, const SqlNames& rules) {
    // A name in the database's delimiters is a constraint's exact name, as read from the database.
    if (IsSqlDelimitedName(rules, name)) {
        result = name;
        return;
    }
    const int32_t limit = GetConstraintLength();
    result = MakeName(name, limit);
    // MakeName has already cut the name once; this second cut is for a limit counted in bytes. The
    // test for a positive limit also keeps a negative one from turning into a huge size_t.
    if (GetNameLengthInBytes() && limit > 0) {
        result = std::string(cp1250::Utf8Prefix(result, static_cast<size_t>(limit)));
    }
}

void ttyp_sady::MakeDictTypeName(std::string_view name, std::string& result) const {
    // There is no limit field for dictionary types or alter keys, so both share the column limit.
    result = MakeName(name, MAXLENGTHCOLNAME);
}

void ttyp_sady::MakeAlterKeyName(std::string_view name, std::string& result) const {
    result = MakeName(name, MAXLENGTHCOLNAME);
}

int32_t ttyp_sady::GetConstraintLength() {
    // A value that is no integer counts as absent rather than ending generation with an error.
    std::string text;
    int32_t length = 0;
    // A ConstraintLength of 30 gives 30, while "thirty" or a missing variable gives
    // MAXLENGTHCOLNAME. An integer is returned unchecked, so callers must expect 0 or a negative
    // value.
    if (UserVariables().TryGetString("ConstraintLength", text) && TryStrToInt(text, length)) {
        return length;
    }
    return MAXLENGTHCOLNAME;
}

ttyp_sady::LaterNameLimit ttyp_sady::GetLaterNameLimit() {
    LaterNameLimit later;
    std::string text;
    // The version texts are filled in only together with a positive length, so a length of 0 tells
    // callers that there is no later limit.
    if (UserVariables().TryGetString("LaterNameLength", text) && TryStrToInt(text, later.length) && later.length > 0) {
        later.version = UserVariables().GetString("NameLengthVersion");
        later.laterVersion = UserVariables().GetString("LaterNameLengthVersion");
    } else {
        // The failed condition may have left a parsed value such as -5 in the field.
        later.length = 0;
    }
    return later;
}

int32_t ttyp_sady::LongestNameTaken(int32_t limit) {
    const int32_t later = GetLaterNameLimit().length;
    // A limit of 30 with a later one of 128 gives 128, and with a later one of 20 stays 30. A
    // limit of 0 or less is returned as it is, whatever the later one says.
    return limit > 0 && later > limit ? later : limit;
}

std::shared_ptr<const SqlNames> ttyp_sady::SqlNameRules() {
    std::string style = UserVariables().GetString("SqlDialect");
    const SqlNameInputs& was = sqlNameInputs_;
    // Every input of the SqlNames constructor must be compared here and kept in sqlNameInputs_;
    // one left out would let outdated rules live on after it changes.
    if (sqlNames_ == nullptr || style != was.style || KEYWORDS != was.keywords || INVALIDCHARACTERS != was.invalid ||
        NAME != was.name) {
        // The style is moved from here, so the next statement has to read it from sqlNameInputs_.
        sqlNameInputs_ = {std::move(style), KEYWORDS, INVALIDCHARACTERS, NAME};
        // A new object replaces the old one instead of changing it, so a caller still holding the
        // earlier pointer keeps consistent rules.
        sqlNames_ = std::make_shared<const SqlNames>(SqlNames::StyleNamed(sqlNameInputs_.style), KEYWORDS,
                                                     INVALIDCHARACTERS, NAME);
    }
    return sqlNames_;
}

}  // namespace zentaro
