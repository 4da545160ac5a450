/*
 * Keeps bookmarks in the order of their definition, with a map from name to position beside the
 * list. Lookups by name go through IndexOf, which raises for an unknown name, and then to the
 * format's text methods.
 */
#include "scripting/reports/TBookMarks.h"

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Text.h"

namespace zentaro {

int TBookMarks::Find(std::string_view name) const {
    const auto found = indexByName_.find(name);
    return found != indexByName_.end() ? found->second : -1;
}

void TBookMarks::Define(std::string name, std::string text) {
    // Count() is the position the new mark is about to get. A name in use raises before marks_
    // changes, so list and map stay in step.
    if (!indexByName_.emplace(name, Count()).second) {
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
