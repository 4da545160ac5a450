#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/base/FieldTable.h"
#include "model/xml/XmlParser.h"
#include "model/xml/XmlWriter.h"
#include "project/files/AtomicFile.h"
#include "project/files/TextFile.h"
#include "project/modelfile/ListOrder.h"
#include "project/modelfile/LoadReport.h"
#include "project/modelfile/ModelFile.h"
#include "project/modelfile/ModelFileError.h"
#include "project/modelfile/XmlModelSave.h"
#include "project/modelfile/XmlProperties.h"
#include "project/projekt/TProjekt.h"

// Writing the XML model file: the model's properties, the ERD tree (objects nested under what
// they belong to), the DFD levels nested under their processes, then the lists the binary file
// keeps beyond the XML file's original content.
namespace zentaro {

namespace {

// An object in its group and whether the tree has written it. Each object sits in one group, so
// the flag keeps an object that a damaged model reaches twice (a repeated ID of what it belongs
// to) to one element.
template <class T>
struct Slot {
    const T* item;
    bool written = false;
};

template <class T>
using Groups = std::unordered_map<int32_t, std::vector<Slot<T>>>;

// The items of a list by the ID of what they belong to, each group in list order.
template <class T, class Key>
Groups<T> GroupBy(const TTypedList<T>& list, Key key) {
    Groups<T> groups;
    for (const T* item : list.Items()) {
        groups[key(*item)].push_back({item});
    }
    return groups;
}

// Only the written flags of the slots change while the tree is written.
template <class T>
std::vector<Slot<T>>& GroupOf(Groups<T>& groups, int32_t id) {
    static std::vector<Slot<T>> none;
    const auto it = groups.find(id);
    return it != groups.end() ? it->second : none;
}

// The first time only.
template <class T>
bool Take(Slot<T>& slot) {
    const bool first = !slot.written;
    slot.written = true;
    return first;
}

class XmlTreeWriter {
public:
    XmlTreeWriter(const TProjekt& model, XmlLines& out) : m_(model), out_(out) {}

    void WriteProperties() {
        StringList lines;
        for (const XmlProperty& property : XmlProperties()) {
            if (property.write) {
                property.write(m_, lines);
            }
        }
        // The opening tag shares the line of the first property.
        if (!lines.empty()) {
            lines.front().insert(0, "<PROPERTIES>");
        } else {
            lines.push_back("<PROPERTIES>");
        }
        lines.push_back("</PROPERTIES>");
        out_.Lines(lines);
    }

    void WriteErd() {
        out_.Open("ERD");
        WriteSubmodels();
        WriteFlat("DICTTYPES", m_.DictTypes);
        WriteEntities();
        out_.Open("TRIGGERS");
        for (const TTrigger* trigger : m_.Triggers.Items()) {
            if (trigger->ENTITYID == 0) {
                WriteObject(*trigger);
            }
        }
        out_.Close("TRIGGERS");
        WriteFlat("TEXTOBJECTS", m_.TextObjects);
        WriteFlat("USERS", m_.Users);
        WriteFlat("USERROLES", m_.UserRoles);
        WriteFlat("USERROLEUSERS", m_.UserRoleUsers);
        WriteFlat("USERPERMISSIONS", m_.UserPermiss);
        WriteFlat("TEXTES", m_.FreeTexts);
        WriteFlat("STAMPS", m_.Stamps);
        // Every code object again, in list order: the reader takes what the tree above has no
        // place for from here and restores the list's order by it.
        WriteFlat("LISTTRIGGERS", m_.Triggers);
        out_.Close("ERD");
    }

    void WriteDfd() {
        processes_ = GroupBy(m_.Processes, [](const TProces& p) { return p.PROCESSID; });
        terminators_ = GroupBy(m_.Terminators, [](const TTerminator& t) { return t.PROCESSID; });
        dataStores_ = GroupBy(m_.DataStores, [](const TDataStore& s) { return s.PROCESSID; });
        dataFlows_ = GroupBy(m_.DataFlows, [](const TDataFlow& f) { return f.PROCESSID; });
        out_.Open("DFD");
        WriteLevel(0, 1);
        out_.Close("DFD");
    }

    // The lists the binary file keeps and the XML file's original content left out.
    void WriteModelLists() {
        StringList lines;
        m_.ModelTemplates.WriteXml(lines);
        out_.Lines(lines);
        WriteFlat("CHECKDICTS", m_.CheckDicts);
        WriteFlat("DEFAULTDICTS", m_.DefaultDicts);
        lines.clear();
        m_.UserEditors.WriteXml(lines);
        out_.Lines(lines);
        WriteFlat("TODOITEMS", m_.ToDoItems);
    }

    // Objects of the nested lists that the tree had no place for.
    StringList NotWritten() const {
        StringList lines;
        AddNotWritten(lines, ListKind::SubmodelItems, m_.SubmodelItems, items_);
        AddNotWritten(lines, ListKind::Attributes, m_.Attributes, attributes_);
        AddNotWritten(lines, ListKind::AlterKeys, m_.AlterKeys, keys_);
        AddNotWritten(lines, ListKind::AlterKeyItems, m_.AlterKeyItems, keyItems_);
        AddNotWritten(lines, ListKind::Relations, m_.Relations, relations_);
        AddNotWritten(lines, ListKind::Indexes, m_.Indexes, indexes_);
        AddNotWritten(lines, ListKind::IndexItems, m_.IndexItems, indexItems_);
        AddNotWritten(lines, ListKind::Processes, m_.Processes, processes_);
        AddNotWritten(lines, ListKind::Terminators, m_.Terminators, terminators_);
        AddNotWritten(lines, ListKind::DataStores, m_.DataStores, dataStores_);
        AddNotWritten(lines, ListKind::DataFlows, m_.DataFlows, dataFlows_);
        return lines;
    }

private:
    template <class TList>
    void WriteFlat(const char* element, const TList& list) {
        out_.Open(element);
        for (const auto* item : list.Items()) {
            WriteObject(*item);
        }
        out_.Close(element);
    }

    // The object's element; a class that writes its own fields goes through its lines.
    template <class T>
    void WriteObject(const T& object) {
        if constexpr (kWritesXmlByTable<T>) {
            WriteXmlElement(object, out_);
        } else {
            StringList lines;
            object.ToXmlLines(lines);
            out_.Lines(lines);
        }
    }

    // The object's fields, for an element that holds more than them.
    template <class T>
    void WriteFields(const T& object) {
        if constexpr (kWritesXmlByTable<T>) {
            WriteTableXmlFields(object, out_);
        } else {
            StringList lines;
            object.WriteXmlFields(lines);
            out_.Lines(lines);
        }
    }

    template <class T>
    void WriteGroup(Groups<T>& groups, int32_t id) {
        for (Slot<T>& slot : GroupOf(groups, id)) {
            if (Take(slot)) {
                WriteObject(*slot.item);
            }
        }
    }

    void WriteSubmodels() {
        items_ = GroupBy(m_.SubmodelItems, [](const Tsubmod_item& i) { return i.SUBMODELID; });
        out_.Open("SUBMODELS");
        for (const TSubmodel* submodel : m_.Submodels.Items()) {
            const std::string element = submodel->GetXmlElementName();
            out_.Open(element);
            out_.Open("PROPERTIES");
            WriteFields(*submodel);
            out_.Close("PROPERTIES");
            out_.Open("SUBMODELITEMS");
            WriteGroup(items_, submodel->ID);
            out_.Close("SUBMODELITEMS");
            out_.Close(element);
        }
        out_.Close("SUBMODELS");
    }

    void WriteEntities() {
        attributes_ = GroupBy(m_.Attributes, [](const TAtribut& a) { return a.ENTITYID; });
        keys_ = GroupBy(m_.AlterKeys, [](const TAlterKey& k) { return k.ENTITYID; });
        keyItems_ = GroupBy(m_.AlterKeyItems, [](const TAlterKeyItem& i) { return i.ALTERKEYID; });
        relations_ = GroupBy(m_.Relations, [](const TRelace& r) { return r.PARENTENTITYID; });
        indexes_ = GroupBy(m_.Indexes, [](const TIndex& i) { return i.ENTITYID; });
        indexItems_ = GroupBy(m_.IndexItems, [](const TIndex_item& i) { return i.INDEXID; });
        auto triggers = GroupBy(m_.Triggers, [](const TTrigger& t) { return t.ENTITYID; });

        out_.Open("ENTITIES");
        for (const TEntita* entity : m_.Entities.Items()) {
            const std::string element = entity->GetXmlElementName();
            out_.Open(element);
            WriteFields(*entity);
            out_.Open("ATTRIBUTES");
            WriteGroup(attributes_, entity->ID);
            out_.Close("ATTRIBUTES");
            for (Slot<TAlterKey>& slot : GroupOf(keys_, entity->ID)) {
                if (Take(slot)) {
                    const TAlterKey* key = slot.item;
                    const std::string keyElement = key->GetXmlElementName();
                    out_.Open(keyElement);
                    WriteFields(*key);
                    WriteGroup(keyItems_, key->ID);
                    out_.Close(keyElement);
                }
            }
            out_.Open("RELATIONS");
            WriteGroup(relations_, entity->ID);
            out_.Close("RELATIONS");
            out_.Open("INDEXES");
            for (Slot<TIndex>& slot : GroupOf(indexes_, entity->ID)) {
                if (Take(slot)) {
                    const TIndex* index = slot.item;
                    const std::string indexElement = index->GetXmlElementName();
                    out_.Open(indexElement);
                    WriteFields(*index);
                    WriteGroup(indexItems_, index->ID);
                    out_.Close(indexElement);
                }
            }
            out_.Close("INDEXES");
            out_.Open("TRIGGERS");
            for (Slot<TTrigger>& slot : GroupOf(triggers, entity->ID)) {
                if (slot.item->TYPE == TTrigger::kTrigger && Take(slot)) {
                    WriteObject(*slot.item);
                }
            }
            out_.Close("TRIGGERS");
            out_.Close(element);
        }
        out_.Close("ENTITIES");
    }

    // Every object of the level: each process with its own level inside it, then terminators,
    // data stores and data flows. Each object is written once, so neither a PROCESSID cycle nor a
    // repeated ID can make the walk go round.
    void WriteLevel(int32_t levelId, int depth) {
        if (depth > kMaxProcessDepth) {
            throw EModelFileError(ProcessDepthMessage());
        }
        for (Slot<TProces>& slot : GroupOf(processes_, levelId)) {
            if (Take(slot)) {
                const TProces* process = slot.item;
                const std::string element = process->GetXmlElementName();
                out_.Open(element);
                WriteFields(*process);
                WriteLevel(process->ID, depth + 1);
                out_.Close(element);
            }
        }
        WriteGroup(terminators_, levelId);
        WriteGroup(dataStores_, levelId);
        WriteGroup(dataFlows_, levelId);
    }

    // In list order.
    template <class TList, class T>
    static void AddNotWritten(StringList& lines, ListKind kind, const TList& list, const Groups<T>& groups) {
        std::unordered_set<const T*> missing;
        for (const auto& [id, group] : groups) {
            for (const Slot<T>& slot : group) {
                if (!slot.written) {
                    missing.insert(slot.item);
                }
            }
        }
        if (missing.empty()) {
            return;
        }
        for (const T* item : list.Items()) {
            if (missing.contains(item)) {
                lines.push_back(DescribeObject(kind, *item));
            }
        }
    }

    const TProjekt& m_;
    XmlLines& out_;
    Groups<Tsubmod_item> items_;
    Groups<TAtribut> attributes_;
    Groups<TAlterKey> keys_;
    Groups<TAlterKeyItem> keyItems_;
    Groups<TRelace> relations_;
    Groups<TIndex> indexes_;
    Groups<TIndex_item> indexItems_;
    Groups<TProces> processes_;
    Groups<TTerminator> terminators_;
    Groups<TDataStore> dataStores_;
    Groups<TDataFlow> dataFlows_;
};

// About a line per field and 1.5 KB per object: reserving spares the copies of a growing list or
// text of a big model.
constexpr size_t kXmlLinesPerObject = 32;
constexpr size_t kXmlBytesPerObject = 1536;

size_t XmlWrittenObjectCount(TProjekt& project) {
    size_t objects = 0;
    for (int k = 0; k <= static_cast<int>(ListKind::ToDoItems); ++k) {
        objects += static_cast<size_t>(project.List(static_cast<ListKind>(k))->Count());
    }
    return objects;
}

void WriteXmlTo(TProjekt& project, XmlLines& out, StringList* notWritten) {
    if (const std::string header = project.Global().XmlHeader(); !header.empty()) {
        out.Line(header);
    }
    out.Open("MODEL");
    XmlTreeWriter writer(project, out);
    writer.WriteProperties();
    writer.WriteErd();
    writer.WriteDfd();
    writer.WriteModelLists();
    StringList order;
    WriteListOrder(project, order);
    out.Lines(order);
    out.Close("MODEL");
    if (notWritten != nullptr) {
        *notWritten = writer.NotWritten();
    }
}

}  // namespace

void WriteXml(TProjekt& project, StringList& lines, StringList* notWritten) {
    StringList written;
    written.reserve(256 + XmlWrittenObjectCount(project) * kXmlLinesPerObject);
    XmlLines out(written);
    WriteXmlTo(project, out, notWritten);
    // Only a finished text reaches the caller.
    lines.insert(lines.end(), std::make_move_iterator(written.begin()), std::make_move_iterator(written.end()));
}

std::string WriteXmlText(TProjekt& project, StringList* notWritten) {
    std::string text;
    text.reserve(4096 + XmlWrittenObjectCount(project) * kXmlBytesPerObject);
    XmlLines out(text);
    WriteXmlTo(project, out, notWritten);
    return text;
}

void SaveXmlModelAtomically(TProjekt& project, const std::filesystem::path& file, StringList* notWritten,
                            const AtomicSaveOptions& options) {
    SaveStreamAtomically(
        file,
        [&](std::ostream& stream) {
            std::string buffer;
            XmlLines out(buffer, [&stream](std::string_view part) {
                if (!stream.write(part.data(), static_cast<std::streamsize>(part.size()))) {
                    // The save reports the system's reason; nothing more is worth writing.
                    throw EFileError("the file could not be written");
                }
            });
            WriteXmlTo(project, out, notWritten);
            out.Flush();
        },
        options);
}

void SaveToXmlFile(TProjekt& project, const std::filesystem::path& file, StringList* notWritten) {
    SaveXmlModelAtomically(project, file, notWritten);
}

}  // namespace zentaro
