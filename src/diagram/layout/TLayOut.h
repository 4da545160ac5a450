#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentaro {

class TProjekt;
class TXmlElement;

// A layout file that cannot be read or is none; the message names the file and what is wrong.
class ELayoutFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arrangement of one entity in a layout file, keyed by its table name.
struct TLayoutEnt {
    std::string NAME;
    std::string TABLENAME;
    int32_t LEFT = 0;
    int32_t TOP = 0;
    uint32_t COLOR = 0xFFFFFF;
};

struct TLayoutSubmodel {
    std::string NAME;
    int32_t ZOOM = 100;
    std::vector<TLayoutEnt> entities;
};

// A layout file (".la2") carries the arrangement of an ERD from one model to another: position,
// colour and display name of every entity in the main model and in each submodel, in the
// program's tag text, one element a line, CR LF, texts as the model holds them.
class TLayOut {
public:
    explicit TLayOut(TProjekt& project) : project_(project) {}

    // Replaces the file in one step; EFileError (naming the file) leaves the old one.
    void SaveToFile(const std::filesystem::path& file) const;
    // Reads the whole file before anything is applied: an unreadable, cut or foreign file, or a
    // field that should be a number and is not, raises ELayoutFileError (EFileError when it cannot
    // be read at all) and leaves the model as it was. A file applied marks the model modified.
    void LoadFromFile(const std::filesystem::path& file);
    // The line for the user of the file read last: the zero bytes left out of its texts; empty
    // when there were none.
    const std::string& LoadNote() const { return loadNote_; }

    // The file's content.
    std::string WriteLayoutTags() const;
    // Fills the records from a file's content; the file name is for the messages.
    void ReadLayoutTags(std::string text, const std::filesystem::path& file);
    // Moves, renames and colours the entities the records name, in the main model and in the
    // submodels (created when missing), and places the relationships between them.
    void ApplyLayout();

    const std::vector<TLayoutEnt>& Entities() const { return entities_; }
    const std::vector<TLayoutSubmodel>& Submodels() const { return submodels_; }

private:
    TProjekt& project_;
    std::vector<TLayoutEnt> entities_;
    std::vector<TLayoutSubmodel> submodels_;
    std::string loadNote_;
};

}  // namespace zentaro
