/*
 * Keeps named variables in two forms, text lines and TVariable objects, and converts between them
 * on demand. parsed_ tells which form is current: ParseLines builds the objects from the lines,
 * and StoreToLines writes them back. Getters and setters by name call EnsureParsed before they
 * search. Searches in longer lists use a name index that is valid while indexedRevision_ equals
 * Revision(). GetVarDispID and InvokeVar offer the same variables to automation callers as
 * properties, numbered by their place in the list.
 */
#include "model/vars/TListVars.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Cp1250.h"

namespace zentaro {

TListVars::~TListVars() {
    FreeItems();
}

void TListVars::Clear() {
    // The objects have to be freed while the list still holds their pointers; the base Clear just
    // forgets them.
    FreeItems();
    TNewList::Clear();
}

namespace {

// Shorter lists are scanned: building an index costs more than the searches it would save.
constexpr int kIndexedFrom = 8;

}  // namespace

// Gives the position of a variable, or -1. Names are compared through SameTextTrim in the short
// scan, so the index has to follow the same rule or results would change at the eighth variable.
int TListVars::IndexOfName(std::string_view name) const {
    if (Count() < kIndexedFrom) {
        for (int i = 0; i < Count(); ++i) {
            if (SameTextTrim(GetItem(i)->Name(), name)) {
                return i;
            }
        }
        return -1;
    }
    // A change of revision since the last build may mean moved or renamed variables, so the whole
    // index is built afresh.
    if (index_ == nullptr || indexedRevision_ != Revision()) {
        if (index_ == nullptr) {
            index_ = std::make_unique<VarNameIndex>();
        }
        index_->Clear();
        for (int i = 0; i < Count(); ++i) {
            index_->Add(GetItem(i)->Name(), i);
        }
        indexedRevision_ = Revision();
    }
    return index_->Find(name);
}

void TListVars::AddIndexed(TVariable* v) {
    // Has to be noted before Add, which changes the revision. An index that was already stale
    // stays stale and is rebuilt by the next search.
    const bool current = index_ != nullptr && indexedRevision_ == Revision();
    Add(v);
    if (current) {
        index_->Add(v->Name(), Count() - 1);
        // Without this the next search would rebuild the index, and filling a long list would cost
        // a rebuild for each variable added.
        indexedRevision_ = Revision();
    }
}

TVariable* TListVars::FindVar(std::string_view name) const {
    // For an unknown name this asks for item -1 and counts on getting nullptr, which the callers
    // test for.
    return GetItem(IndexOfName(name));
}

// An unknown name gives an empty text; TryGetString tells the two cases apart.
std::string TListVars::GetString(std::string_view name) {
    std::string value;
    TryGetString(name, value);
    return value;
}

// Leaves value as it was when the name is unknown, so the caller can put a default there first.
bool TListVars::TryGetString(std::string_view name, std::string& value) {
    EnsureParsed();
    const TVariable* v = FindVar(name);
    if (v == nullptr) {
        return false;
    }
    value = v->GetAsString();
    return true;
}

int32_t TListVars::GetInteger(std::string_view name) {
    int32_t value = 0;
    TryGetInteger(name, value);
    return value;
}

bool TListVars::TryGetInteger(std::string_view name, int32_t& value) {
    EnsureParsed();
    const TVariable* v = FindVar(name);
    if (v == nullptr) {
        return false;
    }
    value = v->GetAsInteger();
    return true;
}

bool TListVars::GetBoolean(std::string_view name) {
    bool value = false;
    TryGetBoolean(name, value);
    return value;
}

bool TListVars::TryGetBoolean(std::string_view name, bool& value) {
    EnsureParsed();
    const TVariable* v = FindVar(name);
    if (v == nullptr) {
        return false;
    }
    value = v->GetAsBoolean();
    return true;
}

// The variant takes the variable's own type, with text for types other than Boolean and integer.
// An unknown name leaves value untouched.
void TListVars::GetVariant(std::string_view name, Variant& value) {
    EnsureParsed();
    const TVariable* v = FindVar(name);
    if (v == nullptr) {
        return;
    }
    switch (v->VarType()) {
        case VariableType::Boolean:
            value = Variant::FromBool(v->GetAsBoolean());
            break;
        case VariableType::Integer:
            value = Variant::FromI4(v->GetAsInteger());
            break;
        default:
            value = Variant::FromString(v->GetAsString());
            break;
    }
}

void TListVars::SetString(std::string_view name, std::string value) {
    EnsureParsed();
    if (TVariable* v = FindVar(name)) {
        // An existing variable gets new value text through SetValueText, as in ParseLines, and not
        // through SetAsString; a new one is created as a string.
        v->SetValueText(std::move(value));
    } else {
        AddString(name, std::move(value));
    }
}

void TListVars::SetInteger(std::string_view name, int32_t value) {
    EnsureParsed();
    if (TVariable* v = FindVar(name)) {
        v->SetValueText(std::to_string(value));
    } else {
        AddInteger(name, value);
    }
}

void TListVars::SetBoolean(std::string_view name, bool value) {
    EnsureParsed();
    if (TVariable* v = FindVar(name)) {
        // True is written as -1, the value OLE Automation uses for it.
        v->SetValueText(value ? "-1" : "0");
    } else {
        AddBoolean(name, value);
    }
}

// Creates a variable that belongs to this list but is not in it yet: the caller owns the result
// and has to add or delete it.
TVariable* TListVars::AddNew(std::string_view name) {
    EnsureParsed();
    // SetName can change the list's revision through the owner, so whether the index was current
    // is noted beforehand.
    const bool current = index_ != nullptr && indexedRevision_ == Revision();
    auto v = std::make_unique<TVariable>(this);
    v->SetName(std::string(name));
    // The name of a variable not yet in the list leaves the index as it was.
    if (current) {
        indexedRevision_ = Revision();
    }
    return v.release();
}

// Does not look for the name first; SetString does. Two variables of one name would become one
// after StoreToLines and the next parse. The unique_ptr frees the variable if setting its value
// throws.
TVariable* TListVars::AddString(std::string_view name, std::string value) {
    std::unique_ptr<TVariable> v(AddNew(name));
    v->SetAsString(std::move(value));
    AddIndexed(v.get());
    return v.release();
}

TVariable* TListVars::AddInteger(std::string_view name, int32_t value) {
    std::unique_ptr<TVariable> v(AddNew(name));
    v->SetAsInteger(value);
    AddIndexed(v.get());
    return v.release();
}

TVariable* TListVars::AddBoolean(std::string_view name, bool value) {
    std::unique_ptr<TVariable> v(AddNew(name));
    v->SetAsBoolean(value);
    AddIndexed(v.get());
    return v.release();
}

void TListVars::ParseLines() {
    if (parsed_) {
        return;
    }
    // Set before the work starts, because AddString below comes back to EnsureParsed through
    // AddNew.
    parsed_ = true;
    // The variables are rebuilt from the lines; one whose name still has a line keeps its type.
    std::vector<std::unique_ptr<TVariable>> previous;
    // Ownership passes to previous before the list is emptied, so the old objects survive for
    // reuse; those left over are freed when this method ends.
    for (TVariable* v : *this) {
        previous.emplace_back(v);
    }
    TNewList::Clear();

    auto apply = [this, &previous](std::string_view line) {
        std::string name;
        std::string value;
        TVariable::SplitLine(line, name, value);
        // A name that occurs on two lines stays one variable, at the place of the first line and
        // with the value of the second.
        if (TVariable* v = FindVar(name)) {
            v->SetValueText(std::move(value));
            return;
        }
        // Reused entries have been released and are null, hence the test of p before its name is
        // read. Reuse also keeps pointers to such a variable valid.
        auto it = std::find_if(previous.begin(), previous.end(),
                               [&name](const auto& p) { return p && SameTextTrim(p->Name(), name); });
        if (it != previous.end()) {
            (*it)->SetValueText(std::move(value));
            AddIndexed(it->release());
        } else {
            AddString(name, std::move(value));
        }
    };
    for (const std::string& line : lines_) {
        // A stored line may hold a line break (from a damaged file): its parts are lines.
        if (line.find_first_of("\r\n") == std::string::npos) {
            apply(line);
        } else {
            for (const std::string& part : SplitLines(line)) {
                apply(part);
            }
        }
    }
}

void TListVars::SetLines(StringList lines) {
    lines_ = std::move(lines);
    // The old variables stay in the list until the next parse, which takes their types from them.
    parsed_ = false;
}

void TListVars::StoreToLines() const {
    // The lines are already the current form here; writing the old variables over them would lose
    // what SetLines or Assign put in.
    if (!parsed_) {
        return;
    }
    lines_.clear();
    for (const TVariable* v : *this) {
        lines_.push_back(v->GetLine());
    }
    // From here on the lines count, and the next access by name rebuilds the list from them.
    parsed_ = false;
}

void TListVars::Assign(const TListVars& source) {
    // Brings the source's lines up to date first, since those are what is copied. Types do not
    // come along: a name known here keeps its type, and a new one becomes a string.
    source.StoreToLines();
    if (&source != this) {
        lines_ = source.lines_;
    }
    parsed_ = false;
}

DispId TListVars::GetVarDispID(std::string_view name) {
    EnsureParsed();
    const int index = IndexOfName(name);
    // Ids run from kFirstVarDispId up to kLastVarDispId; a variable placed beyond that range
    // cannot be reached by id. As the id is a position, it holds while the order of the list does.
    if (index < 0 || index > kLastVarDispId - kFirstVarDispId) {
        return kDispIdUnknown;
    }
    return kFirstVarDispId + index;
}

DispStatus TListVars::InvokeVar(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) {
    EnsureParsed();
    // Taken in 64 bits so that a very low id cannot overflow in the subtraction.
    const int64_t index = int64_t{id} - kFirstVarDispId;
    if (index < 0 || index >= Count()) {
        return DispStatus::MemberNotFound;
    }
    TVariable* v = GetItem(static_cast<int>(index));
    try {
        // In OLE Automation 1 is a method call, 2 a property read and 3 both together, the form
        // used by callers that cannot tell them apart. All three read the value.
        if (flags >= 1 && flags <= 3) {
            if (result == nullptr) {
                throw ZNAO_Exception("Invalid syntax");
            }
            switch (v->VarType()) {
                case VariableType::Boolean:
                    *result = Variant::FromBool(v->GetAsBoolean());
                    break;
                case VariableType::Integer:
                    *result = Variant::FromI4(v->GetAsInteger());
                    break;
                default:
                    *result = Variant::FromString(v->GetAsString());
                    break;
            }
            return DispStatus::Ok;
        }
        if (flags == kDispatchPropertyPut && args.size() == 1) {
            const Variant& value = args.front();
            // Unlike SetString and its kin, a put also gives the variable the type of the value:
            // an integer put into a string variable makes it an integer.
            switch (value.Type()) {
                case VariantType::I2:
                case VariantType::I4:
                    v->SetAsInteger(value.AsInt());
                    break;
                case VariantType::BStr:
                    // Refused before anything is stored, so the variable keeps its former value.
                    if (value.LostCharacters()) {
                        throw LostModelTextError(Format("The value given to %s", v->Name().c_str()), value.AsString());
                    }
                    v->SetAsString(value.AsString());
                    break;
                case VariantType::Bool:
                    v->SetAsBoolean(value.AsBool());
                    break;
                default:
                    throw ZNAO_Exception(
                        Format("The value given to %s is not of the expected type: an integer, a text "
                               "or a Boolean was expected, %s was given.",
                               v->Name().c_str(), KindOfValue(value)));
            }
            return DispStatus::Ok;
        }
        throw ZNAO_Exception("Invalid syntax");
    } catch (ZNAO_Exception& e) {
        // The error is changed in place and thrown on as the same object, so its real class is
        // kept and the caller sees the variable's name as the source.
        e.SetSource(cp1250::UpperAscii(v->Name()));
        throw;
    }
}

}  // namespace zentaro
