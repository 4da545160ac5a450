#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/base/FieldIo.h"
#include "model/base/PlainMember.h"
#include "model/base/TBase.h"
#include "model/common/Text.h"

namespace zentaro {

// The stored forms of one model class, stated once: its class token and binary tags in write
// order, its XML element name and field elements in write order. TBase's SaveToStream, ReadTag,
// WriteXmlFields and ReadXmlFields run on it, so a class lists its fields instead of writing
// four switch statements:
//
//     const FieldTable& TDict_item::Fields() {
//         static const FieldTable table = FieldTable::Build<TDict_item>(nullptr, [](auto& t) {
//             t.ClassToken(110);
//             t.XmlElement("DICTTYPE");
//             t.Binary(1000, &TDict_item::DATATYPEID);      // kind from the member type
//             t.Binary(1003, &TDict_item::DEFAULT);
//             t.BinaryUserVariables(1012);
//             t.Xml("DICTNAME", &TDict_item::DICTNAME, XmlForm::Text, {"PHNAME"});  // older name read too
//             t.Xml("DEFAULT", &TDict_item::DEFAULT, XmlForm::CData);
//             t.XmlReadOnly("IDCHECK", &TDict_item::IDCHECK, XmlForm::Int);       // read, never written
//             t.XmlUserVariables();
//         });
//         return table;
//     }
//     const FieldTable* GetFieldTable() const override { return &Fields(); }
//
// Binary kinds by member type: int32_t/uint32_t WriteInt32, int16_t/uint16_t WriteInt16, uint8_t
// WriteByte, bool WriteBool, double WriteDouble (also date-times), std::string WriteStr,
// StringList WriteStrings, Point, std::vector<Point> (point list), Font, Guid; enums with a fixed
// underlying type as that type. XML forms: XmlForm (FieldIo.h). BinaryCustom and XmlCustom take
// two callables for the odd fields (an empty writer makes a tag or element that is only read,
// e.g. an older form). The user variables are their own kind: stored lines after
// StoreUserVariables, binary by WriteStrings, XML as CDATA of the lines. Frame fields (ID, NAME,
// GUID) never go in the table. A class can still override any of TBase's virtual operations and
// call the base for the rest. Registration mistakes (a duplicate tag or name, a form that does
// not suit the member) throw std::logic_error when the table is built.
struct BinaryField {
    uint16_t tag = 0;
    std::function<void(const TBase&, ByteWriter&)> write;  // empty: the tag is only read
    std::function<void(TBase&, ByteReader&)> read;
    PlainMember plain{};  // read in place when set
};

struct XmlField {
    std::string name;
    std::function<void(const TBase&, XmlLines&)> write;  // empty: the element is only read
    std::function<void(TBase&, const TXmlElement&)> read;
    // The same from the element's text alone, for a field whose value is its text; empty when
    // the reader needs the element.
    std::function<void(TBase&, std::string_view, fieldio::XmlFieldText)> readText;
    PlainMember plain{};  // the member readText reads, read in place when set
};

// A text field of a class (a text or a list of lines): visit gets each of its texts in turn.
struct TextField {
    std::string name;
    std::function<void(TBase&, const std::function<void(std::string&)>&)> visit;
};

template <class T>
class FieldTableBuilder;

class FieldTable {
public:
    // fill receives a FieldTableBuilder<T>&; base (may be nullptr) gives the entries first.
    template <class T, class Fill>
    static FieldTable Build(const FieldTable* base, Fill&& fill) {
        static_assert(std::is_base_of_v<TBase, T>);
        FieldTable table = base != nullptr ? *base : FieldTable();
        table.tagReader_ = nullptr;
        if constexpr (std::is_same_v<decltype(&T::ReadTag), void (TBase::*)(ByteReader&, uint16_t)>) {
            table.tagReader_ = &typeid(T);
        }
        FieldTableBuilder<T> builder(table);
        fill(builder);
        return table;
    }

    std::optional<uint16_t> ClassToken() const { return classToken_; }
    const std::string& XmlElementName() const { return xmlElementName_; }  // empty when none
    const std::vector<BinaryField>& BinaryFields() const { return binary_; }
    const std::vector<XmlField>& XmlFields() const { return xml_; }
    // The first entry at or after slot that is written (entries only read are older names);
    // XmlFields().size() when none is.
    size_t NextWrittenXml(size_t slot) const { return slot < nextWritten_.size() ? nextWritten_[slot] : xml_.size(); }
    // The same when that entry's value is read from its text (readText); -1 else.
    int NextWrittenXmlText(size_t slot) const { return slot < nextText_.size() ? nextText_[slot] : -1; }
    // The text fields that the XML form writes by member (Xml), in table order.
    const std::vector<TextField>& TextFields() const { return texts_; }

    // The class's tags in table order (between the frame head and the end tag).
    void WriteFields(const TBase& object, ByteWriter& writer) const;
    // The object is of the table's own class and that class leaves its tags to the table
    // (TBase::ReadTag): a reader may then call ReadTag below for every class tag directly.
    bool ReadsTagsOf(const TBase& object) const { return tagReader_ != nullptr && typeid(object) == *tagReader_; }
    // Reads the value of the tag; false when the table has no such tag.
    bool ReadTag(TBase& object, ByteReader& reader, uint16_t tag) const {
        const size_t slot = static_cast<size_t>(tag - firstTag_);
        if (tag < firstTag_ || slot >= tagSlots_.size() || tagSlots_[slot] < 0) {
            return false;
        }
        ReadBinary(binary_[static_cast<size_t>(tagSlots_[slot])], object, reader);
        return true;
    }
    void WriteXmlFields(const TBase& object, XmlLines& out) const;
    // Applies one child element; false when no entry has its name. next, when given, is where the
    // search starts and is set past the entry used: a file has the fields in table order.
    bool ReadXmlField(TBase& object, const TXmlElement& child, size_t* next = nullptr) const;
    // The same for a child element named name that holds only content (a text or nothing): false
    // when the entry of that name reads the element itself, with nothing read and next unchanged;
    // true when read or when no entry has the name.
    bool ReadXmlText(TBase& object, std::string_view name, fieldio::XmlFieldText content, size_t* next) const;

    // The field's value read from the content of its element (the field has readText).
    static void ReadXmlFieldText(const XmlField& field, TBase& object, fieldio::XmlFieldText content) {
        const bool read = field.plain.Apply(object, [&]<class M>(M& value) {
            if constexpr (fieldio::kReadsXmlText<M>) {
                fieldio::ReadXmlText(object, field.name, content, value);
            } else {
                field.readText(object, field.name, content);
            }
        });
        if (!read) {
            field.readText(object, field.name, content);
        }
    }

    // Registration, used by FieldTableBuilder.
    void SetClassToken(uint16_t token) { classToken_ = token; }
    void SetXmlElementName(std::string name) { xmlElementName_ = std::move(name); }
    void AddBinary(BinaryField field);
    void AddXml(XmlField field);
    void AddText(TextField field) { texts_.push_back(std::move(field)); }

private:
    FieldTable() = default;
    static void ReadBinary(const BinaryField& field, TBase& object, ByteReader& reader) {
        if (!field.plain.Apply(object, [&](auto& value) { fieldio::ReadMember(object, reader, value); })) {
            field.read(object, reader);
        }
    }
    // The entry of the name (-1 for none); next as for ReadXmlField, not moved.
    int FindXmlSlot(std::string_view name, const size_t* next) const;

    const std::type_info* tagReader_ = nullptr;  // the class, when TBase::ReadTag reads its tags
    std::optional<uint16_t> classToken_;
    std::string xmlElementName_;
    std::vector<BinaryField> binary_;
    std::vector<XmlField> xml_;
    std::vector<TextField> texts_;
    // Lookups made as the table is built: binary_ positions by tag - firstTag_ (-1 for none),
    // xml_ positions by name.
    uint16_t firstTag_ = 0;
    std::vector<int16_t> tagSlots_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::unordered_map<std::string, uint16_t, NameHash, std::equal_to<>> xmlSlots_;
    std::vector<uint16_t> nextWritten_{0};  // NextWrittenXml for every slot and the end
    std::vector<int16_t> nextText_{-1};     // NextWrittenXmlText the same way
};

namespace fieldio {

BinaryField UserVariablesBinaryField(uint16_t tag);
XmlField UserVariablesXmlField(std::string name);

}  // namespace fieldio

// The object's element written from its frame and field table, as TBase::ToXmlLines writes it for
// a class that keeps TBase's WriteXmlFields.
void WriteXmlElement(const TBase& object, XmlLines& out);
// NAME, ID, GUID and the table's fields: TBase's WriteXmlFields.
void WriteTableXmlFields(const TBase& object, XmlLines& out);
// T writes its element by its field table alone (it does not override WriteXmlFields).
template <class T>
inline constexpr bool kWritesXmlByTable =
    std::is_same_v<decltype(&T::WriteXmlFields), void (TBase::*)(StringList&) const>;

// Registration of the stored forms of class T (see FieldTable). Members may belong to T or to
// one of its bases.
template <class T>
class FieldTableBuilder {
public:
    explicit FieldTableBuilder(FieldTable& table) : table_(table) {}

    void ClassToken(uint16_t token) { table_.SetClassToken(token); }
    void XmlElement(std::string name) { table_.SetXmlElementName(std::move(name)); }

    template <class M, class C>
    void Binary(uint16_t tag, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        BinaryField field{
            tag, [member](const TBase& o, ByteWriter& w) { fieldio::WriteValue(w, static_cast<const T&>(o).*member); },
            [member](TBase& o, ByteReader& r) { fieldio::ReadMember(o, r, static_cast<T&>(o).*member); }};
        SetPlain(field, member);
        table_.AddBinary(std::move(field));
    }
    // write may be nullptr: a tag that is only read (an older form).
    template <class W, class R>
    void BinaryCustom(uint16_t tag, W&& write, R&& read) {
        BinaryField field{
            tag, {}, [fn = std::forward<R>(read)](TBase& o, ByteReader& r) { fn(static_cast<T&>(o), r); }};
        if constexpr (!std::is_same_v<std::decay_t<W>, std::nullptr_t>) {
            field.write = [fn = std::forward<W>(write)](const TBase& o, ByteWriter& w) {
                fn(static_cast<const T&>(o), w);
            };
        }
        table_.AddBinary(std::move(field));
    }
    void BinaryUserVariables(uint16_t tag) { table_.AddBinary(fieldio::UserVariablesBinaryField(tag)); }

    // The field under its name, and under each older name for reading only.
    template <class M, class C>
    void Xml(std::string name, M C::*member, XmlForm form, std::initializer_list<const char*> olderNames = {}) {
        static_assert(std::is_base_of_v<C, T>);
        CheckForm<M>(name, form);
        XmlField field = Reader(name, member);
        field.write = [member, name, form](const TBase& o, XmlLines& out) {
            fieldio::WriteXmlValue(out, name, form, static_cast<const T&>(o).*member);
        };
        table_.AddXml(std::move(field));
        for (const char* older : olderNames) {
            table_.AddXml(Reader(older, member));
        }
        if constexpr (std::is_same_v<M, std::string>) {
            table_.AddText({name, [member](TBase& o, const std::function<void(std::string&)>& visit) {
                                visit(static_cast<T&>(o).*member);
                            }});
        } else if constexpr (std::is_same_v<M, CompactText>) {
            table_.AddText({name, [member](TBase& o, const std::function<void(std::string&)>& visit) {
                                CompactText& kept = static_cast<T&>(o).*member;
                                std::string text = kept.str();
                                visit(text);
                                if (text != kept.str()) {
                                    kept = std::move(text);
                                }
                            }});
        } else if constexpr (std::is_same_v<M, StringList>) {
            table_.AddText({name, [member](TBase& o, const std::function<void(std::string&)>& visit) {
                                for (std::string& line : static_cast<T&>(o).*member) {
                                    visit(line);
                                }
                            }});
        }
    }
    // Read when present, never written.
    template <class M, class C>
    void XmlReadOnly(std::string name, M C::*member, XmlForm form) {
        static_assert(std::is_base_of_v<C, T>);
        CheckForm<M>(name, form);
        table_.AddXml(Reader(std::move(name), member));
    }
    // write appends the field's lines (any number) to an XmlLines& or a StringList&; it may be
    // nullptr for an element only read.
    template <class W, class R>
    void XmlCustom(std::string name, W&& write, R&& read) {
        XmlField field;
        field.name = std::move(name);
        field.read = [fn = std::forward<R>(read)](TBase& o, const TXmlElement& e) { fn(static_cast<T&>(o), e); };
        if constexpr (!std::is_same_v<std::decay_t<W>, std::nullptr_t>) {
            if constexpr (std::is_invocable_v<W&, const T&, XmlLines&>) {
                field.write = [fn = std::forward<W>(write)](const TBase& o, XmlLines& out) {
                    fn(static_cast<const T&>(o), out);
                };
            } else {
                field.write = [fn = std::forward<W>(write)](const TBase& o, XmlLines& out) {
                    StringList lines;
                    fn(static_cast<const T&>(o), lines);
                    out.Lines(lines);
                };
            }
        }
        table_.AddXml(std::move(field));
    }
    void XmlUserVariables(std::string name = "VARIABLES") {
        table_.AddXml(fieldio::UserVariablesXmlField(std::move(name)));
    }

private:
    // The member as one of TBase's, when TBase is an ordinary base (PlainMember keeps only those
    // of a plain type).
    template <class Field, class M, class C>
    static void SetPlain(Field& field, M C::*member) {
        if constexpr (requires { static_cast<M TBase::*>(static_cast<M T::*>(member)); }) {
            field.plain = PlainMember(static_cast<M TBase::*>(static_cast<M T::*>(member)));
        }
    }
    template <class M>
    static void CheckForm(const std::string& name, XmlForm form) {
        if (!fieldio::FormSuits<M>(form)) {
            throw std::logic_error("XML form does not suit the member of " + name);
        }
        if (form == XmlForm::Font && name != "FONT") {
            throw std::logic_error("a font is always written as FONT, not " + name);
        }
    }
    template <class M, class C>
    static XmlField Reader(std::string name, M C::*member) {
        XmlField field;
        field.name = std::move(name);
        field.read = [member](TBase& o, const TXmlElement& e) {
            fieldio::ReadXmlValue(o, e, static_cast<T&>(o).*member);
        };
        if constexpr (fieldio::kReadsXmlText<M>) {
            field.readText = [member](TBase& o, std::string_view elementName, fieldio::XmlFieldText content) {
                fieldio::ReadXmlText(o, elementName, content, static_cast<T&>(o).*member);
            };
            SetPlain(field, member);
        }
        return field;
    }

    FieldTable& table_;
};

}  // namespace zentaro
