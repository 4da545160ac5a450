/*
 * Sets up the shared starting point of the key and index editor tests. The constructor builds the
 * order entity in the model, then copies its attributes, indexes, keys and their items into
 * working lists, as the editors change copies and not the model. Tests hand these lists to a logic
 * object and compare them afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/logic/EditorModelTest.h"
#include "editors/logic/columns/WorkingLists.h"
#include "support/project/ModelBuilder.h"

// An order entity with four attributes, an index and an alternate key over two of them, another
// index, and the entity dialog's working lists copied from the model.
namespace zentaro::testing {

class KeyFixture : public EditorModelTest {
protected:
    KeyFixture() {
        TAtribut& id = p.build.Key(order, "Id", kIntegerType);
        TAtribut& date = p.build.Attribute(order, "Date");
        TAtribut& total = p.build.Attribute(order, "Total", kNumberType);
        p.build.Attribute(order, "Note");
        p.build.Index(order, "ix_date", {&date, &id});
        p.build.Index(order, "ix_total", {&total});
        p.build.AlterKey(order, "Number", {&date, &total});
        // One list carries each batch in turn, so every copy is handed to its working list before
        // the next one is made.
        TNewList<TBase> copies;
        p.model.Attributes.CopyEntityAttributes(order.ID, copies);
        TakeCopies(copies, attributes);
        p.model.Indexes.CopyEntityIndexes(order.ID, copies);
        TakeCopies(copies, indexes);
        p.model.CopyEntityIndexItems(order.ID, copies);
        TakeCopies(copies, indexItems);
        p.model.AlterKeys.CopyEntityKeys(order.ID, copies);
        TakeCopies(copies, keys);
        p.model.CopyEntityAlterKeyItems(order.ID, copies);
        TakeCopies(copies, keyItems);
    }

    // Gives the position in the working attributes, which is what AddColumn expects, or -1 when no
    // name matches exactly.
    int Row(const std::string& name) const {
        for (size_t i = 0; i < attributes.size(); ++i) {
            if (attributes[i]->NAME == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Initialised before the constructor body runs, which already adds attributes to it.
    TEntita& order = p.build.Entity("Order");
    WorkingAttributes attributes;
    WorkingIndexes indexes;
    WorkingIndexItems indexItems;
    WorkingAlterKeys keys;
    WorkingAlterKeyItems keyItems;
};

}  // namespace zentaro::testing
