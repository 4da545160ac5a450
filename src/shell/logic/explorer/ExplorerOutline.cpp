/*
 * Builds a browsable tree over a data model piece by piece: nodes get their children and texts
 * only when a caller asks, and keep them. ChildCount and HasChildren lead to Make, which appends
 * child nodes by kind, while Text and Image lead to Describe. Make and Describe read the model, so
 * their callers first compare its stamp with the one taken at construction. Child only indexes
 * what Make left, so ChildCount has to run on a node before its children are fetched. The
 * groupings by owner and the index column texts are shared by the nodes and built on first need.
 */
#include "shell/logic/explorer/ExplorerOutline.h"

#include <unordered_map>

#include "project/projekt/ColumnLists.h"
#include "project/projekt/TProjekt.h"
#include "shell/logic/explorer/ExplorerTree.h"

namespace zentaro {

// The model's parts grouped by what they belong to, each group in the order of its list.
struct ExplorerOutline::Parts {
    // Walks each list once, so that opening an entity later costs a lookup instead of a scan of
    // the whole model. Items are filed under the ID they store, whether or not an object with that
    // ID exists.
    explicit Parts(const TProjekt& model) {
        for (TAtribut* attribute : model.Attributes.Items()) {
            attributesOfEntity[attribute->ENTITYID].push_back(attribute);
            attributesOfDictType[attribute->DICTTYPEID].push_back(attribute);
        }
        for (TIndex* index : model.Indexes.Items()) {
            indexesOfEntity[index->ENTITYID].push_back(index);
        }
        // A relation is filed under both of its ends: with parent 3 and child 5 it goes into
        // relationsToParents[5] and relationsToChildren[3]. One that joins an entity to itself
        // shows up in both groups of that entity.
        for (TRelace* relation : model.Relations.Items()) {
            relationsToParents[relation->CHILDENTITYID].push_back(relation);
            relationsToChildren[relation->PARENTENTITYID].push_back(relation);
        }
    }

    using Groups = std::unordered_map<int32_t, std::vector<TBase*>>;
    // An ID without items gets the shared empty vector; find, unlike operator[], adds no entry to
    // the map. The result is a reference into groups or to that static, so it must not outlive the
    // Parts object.
    static const std::vector<TBase*>& Of(const Groups& groups, int32_t id) {
        static const std::vector<TBase*> none;
        const auto found = groups.find(id);
        return found != groups.end() ? found->second : none;
    }

    Groups attributesOfEntity;
    Groups attributesOfDictType;
    Groups indexesOfEntity;
    Groups relationsToParents;
    Groups relationsToChildren;
};

namespace {

using Kind = ExplorerOutline::Kind;

// Has to match the rows PropertyText knows, 0 to 6; a larger count would repeat the "Updated"
// line, as the default case takes every other row.
constexpr int kPropertyCount = 7;

// An ID that no entity has gives an empty name, so a dangling reference still yields a text.
std::string EntityName(const TProjekt& model, int32_t entityId) {
    const TEntita* entity = model.Entities.FindById(entityId);
    return entity != nullptr ? entity->NAME : std::string();
}

std::string PropertyText(const TProjekt& model, int row) {
    const TRazitko& title = model.TitleBlock;
    const DateFormatter& dates = model.Global().GetDateFormatter();
    switch (row) {
        case 0:
            return "Project " + title.PROJECTNAME;
        case 1:
            return "Model " + title.MODELNAME;
        case 2:
            return "Author " + title.AUTHOR;
        case 3:
            return "Company " + title.COMPANY;
        case 4:
            return "Version " + title.VERSION;
        case 5:
            return "Created " + dates.ShortDate(title.CREATED);
        default:
            return "Updated " + dates.ShortDate(title.MODIFIED);
    }
}

// Tells nodes that only gather others from those that stand for one model object. Property falls
// under the default too, and so would a newly added kind until it is listed here.
bool IsGroup(Kind kind) {
    switch (kind) {
        case Kind::DictType:
        case Kind::DictTypeAttribute:
        case Kind::Entity:
        case Kind::EntityAttribute:
        case Kind::EntityIndex:
        case Kind::Relation:
        case Kind::Attribute:
        case Kind::Index:
            return false;
        default:
            return true;
    }
}

}  // namespace

// The stamp taken here is the one every later check compares with. The root starts unmade, so no
// child node exists until it is first counted.
ExplorerOutline::ExplorerOutline(const TProjekt& model)
    : model_(model), stamp_(ModelStamp::Of(model)), root_(Kind::Project, nullptr, nullptr, 0) {}

ExplorerOutline::~ExplorerOutline() = default;

bool ExplorerOutline::Current() const {
    return ModelStamp::Of(model_) == stamp_;
}

// Called only from Make, which runs while the model is unchanged, so the raw pointers gathered
// here are not followed after a change. The whole set is built at the first request and never
// refreshed, because a changed model stops further making.
ExplorerOutline::Parts& ExplorerOutline::Groups() const {
    if (!parts_) {
        parts_ = std::make_unique<Parts>(model_);
    }
    return *parts_;
}

int ExplorerOutline::ChildCount(const Node& node) const {
    // The nodes live in the mutable root_ and its vectors, so the cast touches no object declared
    // const. After a model change an unmade node stays unmade and counts 0.
    if (!node.made_ && Current()) {
        Make(const_cast<Node&>(node));
    }
    return static_cast<int>(node.children_.size());
}

bool ExplorerOutline::HasChildren(const Node& node) const {
    if (node.made_ || !Current()) {
        return !node.children_.empty();
    }
    switch (node.kind_) {
        // Make gives these kinds a fixed set of children, so the answer needs no look at the
        // model.
        case Kind::Project:
        case Kind::Properties:
        case Kind::Entity:
        case Kind::EntityRelations:
            return true;
        case Kind::Dictionary:
            return model_.DictTypes.Count() > 0;
        case Kind::Entities:
            return model_.Entities.Count() > 0;
        case Kind::Attributes:
            return model_.Attributes.Count() > 0;
        case Kind::Indexes:
            return model_.Indexes.Count() > 0;
        case Kind::Relations:
            return model_.Relations.Count() > 0;
        // The remaining kinds are settled by making their children; for a leaf Make adds nothing
        // and the count is 0.
        default:
            return ChildCount(node) > 0;
    }
}

// at() throws std::out_of_range for a row that is not there, which includes every row of a node
// whose children were never made.
const ExplorerOutline::Node& ExplorerOutline::Child(const Node& node, int row) const {
    return node.children_.at(static_cast<size_t>(row));
}

void ExplorerOutline::Make(Node& node) const {
    // Set even when no child follows, so that an empty node is not worked through again at the
    // next count.
    node.made_ = true;
    std::vector<Node>& children = node.children_;
    const auto add = [&](Kind kind, TBase* object) {
        // The row is the size before the push, so the first child gets 0. Growing the vector may
        // move the siblings, but not node, to which their parent pointers lead, and they have no
        // children of their own yet.
        children.push_back(Node(kind, object, &node, static_cast<int>(children.size())));
    };
    const auto addAll = [&](Kind kind, const auto& items) {
        children.reserve(items.size());
        for (TBase* item : items) {
            add(kind, item);
        }
    };
    const auto addList = [&](Kind kind, const TListCleared& list) {
        children.reserve(static_cast<size_t>(list.Count()));
        for (TBase* item : list) {
            add(kind, item);
        }
    };
    TBase* object = node.object_;
    switch (node.kind_) {
        case Kind::Project:
            for (Kind group : {Kind::Properties, Kind::Dictionary, Kind::Entities, Kind::Attributes, Kind::Indexes,
                               Kind::Relations}) {
                add(group, nullptr);
            }
            break;
        case Kind::Properties:
            for (int i = 0; i < kPropertyCount; ++i) {
                // Property nodes have no object; Describe tells them apart by their row.
                add(Kind::Property, nullptr);
            }
            break;
        case Kind::Dictionary:
            addList(Kind::DictType, model_.DictTypes);
            break;
        case Kind::DictType:
            addAll(Kind::DictTypeAttribute, Parts::Of(Groups().attributesOfDictType, object->ID));
            break;
        case Kind::Entities:
            addList(Kind::Entity, model_.Entities);
            break;
        case Kind::Entity:
            // The three groups carry the entity because they need its ID to pick their own
            // children when they are opened.
            add(Kind::EntityAttributes, object);
            add(Kind::EntityIndexes, object);
            add(Kind::EntityRelations, object);
            break;
        case Kind::EntityAttributes:
            addAll(Kind::EntityAttribute, Parts::Of(Groups().attributesOfEntity, object->ID));
            break;
        case Kind::EntityIndexes:
            addAll(Kind::EntityIndex, Parts::Of(Groups().indexesOfEntity, object->ID));
            break;
        case Kind::EntityRelations:
            // The relationships to the entity's parents, then those to its children.
            add(Kind::ParentRelations, object);
            add(Kind::ChildRelations, object);
            break;
        case Kind::ParentRelations:
            addAll(Kind::Relation, Parts::Of(Groups().relationsToParents, object->ID));
            break;
        case Kind::ChildRelations:
            addAll(Kind::Relation, Parts::Of(Groups().relationsToChildren, object->ID));
            break;
        case Kind::Attributes:
            addList(Kind::Attribute, model_.Attributes);
            break;
        case Kind::Indexes:
            addList(Kind::Index, model_.Indexes);
            break;
        case Kind::Relations:
            addList(Kind::Relation, model_.Relations);
            break;
        // Leaf kinds end up made with an empty child list.
        default:
            break;
    }
}

// Fills text and picture together; a kind that sets no picture keeps kImageNone. The static_casts
// rely on Make having paired each kind with an object of the matching class, so a new kind must
// keep that pairing.
void ExplorerOutline::Describe(Node& node) const {
    std::string text;
    int image = kImageNone;
    TBase* object = node.object_;
    switch (node.kind_) {
        case Kind::Project:
            text = "Project";
            image = kImageProject;
            break;
        case Kind::Properties:
            text = "Properties";
            break;
        case Kind::Property:
            text = PropertyText(model_, node.row_);
            image = kImagePage;
            break;
        case Kind::Dictionary:
            text = "Dictionary";
            image = kImageDictionary;
            break;
        case Kind::DictType: {
            const auto& dictType = static_cast<const TDict_item&>(*object);
            text = dictType.NAME + " " + model_.FormatDictType(dictType, false);
            image = kImagePage;
            break;
        }
        case Kind::DictTypeAttribute: {
            const auto& attribute = static_cast<const TAtribut&>(*object);
            text = attribute.NAME + "  " + EntityName(model_, attribute.ENTITYID);
            image = AttributeImage(attribute);
            break;
        }
        case Kind::Entities:
            text = "Entities";
            break;
        case Kind::Entity: {
            const auto& entity = static_cast<const TEntita&>(*object);
            text = entity.NAME;
            image = entity.DEPENDENT ? kImageDependentEntity : kImageEntity;
            break;
        }
        case Kind::EntityAttributes:
        case Kind::Attributes:
            text = "Attributes";
            break;
        case Kind::EntityAttribute: {
            const auto& attribute = static_cast<const TAtribut&>(*object);
            text = attribute.NAME + " " + model_.FormatAttributeType(attribute);
            image = AttributeImage(attribute);
            break;
        }
        case Kind::EntityIndexes:
        case Kind::Indexes:
            text = "Indexes";
            break;
        case Kind::EntityIndex:
            text = object->NAME;
            image = kImagePage;
            break;
        case Kind::EntityRelations:
            text = "Relationship";
            image = kImageFolder;
            break;
        case Kind::ParentRelations:
            text = "Parent relationship";
            break;
        case Kind::ChildRelations:
            text = "Child relationship";
            break;
        // One kind serves the nodes under Relations, ParentRelations and ChildRelations, so a
        // relation reads the same in each place.
        case Kind::Relation:
            text = object->NAME;
            image = RelationImage(static_cast<const TRelace&>(*object));
            break;
        case Kind::Attribute: {
            const auto& attribute = static_cast<const TAtribut&>(*object);
            text = attribute.NAME + " " + model_.FormatAttributeType(attribute) + "  " +
                   EntityName(model_, attribute.ENTITYID);
            image = AttributeImage(attribute);
            break;
        }
        case Kind::Index:
            // Made for the first index text and reused for the later ones; an outline whose index
            // nodes are never read does without it.
            if (!columnLists_) {
                columnLists_ = std::make_unique<ColumnLists>(model_);
            }
            text = object->NAME + "( " + columnLists_->IndexColumns(object->ID) + " )";
            image = kImagePage;
            break;
        case Kind::Relations:
            text = "Relationship";
            break;
    }
    node.text_ = std::move(text);
    node.image_ = image;
    node.described_ = true;
}

const std::string& ExplorerOutline::Text(const Node& node) const {
    if (!node.described_) {
        static const std::string none;
        // The empty answer is not stored in the node: described_ stays false. A text made before
        // the change skips this check and is returned as it was.
        if (!Current()) {
            return none;
        }
        Describe(const_cast<Node&>(node));
    }
    return node.text_;
}

int ExplorerOutline::Image(const Node& node) const {
    // Called for its effect, as it runs Describe if needed. When the model has changed and the
    // node was never described, image_ is still its initial -1, which is kImageNone.
    Text(node);
    return node.image_;
}

TBase* ExplorerOutline::Object(const Node& node) const {
    // An entity's groups hold the entity in object_ for Make's use, so the kind has to be checked
    // here, or they would pass for the entity itself.
    return IsGroup(node.kind_) ? nullptr : node.object_;
}

}  // namespace zentaro
