#include "scripting/reports/TBookMarks.h"

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Text.h"

namespace zentaro {

int TBookMarks::Find(std::string_view name) const {
    for (size_t i = 0; i < marks_.size(); ++i) {
        if (marks_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TBookMarks::Define(std::string name, std::string text) {
    if (Find(name) >= 0) {
        throw ZNAO_Exception(Format("Bookmark %s is already defined !", name.c_str()));
    }
    marks_.push_back({std::move(name), std::move(text)});
}

int TBookMarks::IndexOf(std::string_view name) const {
    const int index = Find(name);
    if (index < 0) {
        throw ZNAO_Exception(Format("Undefined bookmark %s !", std::string(name).c_str()));
    }
    return index;
}

std::string TBookMarks::TargetTextOf(std::string_view name) const {
    return TargetText(IndexOf(name));
}

std::string TBookMarks::ReferenceTextOf(std::string_view name) const {
    return ReferenceText(IndexOf(name));
}

std::string TBookMarks::ReferenceTextAt(int index) const {
    CheckIndex(index, Count());
    return ReferenceText(index);
}

}  // namespace zentaro
