#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zentaro {

class TListVars;

enum class VariableType : uint8_t { String = 0, Boolean = 1, Integer = 2 };

// One user-defined variable of a model object: a name and a value text, typed string, boolean
// ("-1"/"0") or integer (decimal).
class TVariable {
public:
    // Seq is drawn from the owner's counter; owner may be nullptr for a free-standing copy.
    explicit TVariable(TListVars* owner);
    virtual ~TVariable() = default;

    // Copies Seq, type, value and name; not the owner.
    virtual void Assign(const TVariable& source);

    int32_t Seq() const { return seq_; }
    VariableType VarType() const { return varType_; }
    const std::string& Value() const { return value_; }
    const std::string& Name() const { return name_; }
    TListVars* Owner() const { return owner_; }

    // Refuses a name that the stored line form cannot keep (a blank or a line break in it).
    void SetName(std::string name);

    std::string GetAsString() const { return value_; }
    // Raises ZNAO_Exception "Variable %s is not of numeric type." when the value is no integer.
    int32_t GetAsInteger() const;
    // False when the value is no integer.
    bool GetAsBoolean() const;

    // Each sets the value and the type. A text holding a line break is refused (ZNAO_Exception):
    // it would come back as further variables.
    void SetAsString(std::string value);
    void SetAsBoolean(bool value);
    void SetAsInteger(int32_t value);
    // The value text only; the type stays.
    void SetValueText(std::string value);

    // The stored line: name, one blank, value.
    std::string GetLine() const;
    // The line trimmed; up to its first blank is the name, the rest, trimmed, the value.
    static void SplitLine(std::string_view line, std::string& name, std::string& value);

    // What the line form keeps of a name or a value that comes from a model or a definition file
    // (a user editor's NAME and DEFAULT): the name trimmed with its inner blanks and line breaks
    // as '_', the value with each line break as one blank. Script setters refuse such texts instead.
    static std::string StorableName(std::string_view name);
    static std::string StorableValue(std::string_view value);

private:
    int32_t seq_ = 0;
    VariableType varType_ = VariableType::String;
    std::string value_;
    std::string name_;
    TListVars* owner_ = nullptr;
};

}  // namespace zentaro
