#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "model/automation/DispTypes.h"
#include "model/common/TNewList.h"
#include "model/common/Text.h"
#include "model/vars/TVariable.h"
#include "model/vars/VarNameIndex.h"

namespace zentaro {

// The user-defined variables of one model object. Its stored form is text lines "NAME VALUE";
// the lines become TVariable objects on the first access by name (parsing) and go back into
// lines with StoreToLines before the object is saved, copied or edited as text.
//
// While Parsed() is false the lines are authoritative: the next access rebuilds the variables
// from them (a variable without a line is dropped; a variable whose name still has a line keeps
// its type). While Parsed() is true the variable objects are authoritative.
//
// The list owns its variables. Names compare by SameTextTrim; a longer list finds them through an
// index built on the first search after a change of the list or of a name, and kept up to date by
// the list's own additions.
class TListVars : public TNewList<TVariable> {
public:
    TListVars() = default;
    ~TListVars() override;

    // Frees the variables and empties the list; lines and parsed state stay.
    void Clear() override;

    // These three look at the variable objects as they are, without parsing.
    int IndexOfName(std::string_view name) const;
    bool Exists(std::string_view name) const { return IndexOfName(name) >= 0; }
    TVariable* FindVar(std::string_view name) const;

    // Typed access; each parses first. Integer reads of a non-numeric value raise ZNAO_Exception
    // "Variable %s is not of numeric type.".
    std::string GetString(std::string_view name);
    bool TryGetString(std::string_view name, std::string& value);  // false when absent
    int32_t GetInteger(std::string_view name);                     // 0 when absent
    bool TryGetInteger(std::string_view name, int32_t& value);
    bool GetBoolean(std::string_view name);  // false when absent or no integer
    bool TryGetBoolean(std::string_view name, bool& value);
    // value becomes a string, Boolean or integer by the variable's type; untouched when absent.
    void GetVariant(std::string_view name, Variant& value);

    // An existing variable takes the new value text and keeps its type; an absent one is added.
    void SetString(std::string_view name, std::string value);
    void SetInteger(std::string_view name, int32_t value);
    void SetBoolean(std::string_view name, bool value);

    // Append a new variable without looking for an existing one (after parsing the lines). A name
    // holding a blank or a line break, or a text value holding a line break, is refused with
    // ZNAO_Exception: the line form could not keep it.
    TVariable* AddString(std::string_view name, std::string value);
    TVariable* AddInteger(std::string_view name, int32_t value);
    TVariable* AddBoolean(std::string_view name, bool value);

    bool Parsed() const { return parsed_; }
    void ParseLines();
    void EnsureParsed() {
        if (!parsed_) {
            ParseLines();
        }
    }
    // Declares the variable objects authoritative (for lists filled with Add* from defaults).
    void MarkParsed() { parsed_ = true; }

    const StringList& Lines() const { return lines_; }
    // Replaces the stored form; the next access parses it.
    void SetLines(StringList lines);
    // When parsed: the lines := one line per variable in list order, and the list is unparsed.
    // Only the stored form changes, hence const.
    void StoreToLines() const;

    // Takes the source's stored form (storing its pending variables first); the next access here
    // rebuilds the variables from it.
    virtual void Assign(const TListVars& source);

    int32_t NextSeq() { return ++seqCounter_; }

    // Scripts see the variables as properties with dispatch ids 3003 + index (the first 1001).
    // kDispIdUnknown when there is no such variable.
    DispId GetVarDispID(std::string_view name);
    // Get (flags 1..3) answers the value typed by the variable; put (flags 4, one argument) takes
    // an integer, text or Boolean and sets the type with it; any other value type raises the type
    // error. Unknown ids answer MemberNotFound. Errors raise ZNAO_Exception with the variable's
    // upper-case name as source.
    DispStatus InvokeVar(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result);

private:
    friend class TVariable;

    TVariable* AddNew(std::string_view name);
    // Appends v, keeping a current index current.
    void AddIndexed(TVariable* v);
    // A variable's name changed in place.
    void NameChanged() { Touch(); }

    // Made for a list searched at its length; every object has a list, most never searched.
    mutable std::unique_ptr<VarNameIndex> index_;
    // The list's revision the index was built for; it is stale at any other.
    mutable uint64_t indexedRevision_ = 0;

    int32_t seqCounter_ = 0;
    mutable bool parsed_ = false;
    mutable StringList lines_;
};

}  // namespace zentaro
