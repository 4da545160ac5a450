#include "shell/logic/explorer/ExplorerTree.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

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

ExplorerNode Dictionary(const TProjekt& model) {
    ExplorerNode node = Node("Dictionary", kImageDictionary);
    for (TDict_item* dictType : model.DictTypes.Items()) {
        ExplorerNode typeNode =
            Node(dictType->NAME + " " + model.FormatDictType(*dictType, false), kImagePage, dictType);
        for (TAtribut* attribute : model.Attributes.Items()) {
            if (attribute->DICTTYPEID == dictType->ID) {
                typeNode.children.push_back(Node(attribute->NAME + "  " + EntityName(model, attribute->ENTITYID),
                                                 AttributeImage(*attribute), attribute));
            }
        }
        node.children.push_back(std::move(typeNode));
    }
    return node;
}

ExplorerNode RelationNode(TRelace* relation) {
    return Node(relation->NAME, RelationImage(*relation), relation);
}

ExplorerNode EntityNode(const TProjekt& model, TEntita* entity) {
    ExplorerNode node = Node(entity->NAME, entity->DEPENDENT ? kImageDependentEntity : kImageEntity, entity);
    ExplorerNode attributes = Node("Attributes");
    for (TAtribut* attribute : model.Attributes.Items()) {
        if (attribute->ENTITYID == entity->ID) {
            attributes.children.push_back(Node(attribute->NAME + " " + model.FormatAttributeType(*attribute),
                                               AttributeImage(*attribute), attribute));
        }
    }
    ExplorerNode indexes = Node("Indexes");
    for (TIndex* index : model.Indexes.Items()) {
        if (index->ENTITYID == entity->ID) {
            indexes.children.push_back(Node(index->NAME, kImagePage, index));
        }
    }
    // The relationships to the entity's parents, then those to its children.
    ExplorerNode parents = Node("Parent relationship");
    ExplorerNode children = Node("Child relationship");
    for (TRelace* relation : model.Relations.Items()) {
        if (relation->CHILDENTITYID == entity->ID) {
            parents.children.push_back(RelationNode(relation));
        }
        if (relation->PARENTENTITYID == entity->ID) {
            children.children.push_back(RelationNode(relation));
        }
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
    root.children.push_back(Properties(model));
    root.children.push_back(Dictionary(model));

    ExplorerNode entities = Node("Entities");
    for (TEntita* entity : model.Entities.Items()) {
        entities.children.push_back(EntityNode(model, entity));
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
            Node(index->NAME + "( " + model.GetIndexColumns(index->ID) + " )", kImagePage, index));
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
