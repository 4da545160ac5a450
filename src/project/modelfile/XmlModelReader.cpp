#include <memory>
#include <unordered_set>
#include <vector>

#include "model/base/AbstractError.h"
#include "model/xml/XmlParser.h"
#include "project/editing/ModelEditing.h"
#include "project/files/TextFile.h"
#include "project/modelfile/ListOrder.h"
#include "project/modelfile/LoadReport.h"
#include "project/modelfile/ModelFile.h"
#include "project/modelfile/ModelFileError.h"
#include "project/modelfile/XmlProperties.h"
#include "project/projekt/TProjekt.h"

// Reading the XML model file. Every object is made by its list's factory, filled from its
// element and appended as it stands: IDs and references come from the elements, never from the
// nesting.
namespace zentaro {

namespace {

// The element children of an element, in document order.
template <class Fn>
void ForEachElement(const TXmlElement& parent, Fn fn) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const TXmlElement& child = *parent.Child(i);
        if (child.GetKind() == TXmlElement::kElement) {
            fn(child);
        }
    }
}

TBase& ReadItem(TListCleared& list, const TXmlElement& element) {
    std::unique_ptr<TBase> item = list.CreateItem(list.Owner());
    item->ReadXmlFields(element);
    list.Add(item.get());
    return *item.release();
}

// A new item of the list for every child of that name.
void ReadItems(TListCleared& list, const TXmlElement& parent, std::string_view childName) {
    ForEachElement(parent, [&](const TXmlElement& child) {
        if (child.Name() == childName) {
            ReadItem(list, child);
        }
    });
}

class XmlTreeReader {
public:
    explicit XmlTreeReader(TProjekt& model) : m_(model) {}

    void ReadProperties(const TXmlElement& properties) {
        ForEachElement(properties, [&](const TXmlElement& child) {
            if (const XmlProperty* property = FindXmlProperty(child.Name())) {
                property->read(m_, child);
            }
        });
    }

    void ReadErd(const TXmlElement& erd) {
        const TXmlElement* allCodeObjects = nullptr;
        ForEachElement(erd, [&](const TXmlElement& child) {
            const std::string& name = child.Name();
            if (name == "SUBMODELS") {
                ReadSubmodels(child);
            } else if (name == "ENTITIES") {
                ForEachElement(child, [&](const TXmlElement& entity) {
                    if (entity.Name() == "ENTITY") {
                        ReadEntity(entity);
                    }
                });
            } else if (name == "DICTTYPES") {
                ReadItems(m_.DictTypes, child, "DICTTYPE");
            } else if (name == "TRIGGERS") {
                ReadItems(m_.Triggers, child, "TRIGGER");
            } else if (name == "TEXTOBJECTS") {
                ReadItems(m_.TextObjects, child, "TEXTOBJECT");
            } else if (name == "STAMPS") {
                ReadItems(m_.Stamps, child, "STAMP");
            } else if (name == "TEXTES") {
                ReadItems(m_.FreeTexts, child, "FREETEXT");
            } else if (name == "USERROLES") {
                ReadItems(m_.UserRoles, child, "USERROLE");
            } else if (name == "USERS") {
                ReadItems(m_.Users, child, "USER");
            } else if (name == "USERROLEUSERS") {
                ReadItems(m_.UserRoleUsers, child, "USERROLEUSER");
            } else if (name == "USERPERMISSIONS") {
                ReadItems(m_.UserPermiss, child, "USERPERMISS");
            } else if (name == "LISTTRIGGERS") {
                allCodeObjects = &child;
            }
        });
        if (allCodeObjects != nullptr) {
            ReadRemainingCodeObjects(*allCodeObjects);
        }
    }

    // A process joins the list after the objects of its own level (the list order that files
    // without LISTORDER give). The parser's depth limit bounds the recursion.
    void ReadDfdLevel(const TXmlElement& level) {
        ForEachElement(level, [&](const TXmlElement& child) {
            const std::string& name = child.Name();
            if (name == "PROCESS") {
                std::unique_ptr<TBase> process = m_.Processes.CreateItem(&m_);
                process->ReadXmlFields(child);
                ReadDfdLevel(child);
                m_.Processes.Add(process.get());
                process.release();
            } else if (name == "TERMINATOR") {
                ReadItem(m_.Terminators, child);
            } else if (name == "DATASTORE") {
                ReadItem(m_.DataStores, child);
            } else if (name == "DATAFLOW") {
                ReadItem(m_.DataFlows, child);
            }
        });
    }

    // The lists the binary file keeps beyond the XML file's original content.
    void ReadModelList(const TXmlElement& element) {
        const std::string& name = element.Name();
        if (name == "TEMPLATES") {
            ReadItems(m_.ModelTemplates, element, "TEMPLATE");
        } else if (name == "CHECKDICTS") {
            ReadItems(m_.CheckDicts, element, "CHECKDICT");
        } else if (name == "DEFAULTDICTS") {
            ReadItems(m_.DefaultDicts, element, "DEFAULTDICT");
        } else if (name == "USEREDITS") {
            ReadItems(m_.UserEditors, element, "USEREDIT");
        } else if (name == "TODOITEMS") {
            ReadItems(m_.ToDoItems, element, "TODOITEM");
        }
    }

private:
    void ReadSubmodels(const TXmlElement& submodels) {
        ForEachElement(submodels, [&](const TXmlElement& element) {
            if (element.Name() != "SUBMODEL") {
                return;
            }
            std::unique_ptr<TBase> submodel = m_.Submodels.CreateItem(&m_);
            ForEachElement(element, [&](const TXmlElement& part) {
                if (part.Name() == "PROPERTIES") {
                    submodel->ReadXmlFields(part);
                } else if (part.Name() == "SUBMODELITEMS") {
                    ReadItems(m_.SubmodelItems, part, "SUBMODELITEM");
                }
            });
            m_.Submodels.Add(submodel.get());
            submodel.release();
        });
    }

    void ReadEntity(const TXmlElement& element) {
        ReadItem(m_.Entities, element);
        ForEachElement(element, [&](const TXmlElement& child) {
            const std::string& name = child.Name();
            if (name == "ATTRIBUTES") {
                ReadItems(m_.Attributes, child, "ATTRIBUTE");
            } else if (name == "TRIGGERS") {
                ReadItems(m_.Triggers, child, "TRIGGER");
            } else if (name == "ALTERKEY") {
                ReadItem(m_.AlterKeys, child);
                ReadItems(m_.AlterKeyItems, child, "ALTERKEYITEM");
            } else if (name == "RELATIONS") {
                ReadItems(m_.Relations, child, "RELATION");
            } else if (name == "INDEXES") {
                ForEachElement(child, [&](const TXmlElement& index) {
                    if (index.Name() == "INDEX") {
                        ReadItem(m_.Indexes, index);
                        ReadItems(m_.IndexItems, index, "INDEXITEM");
                    }
                });
            }
        });
    }

    // LISTTRIGGERS holds every code object in list order. Those the tree has no place for
    // (procedures and views of an entity) are taken from it; then the list gets that order back.
    void ReadRemainingCodeObjects(const TXmlElement& all) {
        std::unordered_set<int32_t> known;
        for (const TTrigger* trigger : m_.Triggers.Items()) {
            known.insert(trigger->ID);
        }
        std::vector<int32_t> order;
        ForEachElement(all, [&](const TXmlElement& element) {
            if (element.Name() != "TRIGGER") {
                return;
            }
            std::unique_ptr<TBase> trigger = m_.Triggers.CreateItem(&m_);
            trigger->ReadXmlFields(element);
            order.push_back(trigger->ID);
            if (known.insert(trigger->ID).second) {
                m_.Triggers.Add(trigger.get());
                trigger.release();
            }
        });
        RestoreOrder(m_.Triggers, order);
    }

    TProjekt& m_;
};

}  // namespace

void ReadXml(TProjekt& project, const TXmlElement& model) {
    XmlTreeReader reader(project);
    const TXmlElement* listOrder = nullptr;
    ForEachElement(model, [&](const TXmlElement& child) {
        const std::string& name = child.Name();
        if (name == "PROPERTIES") {
            reader.ReadProperties(child);
        } else if (name == "ERD") {
            reader.ReadErd(child);
        } else if (name == "DFD") {
            reader.ReadDfdLevel(child);
        } else if (name == "LISTORDER") {
            listOrder = &child;
        } else {
            reader.ReadModelList(child);
        }
    });
    if (listOrder != nullptr) {
        ApplyListOrder(project, *listOrder);
    }
}

void LoadFromXmlText(TProjekt& project, std::string text) {
    TXmlParser parser;
    parser.SetText(std::move(text));
    try {
        parser.Parse();
    } catch (const EXmlDepthError& error) {
        // Only the data-flow diagram's process levels nest without bound in a model file.
        if (error.OpenElement() == "PROCESS") {
            throw EModelFileError(ProcessDepthMessage());
        }
        throw;
    }
    const TXmlElement* model = parser.Root().ChildByName("MODEL");
    if (model == nullptr) {
        throw EModelFileError("The file holds no MODEL element, so it is no XML model file.");
    }
    ReadXml(project, *model);
    CheckProcessDepth(project);
    RemoveOrphanAttributes(project);
    project.SetDatabase(project.DATABASEID);
    project.UpdateSubmodelItems();
    project.UpgradeAfterLoad();
    project.RecalcMaxIds();
    project.VARIABLES.ParseLines();
}

bool LoadFromXmlFile(TProjekt& project, const std::filesystem::path& file) {
    return ReportedLoad(project, file, "The model file holds an element of a kind that cannot be read.",
                        [&] { LoadFromXmlText(project, ReadTextFile(file)); });
}

}  // namespace zentaro
