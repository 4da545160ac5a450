#pragma once

#include <string>

#include "model/common/Text.h"

// Definition files typed by hand in the exact form the program writes: CR LF after every line.
namespace zentaro::testing {

inline std::string FileText(const StringList& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

inline const StringList kTemplateLines = {
    "<TEMPLATE>",
    "<NAME>createtable</NAME>",
    "<ID>3</ID>",
    "<GUID>{00000000-0000-0000-0000-00000000000A}</GUID>",
    "<CAPTION>Create table</CAPTION>",
    "<PACKAGEGUID>{00000000-0000-0000-0000-000000000000}</PACKAGEGUID>",
    "<ENABLED>1</ENABLED>",
    "<LEVEL>2</LEVEL>",
    "<IDPARENT>0</IDPARENT>",
    "<VALUE><![CDATA[CREATE TABLE %table% (\r\n%columns%\r\n)\r\n]]></VALUE>",
    "<LANGUAGE>0</LANGUAGE>",
    "<LANGUAGEWIN>---</LANGUAGEWIN>",
    "<CATEGORY>0</CATEGORY>",
    "<MAINSCRIPT>0</MAINSCRIPT>",
    "<EVENTSCRIPTTYPE>0</EVENTSCRIPTTYPE>",
    "<DESCRIPTION><![CDATA[]]></DESCRIPTION>",
    "<AUTHOR></AUTHOR>",
    "<COMPANY></COMPANY>",
    "<VERSION>1.0</VERSION>",
    "<CREATED><DATE>3/15/2023</DATE><TIME>12:00:00</TIME></CREATED>",
    "<MODIFIED><DATE>3/16/2023</DATE><TIME>6:00:00</TIME></MODIFIED>",
    "</TEMPLATE>",
};

inline const StringList kUserEditLines = {
    "<USEREDIT>",
    "<NAME>Owner</NAME>",
    "<ID>1</ID>",
    "<GUID>{00000000-0000-0000-0000-00000000000B}</GUID>",
    "<CAPTION>Owner \x8A\x9A</CAPTION>",
    "<PACKAGEGUID>{00000000-0000-0000-0000-000000000000}</PACKAGEGUID>",
    "<TYPE>2</TYPE>",
    "<LEVEL>2</LEVEL>",
    "<DEFAULT>a</DEFAULT>",
    "<ORD>0</ORD>",
    "<LENGTH>-1</LENGTH>",
    "<ENABLED>1</ENABLED>",
    "<ITEMS>a,b</ITEMS>",
    "</USEREDIT>",
};

inline const StringList kTypeLines = {
    "<TYPE>",
    "<NAME>varchar</NAME>",
    "<ID>7</ID>",
    "<GUID>{00000000-0000-0000-0000-00000000000C}</GUID>",
    "<PHNAME>VARCHAR</PHNAME>",
    "<LLENGTH>1</LLENGTH>",
    "<LDECIMAL>0</LDECIMAL>",
    "<MAXLENGTH>65535</MAXLENGTH>",
    "<MINLENGTH>1</MINLENGTH>",
    "<MAXDECIMAL>0</MAXDECIMAL>",
    "<MINDECIMAL>0</MINDECIMAL>",
    "<DEFAULTLENGTH>256</DEFAULTLENGTH>",
    "<DEFAULTDECIMAL>0</DEFAULTDECIMAL>",
    "<TRANSFORMCODE>STR</TRANSFORMCODE>",
    "<TRANSFORMTO>STR;CLOB</TRANSFORMTO>",
    "<EXPORTTO>0</EXPORTTO>",
    "<EXPORTTOLENGTH>0</EXPORTTOLENGTH>",
    "<EXPORTTODECIMAL>0</EXPORTTODECIMAL>",
    "</TYPE>",
};

inline const StringList kPackageLines = {
    "<PACKAGE>",
    "<NAME>Audit</NAME>",
    "<ID>2</ID>",
    "<GUID>{00000000-0000-0000-0000-00000000000D}</GUID>",
    "<DATABASEID>12</DATABASEID>",
    "<ENABLED>1</ENABLED>",
    "<AUTHOR>me</AUTHOR>",
    "<COMPANY></COMPANY>",
    "<VERSION>2</VERSION>",
    "<FILENAME>audit.te2</FILENAME>",
    "<DESCRIPTION><![CDATA[Audit columns]]></DESCRIPTION>",
    "</PACKAGE>",
};

// One built-in definition; id and name vary, the rest is fixed.
inline StringList ServerLines(int id, const std::string& name, bool withTemplate) {
    StringList lines = {
        "<SERVER>",
        "<NAME>" + name + "</NAME>",
        "<ID>" + std::to_string(id) + "</ID>",
        "<GUID>{00000000-0000-0000-0000-0000000000" + std::to_string(10 + id % 90) + "}</GUID>",
        "<TEMPLATES>",
    };
    if (withTemplate) {
        lines.insert(lines.end(), kTemplateLines.begin(), kTemplateLines.end());
    }
    lines.push_back("</TEMPLATES>");
    lines.push_back("<VARIABLES><![CDATA[lDRISupp 1\r\nConstraintLength 18\r\n]]></VARIABLES>");
    lines.push_back("<USEREDITS>");
    if (withTemplate) {
        lines.insert(lines.end(), kUserEditLines.begin(), kUserEditLines.end());
    }
    lines.push_back("</USEREDITS>");
    lines.push_back("<TYPELIST>");
    lines.insert(lines.end(), kTypeLines.begin(), kTypeLines.end());
    const StringList tail = {
        "</TYPELIST>",
        "<TEXTOBJECTTYPES>",
        "</TEXTOBJECTTYPES>",
        "<DISABLED>0</DISABLED>",
        "<MAXLENGTHTABLENAME>30</MAXLENGTHTABLENAME>",
        "<MAXLENGTHCOLNAME>30</MAXLENGTHCOLNAME>",
        "<MAXLENGTHINDEXNAME>18</MAXLENGTHINDEXNAME>",
        "<DEFAULTCHAR>_</DEFAULTCHAR>",
        "<INVALIDCHARACTERS>-&lt;&gt;&amp;</INVALIDCHARACTERS>",
        "<DELIMCHARACTERSPARSER>'</DELIMCHARACTERSPARSER>",
        "<DELIMCHARACTERSSCRIPT>;</DELIMCHARACTERSSCRIPT>",
        "<DEFAULTFOREIGNKEYNAME>fk_%childtablename%</DEFAULTFOREIGNKEYNAME>",
        "<DEFAULTTYPEID>7</DEFAULTTYPEID>",
        "<DESCRIPTION><![CDATA[Tiny]]></DESCRIPTION>",
        "<KEYWORDS><![CDATA[SELECT\r\nFROM\r\n]]></KEYWORDS>",
        "</SERVER>",
    };
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// The system file: a version that needs escaping, two definitions, system templates, a package.
inline StringList SystemFileLines() {
    StringList lines = {"<SERVERS>", "<VERSION>2.16.0 &lt;test&gt; &amp; more</VERSION>"};
    for (const StringList& server : {ServerLines(12, "Tiny SQL", true), ServerLines(14, "Small \xC8SQL", false)}) {
        lines.insert(lines.end(), server.begin(), server.end());
    }
    lines.push_back("<SYSTEM>");
    lines.push_back("<TEMPLATES>");
    lines.insert(lines.end(), kTemplateLines.begin(), kTemplateLines.end());
    lines.push_back("</TEMPLATES>");
    lines.push_back("</SYSTEM>");
    lines.push_back("<PACKAGES>");
    lines.insert(lines.end(), kPackageLines.begin(), kPackageLines.end());
    lines.push_back("</PACKAGES>");
    lines.push_back("</SERVERS>");
    return lines;
}

inline const char* const kHeader = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>";

// A separate file holding two definitions.
inline StringList TwoDefinitionFileLines(int firstId, int secondId) {
    StringList lines = {kHeader, "<SERVERS>"};
    for (const StringList& server :
         {ServerLines(firstId, "Extra one", false), ServerLines(secondId, "Extra two", true)}) {
        lines.insert(lines.end(), server.begin(), server.end());
    }
    lines.push_back("</SERVERS>");
    return lines;
}

inline StringList CustomisationLines(int id, int disabled) {
    return {
        "<SERVER>",
        "<NAME>Tiny SQL</NAME>",
        "<ID>" + std::to_string(id) + "</ID>",
        "<GUID>{00000000-0000-0000-0000-0000000000" + std::to_string(10 + id % 90) + "}</GUID>",
        "<TEMPLATES>",
        "</TEMPLATES>",
        "<VARIABLES><![CDATA[lDRISupp 0\r\n]]></VARIABLES>",
        "<USEREDITS>",
        "</USEREDITS>",
        "<DISABLED>" + std::to_string(disabled) + "</DISABLED>",
        "<DEFAULTTRIGGER><![CDATA[BEGIN\r\nEND\r\n]]></DEFAULTTRIGGER>",
        "<DEFAULTSTOREDPROCEDURE><![CDATA[]]></DEFAULTSTOREDPROCEDURE>",
        "<DEFAULTVIEW><![CDATA[]]></DEFAULTVIEW>",
        "<DEFAULTTYPEID>0</DEFAULTTYPEID>",
        "</SERVER>",
    };
}

// The user file: a customisation, a user system template, a package and a conversion map.
inline StringList UserFileLines() {
    StringList lines = {"<SERVERS>"};
    const StringList custom = CustomisationLines(12, 1);
    lines.insert(lines.end(), custom.begin(), custom.end());
    lines.push_back("<SYSTEM>");
    lines.push_back("<TEMPLATES>");
    lines.insert(lines.end(), kTemplateLines.begin(), kTemplateLines.end());
    lines.push_back("</TEMPLATES>");
    lines.push_back("</SYSTEM>");
    lines.push_back("<PACKAGES>");
    lines.insert(lines.end(), kPackageLines.begin(), kPackageLines.end());
    lines.push_back("</PACKAGES>");
    const StringList dtmu = {
        "<DTMU>",
        "<LIST>",
        "<DTMUI>",
        "<NAME></NAME>",
        "<ID>1</ID>",
        "<GUID>{00000000-0000-0000-0000-000000000001}</GUID>",
        "<IDFROM>12</IDFROM>",
        "<IDTO>14</IDTO>",
        "<DATATYPES>",
        "<DATATYPE>",
        "<NAME>varchar</NAME>",
        "<ID>1</ID>",
        "<GUID>{00000000-0000-0000-0000-000000000002}</GUID>",
        "<IDFROMDATATYPE>7</IDFROMDATATYPE>",
        "<IDTODATATYPE>7</IDTODATATYPE>",
        "<LENGTH>100</LENGTH>",
        "<DECIMAL>-1</DECIMAL>",
        "</DATATYPE>",
        "</DATATYPES>",
        "</DTMUI>",
        "</LIST>",
        "</DTMU>",
        "</SERVERS>",
    };
    lines.insert(lines.end(), dtmu.begin(), dtmu.end());
    return lines;
}

}  // namespace zentaro::testing
