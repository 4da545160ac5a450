/*
 * Reads and writes the user editors as XML and answers counts and positional lookups by walking
 * the list. CountEnabled and EnabledAt share the IsAvailableFor test, so for one levelMask the
 * valid indexes are 0 to CountEnabled - 1.
 */
#include "model/lists/TList_UserEdit.h"

#include "model/lists/ListScan.h"
#include "model/lists/ListXml.h"

namespace zentaro {

void TList_UserEdit::ReadXml(const TXmlElement& element) {
    AddItemsFromXml(*this, element, TUserEdit::kXmlElement);
}

void TList_UserEdit::WriteXml(StringList& lines) const {
    lines.push_back(GetXmlOpenTag());
    for (const TBase* item : *this) {
        item->WriteXmlFields(lines);
    }
    lines.push_back(GetXmlCloseTag());
}

int32_t TList_UserEdit::CountSelected() const {
    return CountWhere(this, [](const TUserEdit& editor) { return editor.Selected; });
}

int32_t TList_UserEdit::CountEnabled(uint16_t levelMask) const {
    int32_t count = 0;
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->IsAvailableFor(levelMask)) {
            ++count;
        }
    }
    return count;
}

TUserEdit* TList_UserEdit::EnabledAt(int32_t index, uint16_t levelMask) const {
    for (int i = 0; i < Count(); ++i) {
        TUserEdit* editor = GetItem(i);
        // The availability test comes first, so index drops only on a match: index 1 passes the
        // first available editor and returns the second.
        if (editor->IsAvailableFor(levelMask) && index-- == 0) {
            return editor;
        }
    }
    return nullptr;
}

}  // namespace zentaro
