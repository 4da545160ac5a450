#pragma once

#include <memory>

namespace zentaro {

class TAtribut;
class TEntita;

// The entity dialog as the attribute dialog of one of its attributes sees it.
class AttributeOwner {
public:
    virtual ~AttributeOwner() = default;
    // The entity's working copy: its ID becomes a new attribute's ENTITYID, its TABLENAME feeds
    // the column-name rule.
    virtual const TEntita& Entity() const = 0;
    // A new attribute accepted: it joins the working attributes.
    virtual void AddAttribute(std::unique_ptr<TAtribut> attribute) = 0;
    // One of the working attributes changed.
    virtual void FillAttributeGrid() = 0;
    virtual void SetChanged() = 0;
};

}  // namespace zentaro
