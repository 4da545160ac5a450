/*
 * Walks the definitions of the user's copy, pairs each built-in one with the shipped definition of
 * the same ID, and merges into it what it lacks. Variable lines are merged first, then the data
 * types and the kinds of text object through one shared template. The shipped list is only read;
 * the copy is changed in place. Both steps report into two collections that span the whole walk,
 * one for what was taken and one for what could not be, and the final message is built from these.
 * A second run on the same copy finds the taken things already there.
 */
#include "project/definitions/ShippedDefinitionFill.h"

#include <map>
#include <set>
#include <vector>

#include "model/common/Text.h"
#include "project/definitions/tlist_sady.h"
#include "project/definitions/ttyp_sady.h"

namespace zentaro {

namespace {

constexpr size_t kMessageBytes = 2000;

// The first word of a "name value" line.
std::string VariableName(const std::string& line) {
    // A line holding only a name gives that name whole, since a failed search returns npos and
    // substr then runs to the end. A blank line gives an empty name, which FillVariables skips.
    const std::string trimmed = TrimBlanks(line);
    return trimmed.substr(0, trimmed.find_first_of(" \t"));
}

// Folds only a to z; bytes outside ASCII stay as they are, so names that differ in the case of an
// accented letter count as different.
std::string UpperName(const std::string& name) {
    std::string upper = TrimBlanks(name);
    for (char& c : upper) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return upper;
}

// What was taken or could not be, each thing with the definitions it concerns, in the order met.
class Findings {
public:
    void Add(const std::string& what, const std::string& definition) {
        // The index offered is the one a new entry would get. When the thing is already known,
        // emplace keeps the old index, so the definition joins the existing entry and the order of
        // first meeting stays.
        auto [it, added] = index_.emplace(what, entries_.size());
        if (added) {
            entries_.push_back({what, {}});
        }
        entries_[it->second].second.push_back(definition);
    }
    bool Empty() const { return entries_.empty(); }
    std::string Text() const {
        std::string text;
        for (size_t i = 0; i < entries_.size(); ++i) {
            const auto& [what, definitions] = entries_[i];
            text += (i == 0 ? "" : "; ") + what + " (" + definitions.front();
            // Three definitions for one thing read as "(First and 2 more)", one alone as
            // "(First)".
            text += definitions.size() > 1 ? Format(" and %zu more)", definitions.size() - 1) : std::string(")");
        }
        return text;
    }

private:
    std::vector<std::pair<std::string, StringList>> entries_;
    std::map<std::string, size_t> index_;
};

void FillVariables(ttyp_sady& copy, const ttyp_sady& shipped, Findings& taken) {
    StringList lines = copy.UserVariables().Lines();
    std::set<std::string> held;
    for (const std::string& line : lines) {
        held.insert(UpperName(VariableName(line)));
    }
    bool added = false;
    for (const std::string& line : shipped.UserVariables().Lines()) {
        const std::string name = VariableName(line);
        // A successful insert means the copy does not hold the name yet. It also marks the name as
        // held, so a variable repeated in the shipped lines is taken once, from its first line.
        if (!name.empty() && held.insert(UpperName(name)).second) {
            lines.push_back(line);
            taken.Add("the setting " + name, copy.NAME);
            added = true;
        }
    }
    if (added) {
        copy.SetUserVariableLines(std::move(lines));
    }
}

// Items of the shipped list that the copy's list has neither by ID nor by name are added; one
// whose ID the copy gives another item is named as not added.
template <class TList>
void FillItems(TList& copy, const TList& shipped, const char* kind, const std::string& definition, Findings& taken,
               Findings& notAdded) {
    for (int i = 0; i < shipped.Count(); ++i) {
        const auto* item = shipped.GetItem(i);
        bool named = false;
        for (int j = 0; j < copy.Count() && !named; ++j) {
            named = UpperName(copy.GetItem(j)->NAME) == UpperName(item->NAME);
        }
        // The name is tested before the ID: an item of the same name counts as present even under
        // another ID, and is not reported.
        if (named) {
            continue;
        }
        const std::string what = std::string(kind) + " " + item->NAME;
        if (copy.FindById(item->ID) != nullptr) {
            notAdded.Add(what, definition);
            continue;
        }
        std::unique_ptr<TBase> added = copy.CreateItem(copy.Owner());
        added->Assign(*item);
        copy.RaiseLastId(added->ID);
        copy.Add(added.release());
        taken.Add(what, definition);
    }
}

}  // namespace

std::string FillFromShipped(tlist_sady& copy, const tlist_sady& shipped, const std::filesystem::path& copyFile,
                            const std::filesystem::path& shippedFile) {
    Findings taken;
    Findings notAdded;
    for (int i = 0; i < copy.Count(); ++i) {
        ttyp_sady& definition = *copy.GetItem(i);
        const ttyp_sady* original = shipped.FindById(definition.ID);
        // A definition the user made is left alone even if its ID matches a shipped one.
        if (definition.IsUserMade() || original == nullptr) {
            continue;
        }
        FillVariables(definition, *original, taken);
        FillItems(definition.DataTypes, original->DataTypes, "the data type", definition.NAME, taken, notAdded);
        FillItems(definition.TextObjectTypes, original->TextObjectTypes, "the kind of text object", definition.NAME,
                  taken, notAdded);
    }
    if (taken.Empty() && notAdded.Empty()) {
        return {};
    }
    std::string message = Format(
        "The database definitions in use, \"%s\", are your copy, older than the program's \"%s\": it lacks what the "
        "program added since.",
        copyFile.string().c_str(), shippedFile.string().c_str());
    if (!taken.Empty()) {
        message += " Taken from the program's file: " + taken.Text() + ".";
    }
    if (!notAdded.Empty()) {
        message += " Not added, since your copy gives their IDs to something else: " + notAdded.Text() + ".";
    }
    message +=
        " To use the program's definitions, close the program and remove or rename your copy (the changes you "
        "made in it are then lost: make them again in the template manager).";
    return ShownText(message, kMessageBytes);
}

}  // namespace zentaro
