#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SchemaFixture.h"
#include "reveng/schema/RVErrors.h"

namespace zentaro::testing {
namespace {

struct ErrorCase {
    std::function<void(TSchema&)> raise;
    bool fatal;
    std::string message;
};

const std::vector<ErrorCase> kErrors = {
    {[](TSchema& s) { throw NoDataTypeError(s, "Amount", "Orders"); }, true,
     "Error number 0\r\nAttribute Amount in entity Orders has no data type set"},
    {[](TSchema& s) { throw UnknownDictTypeError(s, "Money"); }, true,
     "Error number 0\r\nCould not find dictionary type Money."},
    {[](TSchema& s) { throw NoChildAttributeError(s, "Orders"); }, true,
     "Error number 1\r\nNo attribute found in child table \"Orders\", that would belong to the foreign key item."},
    {[](TSchema& s) { throw NoParentAttributeError(s, "Customers"); }, true,
     "Error number 2\r\nNo attribute found in parent table \"Customers\", that would belong to the foreign key item"},
    {[](TSchema& s) { throw ParentNotPrimaryKeyError(s, "Email", "Customers", "fk_orders"); }, true,
     "Error number 4\r\nThe foreign key attribute \"Email\" is not a primary key in table \"Customers\"even though "
     "the relationship \"fk_orders\" is connected through a primary key."},
    {[](TSchema& s) { throw UniqueItemNotFoundError(s, "uq_email", "Email"); }, true,
     "Error number 8\r\nAn attribute could not be found for item uq_email.Email"},
    {[](TSchema& s) { throw UniqueLinkItemCountError(s, false); }, true,
     "Error number 8\r\nShould the foreign key be connected through one Unique item\r then the number of foreign "
     "key items must be only 1."},
    {[](TSchema& s) { throw UniqueLinkItemCountError(s, true); }, true,
     "Error number 8\r\nShould the foreign key be connected through one Unique itemthen the number of foreign key "
     "items must be only 1."},
    {[](TSchema& s) { throw AlterKeyItemCountError(s, "fk_orders", 2, 3); }, true,
     "Error number 9\r\nRelationship \"fk_orders\" Number of items (2) in the foreign key doesn't match the number "
     "of items in the alternate key (3), through which the foreign key is connected."},
    {[](TSchema& s) { throw AlterKeyItemMissingError(s, "Code"); }, true,
     "Error number 10\r\nNo item in the alternate key matchesthe item \"Code\" in the foreign key"},
    {[](TSchema& s) { throw LinkTypeUnknownError(s, "fk_orders"); }, true,
     "Error number 14\r\nCouldn't determinate the type of link of relationship \"fk_orders\""},
    {[](TSchema& s) { throw DuplicateRoleUserLinkError(s); }, false,
     "Error number 11\r\nDuplicated link between roles and users"},
    {[](TSchema& s) { throw PermissionExistsError(s, PermissionObject::Entity); }, false,
     "Error number 12\r\nPermissions for entity exist already"},
    {[](TSchema& s) { throw PermissionExistsError(s, PermissionObject::Procedure); }, false,
     "Error number 12\r\nPermissions for procedure exist already"},
    {[](TSchema& s) { throw PermissionExistsError(s, PermissionObject::View); }, false,
     "Error number 12\r\nPermissions for view exist already"},
};

TEST(RVErrors, EachTextIsExactAndLoggedOnceWhenRaised) {
    for (const ErrorCase& c : kErrors) {
        SchemaFixture f;
        try {
            try {
                c.raise(f.schema);
                ADD_FAILURE() << "nothing raised: " << c.message;
            } catch (const ERVError& e) {
                EXPECT_EQ(e.what(), c.message);
                EXPECT_EQ(dynamic_cast<const ERVFatalError*>(&e) != nullptr, c.fatal) << c.message;
                EXPECT_EQ(dynamic_cast<const ERVNoFatalError*>(&e) != nullptr, !c.fatal) << c.message;
                throw;
            }
        } catch (const ERVError& copy) {
            ERVError again = copy;
            EXPECT_EQ(again.what(), c.message);
        }
        EXPECT_EQ(f.log, std::vector<std::string>{c.message}) << "logged once, when made";
    }
}

TEST(RVErrors, AnErrorWithoutLogHandlerIsStillRaised) {
    FakeGlobal global;
    TSchema schema(global);
    EXPECT_THROW(throw LinkTypeUnknownError(schema, "fk"), ERVFatalError);
}

TEST(RVErrors, WarningsGoOnlyToTheLog) {
    SchemaFixture f;
    LogUnknownDictDataType(f.schema, "Money", 99);
    LogUnknownColumnDataType(f.schema, "Amount", "Orders", 98);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Dictionary type Money contains unknown data type 99.",
                                               "It will be replaced with default data type.",
                                               "Attribute Amount in entity Orders contains unknown data type 98.",
                                               "It will be replaced with default data type."}));
}

}  // namespace
}  // namespace zentaro::testing
