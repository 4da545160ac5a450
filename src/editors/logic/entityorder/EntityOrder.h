#pragma once

#include <vector>

namespace zentaro {

class TEntita;
class TProjekt;
class UiPrompt;

// The working order of the "Entity order" dialog: references to the model's entities, moved by
// hand or by the automatic rule; nothing reaches the model before Commit. Positions are 0-based.
class EntityOrder {
public:
    explicit EntityOrder(TProjekt& model);

    const std::vector<TEntita*>& Entities() const { return entities_; }

    // The entity at `from` goes to `to`; the ones between shift by one.
    void Move(int from, int to);
    // The entity at `row` one place up or down; answers the row it is on afterwards (the same row
    // when it cannot move).
    int MoveUp(int row);
    int MoveDown(int row);
    // Asks first; on Yes the order becomes: entities without relationships, pure parents, parents
    // that are also children, pure children, each group in the order it had. False when not asked
    // for (No, Cancel).
    bool AutoOrderEntities(UiPrompt& prompt);
    // Order numbers 1 ... n as shown, the model's entity list sorted by them, the model modified;
    // the model's own order leaves the model as it is.
    void Commit();

private:
    bool InModelOrder() const;

    TProjekt& model_;
    std::vector<TEntita*> entities_;
};

}  // namespace zentaro
