#include <gtest/gtest.h>

#include <memory>

#include "model/base/AbstractError.h"
#include "model/lists/TList_typ.h"
#include "model/objects/ObjectTestSupport.h"

namespace zentaro::testing {
namespace {

std::unique_ptr<TTyp> Sized(bool hasLength, bool hasScale) {
    auto t = std::make_unique<TTyp>(nullptr);
    t->NAME = "Numeric";
    t->PHNAME = "NUMERIC";
    t->LLENGTH = hasLength;
    t->LDECIMAL = hasScale;
    return t;
}

TEST(TTypTest, ValidateLengthScaleListsEveryBrokenBound) {
    TTyp t(nullptr);
    t.LLENGTH = true;
    t.MINLENGTH = 1;
    t.MAXLENGTH = 255;
    std::string message = "stale";
    EXPECT_FALSE(t.ValidateLengthScale(0, 5, message));
    EXPECT_EQ(message, "Minimum length 1");

    t.LDECIMAL = true;
    t.MINDECIMAL = 0;
    t.MAXDECIMAL = 4;
    EXPECT_FALSE(t.ValidateLengthScale(0, 5, message));
    EXPECT_EQ(message, "Minimum length 1\r\nMaximum scale 4");
    EXPECT_FALSE(t.ValidateLengthScale(256, -1, message));
    EXPECT_EQ(message, "Maximum length 255\r\nMinimum scale 0");
    EXPECT_TRUE(t.ValidateLengthScale(255, 4, message));
    EXPECT_EQ(message, "");

    // Without the flags any size is valid.
    EXPECT_TRUE(Sized(false, false)->ValidateLengthScale(-7, 99, message));
    EXPECT_EQ(message, "");
}

TEST(TTypTest, ClampLengthScaleIgnoresTheFlagsAndLetsTheMinimumWin) {
    TTyp t(nullptr);
    t.MINLENGTH = 10;
    t.MAXLENGTH = 5;
    t.MINDECIMAL = 0;
    t.MAXDECIMAL = 4;
    for (int32_t length : {-1, 0, 7, 10, 100}) {
        int32_t l = length;
        int32_t s = 9;
        t.ClampLengthScale(l, s);
        EXPECT_EQ(l, 10) << length;
        EXPECT_EQ(s, 4);
    }
    int32_t l = 0;
    int32_t s = -3;
    t.ClampLengthScale(l, s);
    EXPECT_EQ(s, 0);
}

TEST(TTypTest, FormatNameAndType) {
    struct Case {
        bool hasLength;
        bool hasScale;
        const char* name;
        const char* type;
    };
    const Case cases[] = {
        {false, false, "Numeric", "NUMERIC"},
        {true, false, "Numeric(20)", "NUMERIC(20)"},
        {true, true, "Numeric(20,-2)", "NUMERIC(20,-2)"},
        // A scale alone stands in parentheses too, as SQL writes it.
        {false, true, "Numeric(-2)", "NUMERIC(-2)"},
    };
    for (const Case& c : cases) {
        const auto t = Sized(c.hasLength, c.hasScale);
        EXPECT_EQ(t->FormatName(20, -2), c.name);
        EXPECT_EQ(t->FormatType(20, -2), c.type);
    }
    // Names are never taken as a format pattern.
    const auto odd = Sized(true, false);
    odd->PHNAME = "A%sB%d";
    EXPECT_EQ(odd->FormatType(3, 0), "A%sB%d(3)");
}

TEST(TTypTest, GetTransformSize) {
    struct Case {
        const char* transformTo;
        const char* code;
        int32_t length;
        int32_t scale;
    };
    const Case cases[] = {
        {"int;numeric,10,2", "NUMERIC", 10, 2},
        {"int;numeric,10,2", "INT", -1, -1},
        {"int;numeric,10,2", "numeric", -1, -1},  // entries are upper case, the code is not
        {"int;numeric,10,2", " NUMERIC ", 10, 2},
        {"numeric,12", "NUMERIC", 12, -1},
        {"numeric,x,2", "NUMERIC", -1, 2},
        {"numeric,5;numeric,7,1", "NUMERIC", 7, 1},          // a later match overrides
        {"numeric,5;numeric;numeric,7", "NUMERIC", -1, -1},  // one without sizes ends the search
        {"numeric , 8 ; ; dec", "NUMERIC", 8, -1},
        {"", "NUMERIC", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transformTo + std::string(" / ") + c.code);
        TTyp t(nullptr);
        t.TRANSFORMTO = c.transformTo;
        int32_t length = 0;
        int32_t scale = 0;
        t.GetTransformSize(c.code, length, scale);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(scale, c.scale);
    }
}

void Fill(TTyp& t) {
    t.ID = 12;
    t.NAME = "\x8Eivot <long>";  // Windows-1250 Z caron
    t.PHNAME = "VARCHAR & co";
    t.LLENGTH = true;
    t.LDECIMAL = true;
    t.MAXLENGTH = 256;
    t.MINLENGTH = -255;
    t.DEFAULTLENGTH = 255;
    t.MAXDECIMAL = 2147483647;
    t.MINDECIMAL = -2147483647 - 1;
    t.DEFAULTDECIMAL = 3;
    t.TRANSFORMCODE = "VC";
    t.TRANSFORMTO = "vc,10;char,1";
    t.EXPORTTO = 4;
    t.EXPORTTOLENGTH = -1;
    t.EXPORTTODECIMAL = 9;
}

TEST(TTypTest, XmlElementInFixedOrderAndBack) {
    TTyp t(nullptr);
    Fill(t);
    t.GUID = *GuidFromString("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    t.EditLength = 50;
    t.UserVariables().SetString("V", "x");  // data types write no variables
    const StringList expected = {
        "<TYPE>",
        "<NAME>\x8Eivot &lt;long&gt;</NAME>",
        "<ID>12</ID>",
        "<GUID>{00112233-4455-6677-8899-AABBCCDDEEFF}</GUID>",
        "<PHNAME>VARCHAR &amp; co</PHNAME>",
        "<LLENGTH>1</LLENGTH>",
        "<LDECIMAL>1</LDECIMAL>",
        "<MAXLENGTH>256</MAXLENGTH>",
        "<MINLENGTH>-255</MINLENGTH>",
        "<MAXDECIMAL>2147483647</MAXDECIMAL>",
        "<MINDECIMAL>-2147483648</MINDECIMAL>",
        "<DEFAULTLENGTH>255</DEFAULTLENGTH>",
        "<DEFAULTDECIMAL>3</DEFAULTDECIMAL>",
        "<TRANSFORMCODE>VC</TRANSFORMCODE>",
        "<TRANSFORMTO>vc,10;char,1</TRANSFORMTO>",
        "<EXPORTTO>4</EXPORTTO>",
        "<EXPORTTOLENGTH>-1</EXPORTTOLENGTH>",
        "<EXPORTTODECIMAL>9</EXPORTTODECIMAL>",
        "</TYPE>",
    };
    EXPECT_EQ(XmlLinesOf(t), expected);

    TTyp back(nullptr);
    ReadXmlLines(back, expected);
    EXPECT_EQ(XmlLinesOf(back), expected);
    EXPECT_EQ(back.GUID, t.GUID);
    EXPECT_EQ(back.MINDECIMAL, -2147483647 - 1);
    EXPECT_EQ(back.EditLength, 0);
}

TEST(TTypTest, AssignCopiesEverythingButTheWorkingValues) {
    TTyp source(nullptr);
    Fill(source);
    source.EditLength = 40;
    source.EditDecimal = 2;
    TTyp copy(nullptr);
    copy.EditLength = 7;
    copy.Assign(source);
    EXPECT_EQ(XmlLinesOf(copy), XmlLinesOf(source));
    EXPECT_EQ(copy.EditLength, 7);
    EXPECT_EQ(copy.EditDecimal, 0);
}

TEST(TTypTest, HasNoBinaryForm) {
    TTyp t(nullptr);
    ByteWriter writer;
    EXPECT_THROW(t.SaveToStream(writer), EAbstractError);
    const std::vector<uint8_t> bytes = HexBytes("07 00 00 00");
    ByteReader reader(bytes);
    EXPECT_THROW(t.ReadTag(reader, kTagId), EAbstractError);

    TList_typ list(nullptr);
    EXPECT_FALSE(list.ItemClassToken());
    EXPECT_EQ(list.GetXmlElementName(), "TYPELIST");
}

TEST(TTypTest, IsValidNeedsAName) {
    TTyp t(nullptr);
    t.NAME = " \t";
    EXPECT_FALSE(t.IsValid());
    t.NAME = "int";
    EXPECT_TRUE(t.IsValid());
}

TEST(TTypTest, ScriptMembersWriteWithoutCheckAndTypeLibraryOnlyReads) {
    EXPECT_EQ(OwnMemberNames(TTyp::ClassMembers(), TBase::ClassMembers()),
              (std::vector<std::string>{"DATATYPENAME", "ISLENGTH", "ISDECIMAL", "MAXLENGTH", "MINLENGTH",
                                        "DEFAULTLENGTH", "MAXDECIMAL", "MINDECIMAL", "DEFAULTDECIMAL", "TRANSFORMCODE",
                                        "TRANSFORMTO", "EXPORTTOID", "EXPORTTOLENGTH", "EXPORTTODECIMAL"}));
    FakeModel model;
    model.readOnly = true;
    TTyp t(&model);
    EXPECT_EQ(Get(t, "InterfaceName"), Str("IDataType"));
    EXPECT_TRUE(Put(t, "DataTypeName", Str("CHAR")).Succeeded());
    EXPECT_TRUE(Put(t, "isLength", Bool(true)).Succeeded());
    EXPECT_TRUE(Put(t, "MaxLength", I4(256)).Succeeded());
    EXPECT_TRUE(Put(t, "ExportToID", I4(-3)).Succeeded());
    EXPECT_EQ(t.PHNAME, "CHAR");
    EXPECT_TRUE(t.LLENGTH);
    EXPECT_EQ(t.EXPORTTO, -3);

    const struct {
        DispId id;
        Variant value;
    } reads[] = {{4, Str("CHAR")}, {5, Bool(true)}, {6, Bool(false)}, {7, I4(256)}, {8, I4(0)}};
    for (const auto& r : reads) {
        EXPECT_EQ(t.Invoke(r.id, kDispatchPropertyGet, {}, true).value, r.value) << r.id;
    }
    EXPECT_FALSE(t.Invoke(7, kDispatchPropertyPut, {I4(1)}, false).Succeeded());
    EXPECT_EQ(t.MAXLENGTH, 256);
}

}  // namespace
}  // namespace zentaro::testing
