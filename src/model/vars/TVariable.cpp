/*
 * Holds a variable's value as text whatever its type and converts it on each read. Names and
 * values that would break the one-line stored form are refused by the setters, while the Storable
 * functions reshape them beforehand. GetLine and SplitLine convert to and from that form, which
 * carries no type.
 */
#include "model/vars/TVariable.h"

#include <algorithm>

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Text.h"
#include "model/vars/TListVars.h"

namespace zentaro {

TVariable::TVariable(TListVars* owner) : owner_(owner) {
    if (owner != nullptr) {
        seq_ = owner->NextSeq();
    }
}

void TVariable::Assign(const TVariable& source) {
    seq_ = source.seq_;
    varType_ = source.varType_;
    value_ = source.value_;
    name_ = source.name_;
    // The owner's index keys are views into name_, so the owner must learn of each change.
    if (owner_ != nullptr) {
        owner_->NameChanged();
    }
}

void TVariable::SetName(std::string name) {
    if (name.find(' ') != std::string::npos || HasLineBreak(name)) {
        throw ZNAO_Exception(Format("Variable name \"%s\" contains a blank or a line break.", name.c_str()));
    }
    name_ = std::move(name);
    if (owner_ != nullptr) {
        owner_->NameChanged();
    }
}

int32_t TVariable::GetAsInteger() const {
    int32_t n = 0;
    if (!TryStrToInt(value_, n)) {
        throw ZNAO_Exception(Format("Variable %s is not of numeric type.", name_.c_str()));
    }
    return n;
}

bool TVariable::GetAsBoolean() const {
    int32_t n = 0;
    // "0" and "abc" both give false, "-1" and "7" true.
    return TryStrToInt(value_, n) && n != 0;
}

void TVariable::SetValueText(std::string value) {
    if (HasLineBreak(value)) {
        throw ZNAO_Exception(Format("Value of variable %s contains a line break.", name_.c_str()));
    }
    value_ = std::move(value);
}

void TVariable::SetAsString(std::string value) {
    // The text goes first: if it is refused, value and type both stay as they were.
    SetValueText(std::move(value));
    varType_ = VariableType::String;
}

void TVariable::SetAsBoolean(bool value) {
    value_ = value ? "-1" : "0";
    varType_ = VariableType::Boolean;
}

void TVariable::SetAsInteger(int32_t value) {
    value_ = std::to_string(value);
    varType_ = VariableType::Integer;
}

std::string TVariable::GetLine() const {
    return name_ + " " + value_;
}

void TVariable::SplitLine(std::string_view line, std::string& name, std::string& value) {
    // Trimming first keeps a leading blank from giving an empty name: " A  1 2 " splits into "A"
    // and "1 2".
    const std::string trimmed = TrimBlanks(line);
    const size_t blank = trimmed.find(' ');
    if (blank == std::string::npos) {
        name = trimmed;
        value.clear();
    } else {
        name = trimmed.substr(0, blank);
        value = TrimBlanks(std::string_view(trimmed).substr(blank + 1));
    }
}

std::string TVariable::StorableName(std::string_view name) {
    std::string result = TrimBlanks(name);
    // Outer blanks are already gone here, so " a b " gives "a_b".
    std::replace_if(
        result.begin(), result.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n'; }, '_');
    return result;
}

std::string TVariable::StorableValue(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // The CR of a CR LF is dropped and its LF becomes the blank, so the pair gives one blank,
        // not two.
        if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
            continue;
        }
        result.push_back(value[i] == '\r' || value[i] == '\n' ? ' ' : value[i]);
    }
    return result;
}

}  // namespace zentaro
