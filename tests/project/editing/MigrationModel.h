#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/project/ModelBuilder.h"

// Reading a model after key migration: an entity's attributes in list order, found by name.
namespace zentaro::testing {

inline std::vector<TAtribut*> AttributesOf(const TProjekt& model, const TEntita& entity) {
    std::vector<TAtribut*> found;
    for (TAtribut* attribute : model.Attributes.Items()) {
        if (attribute->ENTITYID == entity.ID) {
            found.push_back(attribute);
        }
    }
    return found;
}

inline std::vector<std::string> NamesOf(const TProjekt& model, const TEntita& entity) {
    std::vector<std::string> names;
    for (const TAtribut* attribute : AttributesOf(model, entity)) {
        names.push_back(attribute->NAME);
    }
    return names;
}

// The entity's only attribute of that name; nullptr when it has none (a test fails on two).
inline TAtribut* Named(const TProjekt& model, const TEntita& entity, std::string_view name) {
    TAtribut* found = nullptr;
    for (TAtribut* attribute : AttributesOf(model, entity)) {
        if (attribute->NAME == name) {
            if (found != nullptr) {
                ADD_FAILURE() << "two attributes named " << name << " in " << entity.NAME;
            }
            found = attribute;
        }
    }
    return found;
}

// Error boxes shown so far.
inline std::vector<std::string> ErrorsShown(const FakeGlobal& global) {
    std::vector<std::string> texts;
    for (const FakeUiPrompt::Shown& shown : global.prompt.shown) {
        if (shown.icon == PromptIcon::Error) {
            texts.push_back(shown.text);
        }
    }
    return texts;
}

}  // namespace zentaro::testing
