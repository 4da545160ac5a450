#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editors/logic/EditorModelTest.h"
#include "support/TempFolder.h"
#include "support/project/ModelBuilder.h"

// A model on the test database with two dictionary types, one of them used by an attribute.
namespace zentaro::testing {

class DictionaryFixture : public EditorModelTest {
protected:
    DictionaryFixture()
        : money(p.build.DictType("Money", kNumberType, 12, 2)),
          code(p.build.DictType("Code", kStringType, 8)),
          customer(p.build.Entity("Customer")),
          balance(p.build.Attribute(customer, "Balance")) {
        balance.DATATYPEID = 0;
        balance.DICTTYPEID = money.ID;
    }

    TDict_item& money;
    TDict_item& code;
    TEntita& customer;
    TAtribut& balance;
    TempFolder folder;
};

}  // namespace zentaro::testing
