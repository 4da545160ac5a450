#include "project/gallery/TGalerie.h"

#include <set>

#include "model/xml/XmlParser.h"
#include "model/xml/XmlWriter.h"
#include "project/files/TextFile.h"

namespace zentaro {

void TGalerie::Load(const std::filesystem::path& file) {
    try {
        TXmlParser parser;
        parser.SetText(ReadTextFile(file));
        parser.Parse();
        const TXmlElement* gallery = parser.Root().ChildByName("GALLERY");
        if (gallery == nullptr) {
            throw EFileError("The file \"" + file.string() + "\" holds no gallery.");
        }
        for (int i = 0; i < gallery->ChildCount(); ++i) {
            const TXmlElement& child = *gallery->Child(i);
            if (child.GetKind() != TXmlElement::kElement) {
                continue;
            }
            if (child.Name() == "PROGRAMVERSION") {
                ProgramVersion = child.AsText();
            } else if (child.Name() == "GALERITEM") {
                auto item = std::make_unique<TGalerPolozka>(nullptr);
                item->ReadXmlFields(child);
                Add(item.release());
            }
        }
    } catch (...) {
        failedLoadFile_ = file;
        AfterLoad();
        throw;
    }
    AfterLoad();
}

void TGalerie::AfterLoad() {
    RecalcMaxId();
    // The gallery window finds items by ID, so no two may share one.
    std::set<int32_t> seen;
    for (TGalerPolozka* item : Items()) {
        if (!seen.insert(item->ID).second) {
            item->ID = NextId();
            seen.insert(item->ID);
        }
    }
    for (TGalerPolozka* item : Items()) {
        if (item->Fragment.RemoveDuplicateAlterKeyItems()) {
            Modified = true;
        }
    }
}

std::string TGalerie::ToText(std::string_view programVersion) const {
    StringList lines;
    lines.push_back(GetXmlOpenTag());
    lines.push_back(XmlText("PROGRAMVERSION", programVersion));
    for (const TGalerPolozka* item : Items()) {
        item->ToXmlLines(lines);
    }
    lines.push_back(GetXmlCloseTag());
    return JoinLines(lines);
}

void TGalerie::Save(const std::filesystem::path& file, std::string_view programVersion) {
    SaveTextFileAtomically(file, ToText(programVersion));
    Modified = false;
    if (file == failedLoadFile_) {
        failedLoadFile_.clear();
    }
}

void TGalerie::Clear() {
    TTypedList::Clear();
    ProgramVersion.clear();
    failedLoadFile_.clear();
}

}  // namespace zentaro
