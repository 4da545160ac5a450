#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zentaro {

struct rBookMark {
    std::string name;
    std::string text;
};

// The bookmarks of one document. Names compare exactly (case-sensitive); the first match counts.
// The format gives the texts that mark a bookmark's place and link to it.
class TBookMarks {
public:
    virtual ~TBookMarks() = default;

    int Count() const { return static_cast<int>(marks_.size()); }
    const rBookMark& At(int index) const { return marks_.at(index); }
    // Index of the bookmark of that name, -1 when none.
    int Find(std::string_view name) const;
    // Raises ZNAO_Exception "Bookmark %s is already defined !" for a name in use.
    void Define(std::string name, std::string text);

    // The texts of a bookmark by name (ZNAO_Exception "Undefined bookmark %s !" when unknown) or
    // by index (the indexed-member message when outside the list).
    std::string TargetTextOf(std::string_view name) const;
    std::string ReferenceTextOf(std::string_view name) const;
    std::string ReferenceTextAt(int index) const;

    virtual std::string TargetText(int index) const = 0;
    virtual std::string ReferenceText(int index) const = 0;

private:
    int IndexOf(std::string_view name) const;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    std::vector<rBookMark> marks_;
    // Names are unique: the index of each.
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> indexByName_;
};

}  // namespace zentaro
