/*
 * Describes the records that carry source text to scripts and to the dump. Each Table() builds its
 * description on the first call and keeps it in a local static; procedures and views share one
 * builder, as they differ just in the word that names them.
 */
#include "reveng/schema/SchemaCodeRecords.h"
#include "reveng/schema/RecordTable.h"

#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

RecordTable SourceTable(RecordNames names, const std::string& kind) {
    using T = TSchemaSource;
    // Build runs the lambda before it returns, so kind may be captured by reference.
    return RecordTable::Build<T>(&TReTable::BaseTable(), std::move(names), [&kind](RecordTableBuilder<T>& t) {
        // Kind "View" gives the script property "ViewName" and the dump element "VIEWNAME".
        t.Field(kind + "Name", &T::Name, kEmpty, cp1250::UpperAscii(kind) + "NAME");
        t.Field("Text", &T::Text, kEmpty, "TEXT", XmlForm::CData);
    });
}

}  // namespace

const RecordTable& TSchemaProcedures::Table() {
    static const RecordTable table = SourceTable({"TSchemaProcedures", "PROCEDURE", "ISchemaProcedure"}, "Procedure");
    return table;
}

const RecordTable& TSchemaViews::Table() {
    static const RecordTable table = SourceTable({"TSchemaViews", "VIEW", "ISchemaView"}, "View");
    return table;
}

const RecordTable& TSchemaTriggers::Table() {
    using T = TSchemaTriggers;
    static const RecordTable table = RecordTable::Build<T>(
        &BaseTable(), {"TSchemaTriggers", "TRIGGER", "ISchemaTrigger"}, [](RecordTableBuilder<T>& t) {
            TableItemFields(t);
            t.Field("TriggerName", &T::TriggerName, kEmpty, "TRIGGERNAME");
            t.Field("Text", &T::Text, kEmpty, "TEXT", XmlForm::CData);
        });
    return table;
}

const RecordTable& TSchemaTextObjects::Table() {
    using T = TSchemaTextObjects;
    static const RecordTable table = RecordTable::Build<T>(
        &BaseTable(), {"TSchemaTextObjects", "TEXTOBJECT", "ISchemaTextObject"}, [](RecordTableBuilder<T>& t) {
            // Unlike the other records here, a text object refuses Null in its properties.
            t.Field("TextObjectName", &T::TextObjectName, kRefused, "TEXTOBJECTNAME");
            t.Field("Text", &T::Text, kRefused, "TEXT", XmlForm::CData);
            t.Field("TextObjectType", &T::TextObjectType, kRefused, "TEXTOBJECTTYPE");
            // Scripts get Text registered before TextObjectType, while the dump writes the type
            // ahead of the text.
            t.DumpOrder({"TEXTOBJECTNAME", "TEXTOBJECTTYPE", "TEXT"});
        });
    return table;
}

}  // namespace zentaro
