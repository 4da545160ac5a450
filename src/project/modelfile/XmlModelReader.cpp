#include <algorithm>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/base/AbstractError.h"
#include "model/base/XmlField.h"
#include "model/base/XmlFieldReader.h"
#include "model/base/XmlFieldTags.h"
#include "model/common/TextPool.h"
#include "model/xml/XmlParser.h"
#include "model/xml/XmlStream.h"
#include "project/editing/ModelEditing.h"
#include "project/files/TextFile.h"
#include "project/modelfile/ListOrder.h"
#include "project/modelfile/LoadReport.h"
#include "project/modelfile/ModelFile.h"
#include "project/modelfile/ModelFileError.h"
#include "project/modelfile/XmlProperties.h"
#include "project/projekt/TProjekt.h"

// Reading the XML model file as a stream: each object is made by its list's factory, filled
// field by field as its element goes by and appended; no tree of the whole document is built.
// IDs and references come from the elements, never from the nesting.
namespace zentaro {

namespace {

using NameList = std::initializer_list<std::string_view>;

template <class Names>
bool Contains(const Names& names, std::string_view name) {
    for (const std::string_view known : names) {
        if (known == name) {
            return true;
        }
    }
    return false;
}

// Fields a class reads only after all its others (ReadXmlFields overrides do that step): an
// attribute's further foreign-key references.
constexpr std::string_view kReadAtEnd[] = {"ATTRFKIDS", "RELATIONFKIDS", "ENTITYFKIDS"};

// The names an object's element holds beside its plain fields (kReadAtEnd and its nested objects),
// with their lengths at hand: most names are of none of those lengths.
class SpecialNames {
public:
    explicit SpecialNames(NameList nested) : nested_(nested) {
        for (const std::string_view name : kReadAtEnd) {
            lengths_ |= LengthBit(name);
        }
        for (const std::string_view name : nested) {
            lengths_ |= LengthBit(name);
        }
    }
    bool ReadAtEnd(std::string_view name) const {
        return (lengths_ & LengthBit(name)) != 0 && Contains(kReadAtEnd, name);
    }
    bool Nested(std::string_view name) const { return (lengths_ & LengthBit(name)) != 0 && Contains(nested_, name); }
    // Either of the two.
    bool Special(std::string_view name) const {
        return (lengths_ & LengthBit(name)) != 0 && (Contains(kReadAtEnd, name) || Contains(nested_, name));
    }

private:
    static uint64_t LengthBit(std::string_view name) { return uint64_t{1} << std::min<size_t>(name.size(), 63); }

    NameList nested_;
    uint64_t lengths_ = 0;
};

// The fields standing next in the order the class writes them, for the stream to read in one run:
// each expected field of a plain name with its prebuilt tags.
class WrittenRun {
public:
    WrittenRun(XmlFieldReader& fields, const XmlFieldTags& tags, const SpecialNames& special)
        : fields_(fields), tags_(tags), special_(special) {}

    ZENTARO_HOT_INLINE const XmlPlainTags* Next() {
        const int at = fields_.ExpectedAt();
        if (at < 0) {
            return nullptr;
        }
        const XmlPlainTags& tags = tags_.At(at);
        return special_.Special(tags.Name()) ? nullptr : &tags;
    }
    ZENTARO_HOT_INLINE void Take(const XmlToken& content) {
        fields_.ReadExpected({content.text, content.kind != XmlTokenKind::Close});
    }

private:
    XmlFieldReader& fields_;
    const XmlFieldTags& tags_;
    const SpecialNames& special_;
};

class XmlStreamReader {
public:
    XmlStreamReader(TProjekt& model, TXmlStream& in) : m_(model), in_(in) {}

    // The content of the "MODEL" element.
    void ReadModel() {
        std::unique_ptr<TXmlElement> listOrder;
        for (std::string_view name; in_.NextChild(name);) {
            if (name == "PROPERTIES") {
                ReadProperties();
            } else if (name == "ERD") {
                ReadErd();
            } else if (name == "DFD") {
                ReadDfdLevel();
            } else if (name == "LISTORDER") {
                listOrder = in_.ReadChild();
            } else {
                ReadModelList(name);
            }
        }
        if (listOrder) {
            ApplyListOrder(m_, *listOrder);
        }
    }

    // LISTTRIGGERS holds every code object in list order. Those the rest of the file has no place
    // for (procedures and views of an entity) are taken from it; then the list gets that order back.
    void ReadRemainingCodeObjects() {
        std::unordered_set<int32_t> known;
        for (const TTrigger* trigger : m_.Triggers.Items()) {
            known.insert(trigger->ID);
        }
        std::vector<int32_t> order;
        for (std::string_view name; in_.NextChild(name);) {
            if (name != "TRIGGER") {
                in_.SkipChild();
                continue;
            }
            std::unique_ptr<TBase> trigger = m_.Triggers.CreateItem(&m_);
            ReadFields(*trigger);
            order.push_back(trigger->ID);
            if (known.insert(trigger->ID).second) {
                m_.Triggers.Add(trigger.get());
                trigger.release();
            }
        }
        RestoreOrder(m_.Triggers, order);
    }

private:
    void ReadProperties() {
        for (std::string_view name; in_.NextChild(name);) {
            if (const XmlProperty* property = FindXmlProperty(std::string(name))) {
                property->read(m_, *in_.ReadChild());
            } else {
                in_.SkipChild();
            }
        }
    }

    void ReadErd() {
        std::string allCodeObjects;
        bool hasAllCodeObjects = false;
        for (std::string_view name; in_.NextChild(name);) {
            if (name == "SUBMODELS") {
                ReadSubmodels();
            } else if (name == "ENTITIES") {
                ForEachChild("ENTITY", [&] { ReadEntity(); });
            } else if (name == "DICTTYPES") {
                ReadItems(m_.DictTypes, "DICTTYPE");
            } else if (name == "TRIGGERS") {
                ReadItems(m_.Triggers, "TRIGGER");
            } else if (name == "TEXTOBJECTS") {
                ReadItems(m_.TextObjects, "TEXTOBJECT");
            } else if (name == "STAMPS") {
                ReadItems(m_.Stamps, "STAMP");
            } else if (name == "TEXTES") {
                ReadItems(m_.FreeTexts, "FREETEXT");
            } else if (name == "USERROLES") {
                ReadItems(m_.UserRoles, "USERROLE");
            } else if (name == "USERS") {
                ReadItems(m_.Users, "USER");
            } else if (name == "USERROLEUSERS") {
                ReadItems(m_.UserRoleUsers, "USERROLEUSER");
            } else if (name == "USERPERMISSIONS") {
                ReadItems(m_.UserPermiss, "USERPERMISS");
            } else if (name == "LISTTRIGGERS") {
                // Read once the rest of the diagram is in: it completes the list. Its zero bytes
                // were counted here and can stand only in texts (a tag holding one was refused),
                // the list's own text among them, which the list's own stream would take for one
                // outside every element.
                allCodeObjects = in_.ChildText();
                std::erase(allCodeObjects, '\0');
                hasAllCodeObjects = true;
            } else {
                in_.SkipChild();
            }
        }
        if (hasAllCodeObjects) {
            TXmlStream part(allCodeObjects);
            XmlStreamReader(m_, part).ReadRemainingCodeObjects();
        }
    }

    // A level of the data-flow diagram: a process joins the list after the objects of its own
    // level (the list order that files without LISTORDER give). The text's depth limit bounds the
    // recursion.
    void ReadDfdLevel() {
        for (std::string_view name; in_.NextChild(name);) {
            ReadDfdObject(name);
        }
    }

    void ReadDfdObject(std::string_view name) {
        if (name == "PROCESS") {
            std::unique_ptr<TBase> process = m_.Processes.CreateItem(&m_);
            ReadFields(*process, {"PROCESS", "TERMINATOR", "DATASTORE", "DATAFLOW"},
                       [&](std::string_view nested) { ReadDfdObject(nested); });
            m_.Processes.Add(process.get());
            process.release();
        } else if (name == "TERMINATOR") {
            ReadItem(m_.Terminators);
        } else if (name == "DATASTORE") {
            ReadItem(m_.DataStores);
        } else if (name == "DATAFLOW") {
            ReadItem(m_.DataFlows);
        } else {
            in_.SkipChild();
        }
    }

    // The lists the binary file keeps beyond the XML file's original content.
    void ReadModelList(std::string_view name) {
        if (name == "TEMPLATES") {
            ReadItems(m_.ModelTemplates, "TEMPLATE");
        } else if (name == "CHECKDICTS") {
            ReadItems(m_.CheckDicts, "CHECKDICT");
        } else if (name == "DEFAULTDICTS") {
            ReadItems(m_.DefaultDicts, "DEFAULTDICT");
        } else if (name == "USEREDITS") {
            ReadItems(m_.UserEditors, "USEREDIT");
        } else if (name == "TODOITEMS") {
            ReadItems(m_.ToDoItems, "TODOITEM");
        } else {
            in_.SkipChild();
        }
    }

    void ReadSubmodels() {
        ForEachChild("SUBMODEL", [&] {
            std::unique_ptr<TBase> submodel = m_.Submodels.CreateItem(&m_);
            for (std::string_view part; in_.NextChild(part);) {
                if (part == "PROPERTIES") {
                    ReadFields(*submodel);
                } else if (part == "SUBMODELITEMS") {
                    ReadItems(m_.SubmodelItems, "SUBMODELITEM");
                } else {
                    in_.SkipChild();
                }
            }
            m_.Submodels.Add(submodel.get());
            submodel.release();
        });
    }

    void ReadEntity() {
        std::unique_ptr<TBase> entity = m_.Entities.CreateItem(&m_);
        ReadFields(*entity, {"ATTRIBUTES", "TRIGGERS", "ALTERKEY", "RELATIONS", "INDEXES"}, [&](std::string_view name) {
            if (name == "ATTRIBUTES") {
                ReadItems(m_.Attributes, "ATTRIBUTE");
            } else if (name == "TRIGGERS") {
                ReadItems(m_.Triggers, "TRIGGER");
            } else if (name == "ALTERKEY") {
                ReadItemWith(m_.AlterKeys, "ALTERKEYITEM", m_.AlterKeyItems);
            } else if (name == "RELATIONS") {
                ReadItems(m_.Relations, "RELATION");
            } else {
                ForEachChild("INDEX", [&] { ReadItemWith(m_.Indexes, "INDEXITEM", m_.IndexItems); });
            }
        });
        m_.Entities.Add(entity.get());
        entity.release();
    }

    // fn for every child of that name; the others are passed over.
    template <class Fn>
    void ForEachChild(std::string_view childName, Fn fn) {
        for (std::string_view name; in_.NextChild(name);) {
            if (name == childName) {
                fn();
            } else {
                in_.SkipChild();
            }
        }
    }

    // A new item of the list for every child of that name.
    void ReadItems(TListCleared& list, std::string_view childName) {
        ForEachChild(childName, [&] { ReadItem(list); });
    }

    void ReadItem(TListCleared& list) {
        std::unique_ptr<TBase> item = list.CreateItem(list.Owner());
        ReadFields(*item);
        list.Add(item.get());
        item.release();
    }

    // An item whose element also holds items of another list (an alternate key's or an index's
    // columns).
    void ReadItemWith(TListCleared& list, std::string_view nestedName, TListCleared& nestedList) {
        std::unique_ptr<TBase> item = list.CreateItem(list.Owner());
        ReadFields(*item, {nestedName}, [&](std::string_view) { ReadItem(nestedList); });
        list.Add(item.get());
        item.release();
    }

    void ReadFields(TBase& item) {
        ReadFields(item, {}, [](std::string_view) {});
    }

    // Every child of the item's element is one of its fields, except the nested objects named,
    // which readNested reads. The item's fields count first, as if all were read before anything
    // nested: a failure among the nested objects is raised only once the item's own fields have
    // been read without one.
    template <class ReadNested>
    void ReadFields(TBase& item, NameList nestedNames, ReadNested readNested) {
        const AtEndLevel level(*this);
        TXmlElement& atEnd = level.element;
        std::exception_ptr nestedFailure;
        XmlFieldReader fields(item);
        const SpecialNames special(nestedNames);
        WrittenRun run(fields, TagsOf(fields.Table()), special);
        for (;;) {
            in_.ReadPlainRun(run);
            // Nearly every element is the field written next, holding a text.
            if (const std::string_view expected = fields.Expected();
                !expected.empty() && !special.ReadAtEnd(expected) && !special.Nested(expected)) {
                fieldio::XmlFieldText content;
                if (in_.ReadSimpleChild(expected, content.text, content.present)) {
                    content.escaped = in_.SimpleChildEscaped();
                    fields.ReadExpected(content);
                    continue;
                }
            } else if (expected.empty() && PassSimpleAtEnd(fields, special)) {
                continue;
            }
            std::string_view name;
            if (!in_.NextChild(name)) {
                break;
            }
            if (special.ReadAtEnd(name)) {
                // Read by the class's step below alone.
                fields.Passed(name);
                in_.ReadChild(atEnd.NewChild(TXmlElement::kElement, name));
            } else if (!special.Nested(name)) {
                ReadPlainField(fields, name);
            } else if (nestedFailure) {
                in_.SkipChild();
            } else {
                const int depth = in_.Depth();
                try {
                    readNested(name);
                } catch (const EXmlParserError&) {
                    throw;  // the text itself is damaged
                } catch (const EFileError&) {
                    throw;  // or could not be read on
                } catch (...) {
                    nestedFailure = std::current_exception();
                    in_.SkipTo(depth - 1);
                }
            }
        }
        // The class's own step after its fields; only the fields it reads there are passed again.
        item.ReadXmlFields(atEnd);
        if (nestedFailure) {
            std::rethrow_exception(nestedFailure);
        }
    }

    // A field's value is read from its text where it stands; a field whose reader takes the
    // element, or one holding more than a text, gets the element.
    void ReadPlainField(XmlFieldReader& fields, std::string_view name) {
        fieldio::XmlFieldText content;
        if (!in_.ReadSimpleChild(content.text, content.present)) {
            field_.Reuse(name);
            in_.ReadChild(field_);
            fields.ReadElement(field_);
            return;
        }
        content.escaped = in_.SimpleChildEscaped();
        if (!fields.ReadText(name, content)) {
            field_.Reuse(name);
            SimpleElement(field_, content);
            fields.ReadElement(field_);
        }
    }

    // A read-at-end list written next, standing there with its plain tags and no more than a text
    // (most lists are empty), is passed over by name: the class's step reads only a list's ID
    // elements, and a class without such a list ignores the name. False with nothing read for
    // anything else.
    bool PassSimpleAtEnd(XmlFieldReader& fields, const SpecialNames& special) {
        const std::string_view name = fields.NextWritten();
        std::string_view text;
        bool present = false;
        if (name.empty() || !special.ReadAtEnd(name) || !in_.ReadSimpleChild(name, text, present)) {
            return false;
        }
        fields.Passed(name);
        return true;
    }

    const XmlFieldTags& TagsOf(const FieldTable* table) {
        auto found = tags_.find(table);
        if (found == tags_.end()) {
            found = tags_.emplace(table, XmlFieldTags(table)).first;
        }
        return found->second;
    }

    // The element (named, with no children yet) as the stream builds it of a simple child read.
    static void SimpleElement(TXmlElement& element, const fieldio::XmlFieldText& content) {
        if (content.present) {
            TXmlElement& text = element.NewChild(TXmlElement::kText);
            text.MutableText().assign(content.text);
            if (!content.escaped.empty()) {
                text.KeepEscapedText(content.escaped);
            }
        }
        element.MarkClosed();
    }

    // The element gathering one object's read-at-end fields, one per nesting level, kept with its
    // nodes for the next object at that level.
    struct AtEndLevel {
        explicit AtEndLevel(XmlStreamReader& reader) : reader(reader), element(Element(reader)) {}
        ~AtEndLevel() { --reader.atEndLevel_; }
        AtEndLevel(const AtEndLevel&) = delete;
        AtEndLevel& operator=(const AtEndLevel&) = delete;

        XmlStreamReader& reader;
        TXmlElement& element;

    private:
        static TXmlElement& Element(XmlStreamReader& reader) {
            std::vector<std::unique_ptr<TXmlElement>>& levels = reader.atEnd_;
            if (reader.atEndLevel_ == levels.size()) {
                levels.push_back(std::make_unique<TXmlElement>());
            }
            TXmlElement& element = *levels[reader.atEndLevel_++];
            element.Reuse({});
            return element;
        }
    };

    TProjekt& m_;
    TXmlStream& in_;
    TXmlElement field_;                                         // every plain field's element in turn
    std::unordered_map<const FieldTable*, XmlFieldTags> tags_;  // by class, made at its first object
    std::vector<std::unique_ptr<TXmlElement>> atEnd_;
    size_t atEndLevel_ = 0;
};

// The whole text is checked as it is read.
void ReadModelText(TProjekt& project, TXmlStream& in) {
    TextPool texts;
    const ReadingTexts sharing(project, texts);
    bool hasModel = false;
    for (std::string_view name; in.NextChild(name);) {
        if (!hasModel && name == "MODEL") {
            XmlStreamReader(project, in).ReadModel();
            hasModel = true;
        } else {
            in.SkipChild();
        }
    }
    in.SkipToEnd();
    if (!hasModel) {
        throw EModelFileError("The file holds no MODEL element, so it is no XML model file.");
    }
}

template <class... Text>
void CheckModelText(Text&&... text) {
    try {
        CheckXmlText(std::forward<Text>(text)...);
    } catch (const EXmlDepthError& error) {
        // Only the data-flow diagram's process levels nest without bound in a model file.
        if (error.OpenElement() == "PROCESS") {
            throw EModelFileError(ProcessDepthMessage());
        }
        throw;
    }
}

void FinishLoad(TProjekt& project) {
    CheckProcessDepth(project);
    RemoveOrphanAttributes(project);
    project.SetDatabase(project.DATABASEID);
    project.UpdateSubmodelItems();
    project.UpgradeAfterLoad();
    project.RecalcMaxIds();
    project.VARIABLES.ParseLines();
}

}  // namespace

XmlZeroBytes LoadFromXmlText(TProjekt& project, std::string text) {
    XmlZeroBytes leftOut;
    try {
        TXmlStream in(text);
        ReadModelText(project, in);
        leftOut = in.ZeroBytesLeftOut();
    } catch (...) {
        // A text that does not parse says so first, as if it had been parsed whole before reading.
        CheckModelText(std::string_view(text));
        throw;
    }
    std::string().swap(text);  // the steps after loading have the memory
    FinishLoad(project);
    return leftOut;
}

XmlZeroBytes LoadFromXmlFileInParts(TProjekt& project, const std::filesystem::path& file, size_t chunkSize) {
    XmlZeroBytes leftOut;
    try {
        FileReader reader(file, kMaxStreamedModelBytes);
        TXmlStream in([&](char* buffer, size_t size) { return reader.Read(buffer, size); }, chunkSize);
        ReadModelText(project, in);
        leftOut = in.ZeroBytesLeftOut();
    } catch (const EFileError&) {
        throw;
    } catch (...) {
        // As above, the file is scanned again for that; a file that cannot be read again keeps the
        // first failure.
        const std::exception_ptr failure = std::current_exception();
        try {
            FileReader reader(file, kMaxStreamedModelBytes);
            CheckModelText([&](char* buffer, size_t size) { return reader.Read(buffer, size); }, chunkSize);
        } catch (const EFileError&) {
            std::rethrow_exception(failure);
        }
        throw;
    }
    FinishLoad(project);
    return leftOut;
}

bool LoadFromXmlFile(TProjekt& project, const std::filesystem::path& file) {
    return ReportedLoad(project, file, "The model file holds an element of a kind that cannot be read.", [&] {
        return LoadFromXmlFileInParts(project, file, TXmlScanner::kChunkSize).Note(file.string());
    });
}

}  // namespace zentaro
