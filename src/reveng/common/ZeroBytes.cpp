#include "reveng/common/ZeroBytes.h"

#include <algorithm>

#include "model/base/FieldTable.h"
#include "model/lists/ClassTokenTable.h"
#include "project/modelfile/LoadReport.h"
#include "project/projekt/TProjekt.h"

namespace zentaro::reveng {

namespace {

// Drops the zero bytes of the text; whether it held any.
bool Dropped(std::string& text) {
    return std::erase(text, '\0') > 0;
}

// The fields of the object whose texts held zero bytes, now without them.
StringList DropFromObject(TBase& object) {
    StringList fields;
    if (Dropped(object.NAME)) {
        fields.push_back("NAME");
    }
    if (const FieldTable* table = object.GetFieldTable()) {
        for (const TextField& field : table->TextFields()) {
            bool held = false;
            field.visit(object, [&held](std::string& text) { held = Dropped(text) || held; });
            if (held) {
                fields.push_back(field.name);
            }
        }
    }
    return fields;
}

}  // namespace

std::vector<std::string> DropZeroBytes(TProjekt& model) {
    std::vector<std::string> lines;
    for (const ModelListToken& entry : kModelListTokens) {
        for (TBase* object : *model.List(entry.kind)) {
            const StringList fields = DropFromObject(*object);
            if (!fields.empty()) {
                std::string named;
                for (const std::string& field : fields) {
                    named += (named.empty() ? "" : ", ") + field;
                }
                lines.push_back("Warning: " + DescribeObject(entry.kind, *object) +
                                ": the zero bytes read from the database were dropped from " + named +
                                " (a model text holds none).");
            }
        }
    }
    return lines;
}

}  // namespace zentaro::reveng
