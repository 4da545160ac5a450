/*
 * Builds the SQL texts and procedure calls with which the catalogue is read. QueryText asks the
 * chosen reader's own function first and falls back to SharedText when that returns no lines, so
 * an empty list means "no text of its own" and is not an error. The readers differ in column
 * aliases and conversions, so code that reads the rows has to use the names of the text that was
 * sent. The procedure calls are built separately, with their values quoted as string literals.
 */
#include "reveng/engines/mssql/MssqlStatements.h"

namespace zentaro::mssql {

namespace {

// Without the doubling an apostrophe in a name would end the literal early: O'Brien becomes
// 'O''Brien'.
std::string Quoted(const std::string& value) {
    return "'" + ReplaceTextAll(value, "'", "''") + "'";
}

// The sixteen 255-character pieces of a source text row, read by the native link.
StringList NativeComments() {
    StringList lines = {"select"};
    // Piece k starts at 255 * (k - 1) + 1: t1 at 1, t2 at 256, t16 at 3826. Together they reach
    // character 4080 of a row's text, and the pieces have to be joined in the order of k.
    for (int k = 1; k <= 16; ++k) {
        lines.push_back(Format("Substring(text,%4d,255) as t%d,", 255 * (k - 1) + 1, k));
    }
    lines.push_back("* from syscomments");
    // One object's source can span several rows numbered by colid; this order keeps them together
    // and in sequence, so they can be joined as they arrive.
    lines.push_back("order by id,colid");
    return lines;
}

StringList NativeText(CatalogQuery query) {
    switch (query) {
        // The conversion to varchar(30) limits the names to 30 characters. The last line is a
        // comment to the server, so no condition applies and sysobjects rows of every type are
        // returned.
        case CatalogQuery::Tables:
            return {"select convert(varchar(30),user_name(uid)) as table_owner,",
                    "parent_obj,",
                    "uid,",
                    "convert(varchar(30),db_name()) as table_qualifier,",
                    "convert(varchar(30),name) as table_name ,",
                    "id,type,category",
                    "from sysobjects",
                    "/* where (category and 2) = 0 */"};
        // Unlike the Tables text, this one delivers neither parent_obj nor uid.
        case CatalogQuery::Tables65:
            return {"select convert(varchar(30),user_name(uid)) as table_owner,",
                    "convert(varchar(30),db_name()) as table_qualifier,",
                    "convert(varchar(30),name) as table_name ,",
                    "id,type,category",
                    "from sysobjects",
                    "/* where type = 'U' */"};
        // Name and scale come back as name2 and scale2, so they must be read under these aliases.
        // The type codes are xtype and xusertype here, type and usertype in the 6.5 text below.
        case CatalogQuery::Columns:
            return {"select",
                    "convert(varchar(30),name) as name2,",
                    "convert(smallint,scale) as scale2,",
                    "id, colid, status,",
                    "convert(integer,xtype) as xtype,",
                    "convert(integer,xusertype) as xusertype,",
                    "convert(integer,length) as length,",
                    "convert(integer,prec) as prec,",
                    "convert(integer,cdefault) as cdefault,",
                    "convert(integer,domain) as domain",
                    "from syscolumns"};
        case CatalogQuery::Columns65:
            return {"select",
                    "convert(varchar(30),name) as name2,",
                    "convert(smallint,scale) as scale2,",
                    "id, colid, status,",
                    "convert(integer,type) as type,",
                    "convert(integer,length) as length,",
                    "convert(integer,prec) as prec,",
                    "convert(integer,usertype) as usertype,",
                    "convert(integer,cdefault) as cdefault,",
                    "convert(integer,domain) as domain",
                    "from syscolumns"};
        // The star delivers the table's own name column as well; the alias name2 keeps the
        // converted value apart from it. The index text does the same with status2.
        case CatalogQuery::Types:
            return {"select", "convert(varchar(30),name) as name2,", "user_name(uid) as type_owner,", "*",
                    "from systypes"};
        case CatalogQuery::Indexes:
            return {"select", "convert(varchar(30),name) as name2,", "convert(int,status) as status2,",
                    "* from sysindexes"};
        case CatalogQuery::Comments:
            return NativeComments();
        case CatalogQuery::Comments65:
            return {"select text,* from syscomments", "order by id,colid"};
        // The empty list sends QueryText on to SharedText; the other two readers use the same
        // signal.
        default:
            return {};
    }
}

StringList OdbcText(CatalogQuery query) {
    switch (query) {
        case CatalogQuery::Tables:
            return {"select user_name(uid) as table_owner,",
                    "parent_obj,",
                    "uid,",
                    "db_name() as table_qualifier,",
                    "name as table_name ,",
                    "id,type,category",
                    "from sysobjects"};
        // Has uid, unlike the native 6.5 text, but no parent_obj either.
        case CatalogQuery::Tables65:
            return {"select user_name(uid) as table_owner,",
                    "uid,",
                    "db_name() as table_qualifier,",
                    "name as table_name ,",
                    "id,type,category",
                    "from sysobjects"};
        // No aliases in this reader: name and scale keep their own names, where the native text
        // has name2 and scale2.
        case CatalogQuery::Columns:
            return {"select", "name,scale,id, colid, status,", "xtype,xusertype,length,prec,", "cdefault,domain",
                    "from syscolumns"};
        case CatalogQuery::Columns65:
            return {"select * from syscolumns"};
        case CatalogQuery::Types:
            return {"select", "user_name(uid) as type_owner,", "* from systypes"};
        case CatalogQuery::Indexes:
            return {"select * from sysindexes"};
        case CatalogQuery::Comments:
        case CatalogQuery::Comments65:
            return {"select id,number,colid,texttype,text from syscomments", "order by id,colid"};
        default:
            return {};
    }
}

StringList AdoText(CatalogQuery query) {
    switch (query) {
        // One text serves both versions, so parent_obj and uid are asked for on 6.5 too.
        case CatalogQuery::Tables:
        case CatalogQuery::Tables65:
            return {"select",
                    "uid,",
                    "user_name(uid) as table_owner,",
                    "db_name() as table_qualifier,",
                    "name as table_name ,",
                    "parent_obj,",
                    "id,type,category",
                    "from sysobjects"};
        // Borrowing the ODBC text means the column is called name here, while the 6.5 text below
        // calls it name2.
        case CatalogQuery::Columns:
            return OdbcText(query);
        case CatalogQuery::Columns65:
            return {"select",           "name as name2,",
                    "scale as scale2,", "id, colid, status,",
                    "type as type,",    "length as length,",
                    "prec as prec,",    "usertype as usertype,",
                    "cdefault,",        "domain",
                    "from syscolumns"};
        case CatalogQuery::Types:
            return {"select", "name as name2,", "user_name(uid) as type_owner,", "*", "from systypes"};
        case CatalogQuery::Indexes:
            return {"select", "name as name2,", "status as status2,", "* from sysindexes"};
        case CatalogQuery::Comments:
            return {"select", "id,number,colid,texttype,text from syscomments", "order by id,colid"};
        case CatalogQuery::Comments65:
            return {"select * from syscomments", "order by id,colid"};
        // The only query outside the table, column, type, index and comment texts for which a
        // reader has its own version; it takes precedence over the shared one.
        case CatalogQuery::Users:
            return {"select * from sysusers", "where (uid = gid)  or (suid > 0)"};
        default:
            return {};
    }
}

// The texts every reader shares. The permission rows are those on a whole table (bit 0 of the
// column map, or no map), with their grant or deny.
StringList SharedText(CatalogQuery query) {
    switch (query) {
        // A row with uid equal to gid describes a group, so the result holds the groups plus the
        // users tied to a login (suid above 0).
        case CatalogQuery::Users:
            return {"select * from sysusers", "where (uid = gid) or (suid > 0)"};
        // Rows that are not roles all pass; a role passes only when uid equals gid. With issqlrole
        // 1, uid 5 and gid 5 is kept, uid 5 and gid 0 is dropped.
        case CatalogQuery::Users2000:
            return {"select * from sysusers", "where (issqlrole = 0) or ((  issqlrole = 1 ) and ( uid = gid) )"};
        // sysusers is joined twice because sysmembers holds only ids: u1 supplies the member's
        // name, u2 the group's.
        case CatalogQuery::Members:
            return {"select u1.name as membername, u2.name as groupname", "from sysmembers m,sysusers u1,sysusers u2",
                    "where m.memberuid = u1.uid and", "m.groupuid = u2.uid"};
        // Objects whose category has bit value 2 set are left out. The inner joins also drop
        // permission rows whose object or user is not found.
        case CatalogQuery::Protects:
            return {"select  o.name as objectname,action,protecttype,columns,u.name as username",
                    "from sysprotects p,sysobjects o, sysusers u",
                    "where p.id = o.id and",
                    "p.uid = u.uid and",
                    "(( (p.columns & 1) = 1 ) or",
                    " p.columns is null ) and",
                    "((o.category & 2 ) = 0)"};
        case CatalogQuery::Constraints:
            return {"select * from sysconstraints"};
        case CatalogQuery::Properties:
            return {"select * from sysproperties"};
        default:
            return {};
    }
}

}  // namespace

StringList QueryText(ReaderKind reader, CatalogQuery query) {
    StringList own;
    switch (reader) {
        case ReaderKind::Native:
            own = NativeText(query);
            break;
        case ReaderKind::Odbc:
            own = OdbcText(query);
            break;
        case ReaderKind::Ado:
            own = AdoText(query);
            break;
    }
    // Native with Users ends in SharedText, Ado with Users keeps its own text. A new CatalogQuery
    // value without a text in either place would yield an empty statement.
    return own.empty() ? SharedText(query) : own;
}

// The arguments are passed by position, so table, owner, qualifier must stay in this order; the
// other two calls rely on the same order.
std::string PrimaryKeysCall(const std::string& table, const std::string& owner, const std::string& qualifier) {
    return "sp_pkeys " + Quoted(table) + ", " + Quoted(owner) + ", " + Quoted(qualifier);
}

// The index name as fourth argument narrows the result to that index.
std::string StatisticsCall(const std::string& table, const std::string& owner, const std::string& qualifier,
                           const std::string& index) {
    return "sp_statistics " + Quoted(table) + ", " + Quoted(owner) + ", " + Quoted(qualifier) + ", " + Quoted(index);
}

// The first three positions of sp_fkeys name the referenced table, so the result lists the keys
// that point to this table, not the ones it declares.
std::string ForeignKeysCall(const std::string& table, const std::string& owner, const std::string& qualifier) {
    return "sp_fkeys " + Quoted(table) + "," + Quoted(owner) + "," + Quoted(qualifier);
}

}  // namespace zentaro::mssql
