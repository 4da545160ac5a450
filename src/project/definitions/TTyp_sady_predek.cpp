/*
 * Maps a definition's templates, user editors and variables to the children of its XML element and
 * puts definitions on disk inside one SERVERS element. One field table serves both directions:
 * ReadXmlFields appends to the lists already held and then runs AfterReadXml, while saving
 * collects lines through ToXmlLines and writes them in one go. Assign differs from reading in that
 * it empties the two lists before filling them.
 */
#include "project/definitions/TTyp_sady_predek.h"

#include "project/files/TextFile.h"

namespace zentaro {

TTyp_sady_predek::TTyp_sady_predek(ModelContext* owner) : TBase2(owner), Templates(owner), UserEdits(owner) {}

const FieldTable& TTyp_sady_predek::Fields() {
    static const FieldTable table =
        FieldTable::Build<TTyp_sady_predek>(nullptr, [](FieldTableBuilder<TTyp_sady_predek>& t) {
            t.XmlElement("SERVER");
            t.XmlCustom(
                "TEMPLATES", [](const TTyp_sady_predek& o, StringList& lines) { o.Templates.WriteXml(lines); },
                [](TTyp_sady_predek& o, const TXmlElement& e) { o.Templates.ReadXml(e); });
            t.XmlUserVariables();
            t.XmlCustom(
                "USEREDITS", [](const TTyp_sady_predek& o, StringList& lines) { o.UserEdits.WriteXml(lines); },
                [](TTyp_sady_predek& o, const TXmlElement& e) { o.UserEdits.ReadXml(e); });
        });
    return table;
}

void TTyp_sady_predek::Assign(const TBase& source) {
    TBase2::Assign(source);
    // The reference cast throws std::bad_cast for a source of another class; the base fields have
    // been assigned by then.
    const auto& s = dynamic_cast<const TTyp_sady_predek&>(source);
    OwnFileName = s.OwnFileName;
    // On self-assignment Clear would empty the very lists that are to be copied.
    if (&s != this) {
        Templates.Clear();
        Templates.AddCopiesFrom(s.Templates);
        UserEdits.Clear();
        UserEdits.AddCopiesFrom(s.UserEdits);
    }
}

void TTyp_sady_predek::ReadXmlFields(const TXmlElement& element) {
    TBase2::ReadXmlFields(element);
    // Comes last so that an override sees the complete lists, whatever order the children had.
    AfterReadXml();
}

bool TTyp_sady_predek::TryGetBoolVariable(std::string_view name, bool& found) {
    bool value = false;
    found = UserVariables().TryGetBoolean(name, value);
    return value;
}

void TTyp_sady_predek::SetTemplateLevel(uint8_t level) {
    for (int i = 0; i < Templates.Count(); ++i) {
        Templates.GetItem(i)->LEVEL = level;
    }
}

void TTyp_sady_predek::SaveToFile(const std::filesystem::path& file, std::string_view xmlHeader) const {
    SaveDefinitionLines(file, SeparateFileLines(xmlHeader, {this}));
}

StringList SeparateFileLines(std::string_view xmlHeader, const std::vector<const TTyp_sady_predek*>& definitions) {
    StringList lines;
    // An empty header adds no line, so the text then starts with the SERVERS tag.
    if (!xmlHeader.empty()) {
        lines.emplace_back(xmlHeader);
    }
    lines.push_back("<SERVERS>");
    for (const TTyp_sady_predek* definition : definitions) {
        definition->ToXmlLines(lines);
    }
    lines.push_back("</SERVERS>");
    return lines;
}

void SaveDefinitionLines(const std::filesystem::path& file, const StringList& lines) {
    SaveTextFileAtomically(file, JoinLines(lines));
}

}  // namespace zentaro
