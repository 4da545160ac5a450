#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/manager/TemplateManager.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {

// A model on the test database with an entity "Customer" and one template at every level.
class TemplateManagerFixture : public ::testing::Test {
protected:
    TemplateManagerFixture() {
        customer = &p.build.Entity("Customer");
        AddTo(TTemplate::kSystem, "sysTemplate", 0);
        AddTo(TTemplate::kUserSystem, "userSysTemplate", 1);
        AddTo(TTemplate::kDatabase, "createdatabase", 2);
        AddTo(TTemplate::kUserDatabase, "userDbTemplate", 2);
        AddTo(TTemplate::kModel, "modelTemplate", 3);
        AddTo(TTemplate::kEntity, "entityTemplate", 5).IDPARENT = customer->ID;
    }

    // A template of that level and category at the end of its list.
    TTemplate& AddTo(int level, const std::string& name, int category) {
        TemplateLists lists(p.global.definitions, p.model);
        TTemplate& templ = *lists.ForLevel(level)->AddNew();
        templ.NAME = name;
        templ.LEVEL = static_cast<uint8_t>(level);
        templ.CATEGORY = static_cast<uint8_t>(category);
        return templ;
    }

    TemplateManager& Manager() {
        if (!manager_) {
            manager_ = std::make_unique<TemplateManager>(p.global, p.model, [this] { ++beeps; });
        }
        return *manager_;
    }

    TemplateNode& NodeOf(const std::string& name) {
        TemplateLists lists(p.global.definitions, p.model);
        for (int level = 0; level <= TTemplate::kModel; ++level) {
            if (TTemplate* templ = lists.ForLevel(level)->FindByName(name)) {
                TemplateNode* node = Manager().Tree().NodeOf(templ);
                EXPECT_NE(node, nullptr) << name;
                return *node;
            }
        }
        ADD_FAILURE() << "no template " << name;
        return *Manager().Tree().Roots().front();
    }

    void Select(TemplateNode* node) {
        ASSERT_TRUE(Manager().Select(node, [] { return TemplateFields{}; }));
    }

    // The texts of the node's children.
    static std::vector<std::string> Texts(const TemplateNode& node) {
        std::vector<std::string> texts;
        for (const auto& child : node.children) {
            texts.push_back(child->text);
        }
        return texts;
    }

    TestProject p;
    TEntita* customer = nullptr;
    int beeps = 0;

private:
    std::unique_ptr<TemplateManager> manager_;
};

}  // namespace zentaro::testing
