#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"
#include "model/base/XmlField.h"
#include "model/common/HotInline.h"

namespace zentaro {

// The children of one object's element read one after the other, as the model-file reader meets
// them: a file has the fields in the order the class writes them (the frame's NAME, ID and GUID,
// then its table's), so each is found at once where it is expected.
class XmlFieldReader {
public:
    explicit XmlFieldReader(TBase& object) : object_(object), table_(object.GetFieldTable()) {}

    // The name of the field written next after those read so far, when its value is read from
    // its text alone; empty when there is none.
    std::string_view Expected() {
        if (frame_ < kFrameFields.size()) {
            return kFrameFields[frame_];
        }
        if (table_ == nullptr) {
            return {};
        }
        const int slot = table_->NextWrittenXmlText(next_);
        if (slot < 0) {
            return {};
        }
        expected_ = static_cast<size_t>(slot);
        return table_->XmlFields()[expected_].name;
    }
    // The name of the entry written next after those read so far, of whatever kind; empty when
    // there is none or a frame field is still expected.
    std::string_view NextWritten() const {
        if (frame_ < kFrameFields.size() || table_ == nullptr) {
            return {};
        }
        const size_t slot = table_->NextWrittenXml(next_);
        return slot < table_->XmlFields().size() ? std::string_view(table_->XmlFields()[slot].name)
                                                 : std::string_view();
    }
    // The content of the element named Expected() applied to that field.
    ZENTARO_HOT_INLINE void ReadExpected(fieldio::XmlFieldText content) {
        if (frame_ < kFrameFields.size()) {
            ReadExpectedFrameField(content);
            return;
        }
        FieldTable::ReadXmlFieldText(table_->XmlFields()[expected_], object_, content);
        next_ = expected_ + 1;
    }
    // Expected() as a place among XmlFieldTags' entries (the frame's fields first, then the
    // table's); -1 when there is none.
    int ExpectedAt() {
        if (frame_ < kFrameFields.size()) {
            return static_cast<int>(frame_);
        }
        if (table_ == nullptr) {
            return -1;
        }
        const int slot = table_->NextWrittenXmlText(next_);
        if (slot < 0) {
            return -1;
        }
        expected_ = static_cast<size_t>(slot);
        return static_cast<int>(kFrameFields.size()) + slot;
    }
    // As WriteTableXmlFields writes them.
    static constexpr std::array<std::string_view, 3> kFrameFields = {"NAME", "ID", "GUID"};

    const FieldTable* Table() const { return table_; }
    // ReadXmlField for a child element.
    void ReadElement(const TXmlElement& child);
    // A child named name passed over here (read later): the fields after it are expected next
    // when it is the one written next.
    void Passed(std::string_view name) {
        frame_ = kFrameFields.size();
        if (table_ == nullptr) {
            return;
        }
        const size_t slot = table_->NextWrittenXml(next_);
        if (slot < table_->XmlFields().size() && table_->XmlFields()[slot].name == name) {
            next_ = slot + 1;
        }
    }
    // The same for a child named name that holds only content (a text or nothing), from that
    // content: false when its field reads the element itself (nothing read).
    bool ReadText(std::string_view name, fieldio::XmlFieldText content);

private:
    void ReadExpectedFrameField(fieldio::XmlFieldText content);

    TBase& object_;
    const FieldTable* table_;
    size_t frame_ = 0;  // the frame field expected next; past them once another was read
    size_t next_ = 0;   // where the table's next field is searched from
    size_t expected_ = 0;
};

}  // namespace zentaro
