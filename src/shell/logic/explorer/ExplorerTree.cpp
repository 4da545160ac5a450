#include "shell/logic/explorer/ExplorerTree.h"

#include <unordered_map>

#include "project/projekt/ColumnLists.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// The model's parts grouped by what they belong to, each group in the order of its list.
struct ModelParts {
    explicit ModelParts(const TProjekt& model) : columnLists(model) {
        for (TAtribut* attribute : model.Attributes.Items()) {
            attributesOfEntity[attribute->ENTITYID].push_back(attribute);
            attributesOfDictType[attribute->DICTTYPEID].push_back(attribute);
        }
        for (TIndex* index : model.Indexes.Items()) {
            indexesOfEntity[index->ENTITYID].push_back(index);
        }
        for (TRelace* relation : model.Relations.Items()) {
            relationsToParents[relation->CHILDENTITYID].push_back(relation);
            relationsToChildren[relation->PARENTENTITYID].push_back(relation);
        }
    }

    template <class T>
    static const std::vector<T*>& Of(const std::unordered_map<int32_t, std::vector<T*>>& groups, int32_t id) {
        static const std::vector<T*> none;
        const auto found = groups.find(id);
        return found != groups.end() ? found->second : none;
    }

    std::unordered_map<int32_t, std::vector<TAtribut*>> attributesOfEntity;
    std::unordered_map<int32_t, std::vector<TAtribut*>> attributesOfDictType;
    std::unordered_map<int32_t, std::vector<TIndex*>> indexesOfEntity;
    std::unordered_map<int32_t, std::vector<TRelace*>> relationsToParents;
    std::unordered_map<int32_t, std::vector<TRelace*>> relationsToChildren;
    ColumnLists columnLists;
};

ExplorerNode Node(std::string text, int image = kImageNone, TBase* object = nullptr) {
    return ExplorerNode{std::move(text), image, object, {}};
}

std::string EntityName(const TProjekt& model, int32_t entityId) {
    const TEntita* entity = model.Entities.FindById(entityId);
    return entity != nullptr ? entity->NAME : std::string();
}

ExplorerNode Properties(const TProjekt& model) {
    const TRazitko& title = model.TitleBlock;
    const DateFormatter& dates = model.Global().GetDateFormatter();
    ExplorerNode node = Node("Properties");
    for (std::string text :
         {"Project " + title.PROJECTNAME, "Model " + title.MODELNAME, "Author " + title.AUTHOR,
          "Company " + title.COMPANY, "Version " + title.VERSION, "Created " + dates.ShortDate(title.CREATED),
          "Updated " + dates.ShortDate(title.MODIFIED)}) {
        node.children.push_back(Node(std::move(text), kImagePage));
    }
    return node;
}

ExplorerNode Dictionary(const TProjekt& model, const ModelParts& parts) {
    ExplorerNode node = Node("Dictionary", kImageDictionary);
    for (TDict_item* dictType : model.DictTypes.Items()) {
        ExplorerNode typeNode =
            Node(dictType->NAME + " " + model.FormatDictType(*dictType, false), kImagePage, dictType);
        for (TAtribut* attribute : ModelParts::Of(parts.attributesOfDictType, dictType->ID)) {
            typeNode.children.push_back(Node(attribute->NAME + "  " + EntityName(model, attribute->ENTITYID),
                                             AttributeImage(*attribute), attribute));
        }
        node.children.push_back(std::move(typeNode));
    }
    return node;
}

ExplorerNode RelationNode(TRelace* relation) {
    return Node(relation->NAME, RelationImage(*relation), relation);
}

ExplorerNode EntityNode(const TProjekt& model, const ModelParts& parts, TEntita* entity) {
    ExplorerNode node = Node(entity->NAME, entity->DEPENDENT ? kImageDependentEntity : kImageEntity, entity);
    ExplorerNode attributes = Node("Attributes");
    for (TAtribut* attribute : ModelParts::Of(parts.attributesOfEntity, entity->ID)) {
        attributes.children.push_back(
            Node(attribute->NAME + " " + model.FormatAttributeType(*attribute), AttributeImage(*attribute), attribute));
    }
    ExplorerNode indexes = Node("Indexes");
    for (TIndex* index : ModelParts::Of(parts.indexesOfEntity, entity->ID)) {
        indexes.children.push_back(Node(index->NAME, kImagePage, index));
    }
    // The relationships to the entity's parents, then those to its children.
    ExplorerNode parents = Node("Parent relationship");
    ExplorerNode children = Node("Child relationship");
    for (TRelace* relation : ModelParts::Of(parts.relationsToParents, entity->ID)) {
        parents.children.push_back(RelationNode(relation));
    }
    for (TRelace* relation : ModelParts::Of(parts.relationsToChildren, entity->ID)) {
        children.children.push_back(RelationNode(relation));
    }
    ExplorerNode relations = Node("Relationship", kImageFolder);
    relations.children.push_back(std::move(parents));
    relations.children.push_back(std::move(children));
    node.children.push_back(std::move(attributes));
    node.children.push_back(std::move(indexes));
    node.children.push_back(std::move(relations));
    return node;
}

}  // namespace

int AttributeImage(const TAtribut& attribute) {
    const bool foreignKey = attribute.IsForeignKey();
    if (attribute.PK) {
        return foreignKey ? kImagePrimaryForeignKey : kImagePrimaryKey;
    }
    return foreignKey ? kImageForeignKey : kImageAttribute;
}

int RelationImage(const TRelace& relation) {
    return relation.TYPE == TRelace::kIdentifying ? kImageIdentifying : kImageNonIdentifying;
}

ExplorerNode BuildExplorerTree(const TProjekt& model) {
    ExplorerNode root = Node("Project", kImageProject);
    ModelParts parts(model);
    root.children.push_back(Properties(model));
    root.children.push_back(Dictionary(model, parts));

    ExplorerNode entities = Node("Entities");
    for (TEntita* entity : model.Entities.Items()) {
        entities.children.push_back(EntityNode(model, parts, entity));
    }
    root.children.push_back(std::move(entities));

    ExplorerNode attributes = Node("Attributes");
    for (TAtribut* attribute : model.Attributes.Items()) {
        attributes.children.push_back(Node(attribute->NAME + " " + model.FormatAttributeType(*attribute) + "  " +
                                               EntityName(model, attribute->ENTITYID),
                                           AttributeImage(*attribute), attribute));
    }
    root.children.push_back(std::move(attributes));

    ExplorerNode indexes = Node("Indexes");
    for (TIndex* index : model.Indexes.Items()) {
        indexes.children.push_back(
            Node(index->NAME + "( " + parts.columnLists.IndexColumns(index->ID) + " )", kImagePage, index));
    }
    root.children.push_back(std::move(indexes));

    ExplorerNode relations = Node("Relationship");
    for (TRelace* relation : model.Relations.Items()) {
        relations.children.push_back(RelationNode(relation));
    }
    root.children.push_back(std::move(relations));
    return root;
}

}  // namespace zentaro
