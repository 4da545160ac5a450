/*
 * Describes the records of domains, tables, columns, keys, constraints and indexes to the script
 * and dump machinery. Each Table() builds one static description on its first call, starting from
 * TReTable::BaseTable(), and GetRecordTable() hands it out for every record of the class. A Field
 * call ties a script property to a C++ member, says whether a script may store Null in it and,
 * where a capital name follows, puts it in the dump. DumpOrder then arranges the dump by those
 * capital names, so a renamed field has to be changed in both places.
 */
#include "reveng/schema/SchemaTableRecords.h"
#include "reveng/schema/RecordTable.h"

namespace zentaro {

const RecordTable& TSchemaDictTypes::Table() {
    using T = TSchemaDictTypes;
    // The lambda runs only while the static is being initialised, so the record class has one
    // layout for the whole run and nothing can be added later.
    static const RecordTable table = RecordTable::Build<T>(
        &BaseTable(), {"TSchemaDictTypes", "DICTTYPE", "ISchemaDictType"}, [](RecordTableBuilder<T>& t) {
            t.Field("DictTypeName", &T::DictTypeName, kEmpty, "DICTTYPENAME");
            t.Field("DataType", &T::DataType, kEmpty, "DATATYPE");
            t.Field("Length", &T::Length, kEmpty, "LENGTH");
            t.Field("Decimal", &T::Decimal, kEmpty, "DECIMAL");
            t.Field("Check", &T::Check, kEmpty, "CHECK");
            t.Field("Default", &T::Default, kEmpty, "DEFAULT");
            // From here on Null is refused, while the fields above take it as empty; a script must
            // pass "" for a missing Def, Def2 or UserDataType.
            t.Field("Def", &T::Def, kRefused, "DEF");
            t.Field("Def2", &T::Def2, kRefused, "DEF2");
            t.Field("UserDataType", &T::UserDataType, kRefused, "USERDATATYPE");
            t.DumpOrder({"DICTTYPENAME", "DATATYPE", "LENGTH", "DECIMAL", "CHECK", "DEFAULT", "DEF", "DEF2",
                         "USERDATATYPE", "DESCRIPTION"});
        });
    return table;
}

const RecordTable& TSchemaTables::Table() {
    using T = TSchemaTables;
    static const RecordTable table =
        RecordTable::Build<T>(&BaseTable(), {"TSchemaTables", "TABLE", "ISchemaTable"}, [](RecordTableBuilder<T>& t) {
            // Adds the three names of the table from TSchemaTableItem, which accept Null; the
            // table's own fields below refuse it.
            TableItemFields(t);
            t.Field("Storage", &T::Storage, kRefused, "STORAGE", XmlForm::CData);
            // Without a dump name the field is a script property only. Selected and the diagram
            // settings therefore do not show in the XML dump, and they are absent from DumpOrder
            // too.
            t.Field("Selected", &T::Selected, kRefused);
            t.Field("X", &T::X, kRefused);
            t.Field("Y", &T::Y, kRefused);
            t.Field("Color", &T::Color, kRefused);
            t.Field("Others", &T::Others, kRefused, "OTHERS", XmlForm::CData);
            t.DumpOrder({"TABLECATALOG", "TABLESCHEMA", "TABLENAME", "DESCRIPTION", "STORAGE", "OTHERS"});
        });
    return table;
}

const RecordTable& TSchemaColumns::Table() {
    using T = TSchemaColumns;
    static const RecordTable table = RecordTable::Build<T>(
        &BaseTable(), {"TSchemaColumns", "COLUMN", "ISchemaColumn"}, [](RecordTableBuilder<T>& t) {
            // The ordinal is a member of TReTable but not part of BaseTable(), so each class that
            // keeps an order registers it itself. This one exposes it as "ORDINAL", the key and
            // index records as "Ordinal"; scripts rely on these spellings.
            t.Field("ORDINAL", &T::Ordinal, kEmpty, "ORDINAL");
            TableItemFields(t);
            t.Field("COLUMNNAME", &T::ColumnName, kEmpty, "COLUMNNAME");
            // Null is refused here but accepted for DICTTYPENAME: a column typed by a domain keeps
            // DATATYPE at 0, and a column without a domain may pass Null as its domain name.
            t.Field("DATATYPE", &T::DataType, kRefused, "DATATYPE");
            t.Field("DICTTYPENAME", &T::DictTypeName, kEmpty, "DICTTYPENAME");
            // Script property only, whereas the field of the same name in TSchemaDictTypes is
            // dumped as USERDATATYPE.
            t.Field("UserDataType", &T::UserDataType, kRefused);
            t.Field("LENGTH", &T::Length, kEmpty, "LENGTH");
            t.Field("DECIMAL", &T::Decimal, kEmpty, "DECIMAL");
            t.Field("NULLABLE", &T::Nullable, kEmpty, "NULLABLE");
            t.Field("DEFAULT", &T::Default, kEmpty, "DEFAULT");
            t.Field("DefaultConstraintName", &T::DefaultConstraintName, kRefused, "DEFAULTCONSTRAINTNAME");
            t.Field("DEF", &T::Def, kRefused, "DEF");
            t.Field("DEF2", &T::Def2, kRefused, "DEF2");
            // The two override flags accept Null but have no dump name, so a dump does not tell
            // whether a column overrides its domain.
            t.Field("OverrideCheck", &T::OverrideCheck, kEmpty);
            t.Field("OverrideDefault", &T::OverrideDefault, kEmpty);
            t.DumpOrder({"TABLECATALOG", "TABLESCHEMA", "TABLENAME", "COLUMNNAME", "ORDINAL", "DATATYPE",
                         "DICTTYPENAME", "LENGTH", "DECIMAL", "NULLABLE", "DEFAULT", "DEFAULTCONSTRAINTNAME", "DEF",
                         "DEF2", "DESCRIPTION"});
        });
    return table;
}

const RecordTable& TSchemaPrimaryKeys::Table() {
    using T = TSchemaPrimaryKeys;
    static const RecordTable table = RecordTable::Build<T>(
        &BaseTable(), {"TSchemaPrimaryKeys", "PRIMARYKEY", "ISchemaPrimaryKey"}, [](RecordTableBuilder<T>& t) {
            // A key over two columns takes two records with the same table names and PkName, told
            // apart by ColumnName and Ordinal.
            t.Field("Ordinal", &T::Ordinal, kEmpty, "ORDINAL");
            TableItemFields(t);
            t.Field("ColumnName", &T::ColumnName, kEmpty, "COLUMNNAME");
            t.Field("PkName", &T::PkName, kEmpty, "PKNAME");
            t.DumpOrder({"TABLECATALOG", "TABLESCHEMA", "TABLENAME", "COLUMNNAME", "PKNAME", "ORDINAL"});
        });
    return table;
}

const RecordTable& TSchemaForeignKeys::Table() {
    using T = TSchemaForeignKeys;
    static const RecordTable table = RecordTable::Build<T>(
        &BaseTable(), {"TSchemaForeignKeys", "FOREIGNKEY", "ISchemaForeignKey"}, [](RecordTableBuilder<T>& t) {
            // This class derives from TReTable directly, because it names two tables;
            // TableItemFields does not apply, and both sets of names are registered one by one.
            t.Field("Ordinal", &T::Ordinal, kEmpty, "ORDINAL");
            t.Field("PkTableCatalog", &T::PkTableCatalog, kEmpty, "PKTABLECATALOG");
            t.Field("PkTableSchema", &T::PkTableSchema, kEmpty, "PKTABLESCHEMA");
            t.Field("PkTableName", &T::PkTableName, kEmpty, "PKTABLENAME");
            t.Field("PkColumnName", &T::PkColumnName, kEmpty, "PKCOLUMNNAME");
            t.Field("FkTableCatalog", &T::FkTableCatalog, kEmpty, "FKTABLECATALOG");
            t.Field("FkTableSchema", &T::FkTableSchema, kEmpty, "FKTABLESCHEMA");
            t.Field("FkTableName", &T::FkTableName, kEmpty, "FKTABLENAME");
            t.Field("FkColumnName", &T::FkColumnName, kEmpty, "FKCOLUMNNAME");
            t.Field("PkName", &T::PkName, kEmpty, "PKNAME");
            t.Field("FkName", &T::FkName, kEmpty, "FKNAME");
            t.Field("UpdateRule", &T::UpdateRule, kEmpty, "UPDATERULE");
            t.Field("DeleteRule", &T::DeleteRule, kEmpty, "DELETERULE");
            // The referenced side comes first, then the referring side, then the position and
            // names of the pair. DESCRIPTION is registered by the base but not placed in this
            // list.
            t.DumpOrder({"PKTABLECATALOG", "PKTABLESCHEMA", "PKTABLENAME", "PKCOLUMNNAME", "FKTABLECATALOG",
                         "FKTABLESCHEMA", "FKTABLENAME", "FKCOLUMNNAME", "ORDINAL", "PKNAME", "FKNAME", "UPDATERULE",
                         "DELETERULE"});
        });
    return table;
}

const RecordTable& TSchemaUniqueConstraints::Table() {
    using T = TSchemaUniqueConstraints;
    static const RecordTable table = RecordTable::Build<T>(
        &BaseTable(), {"TSchemaUniqueConstraints", "UNIQUECONSTRAINT", "ISchemaUniqueConstraint"},
        [](RecordTableBuilder<T>& t) {
            // As with primary keys, each record holds one column, so the constraint's name and
            // table are repeated in every record of a constraint over several columns.
            t.Field("Ordinal", &T::Ordinal, kEmpty, "ORDINAL");
            TableItemFields(t);
            t.Field("ConstraintName", &T::ConstraintName, kEmpty, "CONSTRAINTNAME");
            t.Field("ColumnName", &T::ColumnName, kEmpty, "COLUMNNAME");
            // Unlike the index field of the same name, this one refuses Null and is not dumped.
            t.Field("DescendingColumn", &T::DescendingColumn, kRefused);
            t.DumpOrder({"TABLECATALOG", "TABLESCHEMA", "TABLENAME", "CONSTRAINTNAME", "COLUMNNAME", "ORDINAL"});
        });
    return table;
}

const RecordTable& TSchemaIndex::Table() {
    using T = TSchemaIndex;
    static const RecordTable table =
        RecordTable::Build<T>(&BaseTable(), {"TSchemaIndex", "INDEX", "ISchemaIndex"}, [](RecordTableBuilder<T>& t) {
            t.Field("Ordinal", &T::Ordinal, kEmpty, "ORDINAL");
            TableItemFields(t);
            t.Field("IndexName", &T::IndexName, kEmpty, "INDEXNAME");
            t.Field("ColumnName", &T::ColumnName, kEmpty, "COLUMNNAME");
            // The expression fields and the filter refuse Null, so a script reading a catalogue
            // that returns Null for a plain column index must turn it into false or "" first.
            t.Field("ExprType", &T::ExprType, kRefused, "EXPRTYPE");
            t.Field("Expression", &T::Expression, kRefused, "EXPRESSION");
            t.Field("Filter", &T::Filter, kRefused, "FILTER");
            t.Field("Unique", &T::Unique, kEmpty, "UNIQUE");
            t.Field("DescendingIndex", &T::DescendingIndex, kEmpty, "DESCENDINGINDEX");
            t.Field("DescendingColumn", &T::DescendingColumn, kEmpty, "DESCENDINGCOLUMN");
            t.Field("Clustered", &T::Clustered, kEmpty, "CLUSTERED");
            // Written as CDATA, which lets characters such as < and & stand in the text without
            // being escaped.
            t.Field("Storage", &T::Storage, kRefused, "STORAGE", XmlForm::CData);
            // Script property only; it is also left out of the order below.
            t.Field("CaseSensitive", &T::CaseSensitive, kRefused);
            t.DumpOrder({"TABLECATALOG", "TABLESCHEMA", "TABLENAME", "INDEXNAME", "COLUMNNAME", "UNIQUE",
                         "DESCENDINGINDEX", "DESCENDINGCOLUMN", "CLUSTERED", "ORDINAL", "EXPRTYPE", "EXPRESSION",
                         "FILTER", "STORAGE"});
        });
    return table;
}

const RecordTable& TSchemaCheckColumnConstraints::Table() {
    using T = TSchemaCheckColumnConstraints;
    static const RecordTable table = RecordTable::Build<T>(
        &BaseTable(), {"TSchemaCheckColumnConstraints", "CHECKCOLUMNCONSTRAINT", "ISchemaColumnCheckConstraint"},
        [](RecordTableBuilder<T>& t) {
            // No DumpOrder is given for the check constraints, so the sequence of these Field
            // calls is the only order stated here.
            t.Field("ConstraintName", &T::ConstraintName, kEmpty, "CONSTRAINTNAME");
            TableItemFields(t);
            t.Field("ColumnName", &T::ColumnName, kEmpty, "COLUMNNAME");
            // Conditions often contain < or &, as in "Price < 100"; CDATA keeps them readable in
            // the dump.
            t.Field("Text", &T::Text, kEmpty, "TEXT", XmlForm::CData);
        });
    return table;
}

const RecordTable& TSchemaCheckConstraints::Table() {
    using T = TSchemaCheckConstraints;
    static const RecordTable table =
        RecordTable::Build<T>(&BaseTable(), {"TSchemaCheckConstraints", "CHECKCONSTRAINT", "ISchemaCheckConstraint"},
                              [](RecordTableBuilder<T>& t) {
                                  // Same layout as the column constraint but with no ColumnName,
                                  // since the condition belongs to the table as a whole.
                                  t.Field("ConstraintName", &T::ConstraintName, kEmpty, "CONSTRAINTNAME");
                                  TableItemFields(t);
                                  t.Field("Text", &T::Text, kEmpty, "TEXT", XmlForm::CData);
                              });
    return table;
}

}  // namespace zentaro
