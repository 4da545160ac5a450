#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/common/Text.h"

namespace zentaro {

class ByteWriter;
class TBase;
class TProjekt;

// Records the texts a ByteWriter stores cut (the binary form keeps at most 10000 characters of
// one text) while a model is written, and names the fields they came from, so the save can tell
// the user which fields lost characters: one line per field ("Entity \"Order\" (ID 3): NOTES").
class TextCutRecorder {
public:
    explicit TextCutRecorder(ByteWriter& writer);
    ~TextCutRecorder();
    TextCutRecorder(const TextCutRecorder&) = delete;
    TextCutRecorder& operator=(const TextCutRecorder&) = delete;

    // Texts were cut since the last naming call.
    bool HasCuts() const { return !pending_.empty(); }
    // The cuts since the last naming call belong to this field.
    void NameCuts(const std::string& owner, const std::string& field);
    // The cuts since the last naming call belong to the object: each is matched against the
    // object's fields by their XML form (a text field, or one line of a text list).
    void NameCuts(const std::string& owner, const TBase& object);
    // The same against the model's properties and its title block's fields.
    void NameCuts(const std::string& owner, const TProjekt& model);

    const StringList& Lines() const { return lines_; }

private:
    // Candidate fields by name and XML lines.
    void Match(const std::string& owner, const std::vector<std::pair<std::string, StringList>>& fields);

    ByteWriter& writer_;
    std::vector<std::string> pending_;
    StringList lines_;
};

}  // namespace zentaro
