/*
 * Pins two lookups keyed by a database id: the set of connection types offered for it, and the
 * setup form opened for a type together with an id. Both tests walk rows that group ids sharing
 * one expected answer, and put the id into the failure message because a row can hold many. The
 * rows are independent and nothing is kept between the tests.
 */
#include <gtest/gtest.h>

#include "reveng/wizard/ConnectionTypes.h"

namespace zentaro::reveng {
namespace {

TEST(ConnectionTypes, EachDatabaseOffersItsTypesAndNeverTheSecond) {
    struct Row {
        std::vector<int32_t> ids;
        std::vector<int> types;
    };
    // The last row puts 999 and -5 beside 20 and 150: all four get types 3, 4 and 5, whereas id 0
    // in the first row gets none.
    const std::vector<Row> rows{
        {{0}, {}},
        {{10, 40, 80, 190, 290, 330, 520}, {0, 3, 5}},
        {{30, 200, 390}, {2, 5}},
        {{50, 320, 440}, {4, 5}},
        {{60, 170, 280, 310, 350, 380, 430, 450, 490}, {0, 4, 5}},
        {{90, 300, 370, 510}, {3, 5}},
        {{100}, {6}},
        {{110}, {10}},
        {{120, 130, 270}, {0}},
        {{140}, {4}},
        {{160, 480}, {5}},
        {{210, 240, 400, 410, 500}, {0, 4}},
        {{220}, {7}},
        {{250, 360}, {8, 9}},
        {{340, 470}, {3}},
        {{20, 150, 999, -5}, {3, 4, 5}},
    };
    for (const Row& row : rows) {
        // Bit n stands for type n, so {0, 3, 5} sets bits 0, 3 and 5, and the comparison fails on
        // an extra type as well as on a missing one.
        ConnectionTypeSet expected;
        for (int t : row.types) {
            expected.set(static_cast<size_t>(t));
        }
        for (int32_t id : row.ids) {
            ConnectionTypeSet offered = AllowedConnectionTypes(id);
            EXPECT_EQ(offered, expected) << "database " << id;
            EXPECT_FALSE(offered.test(1)) << "database " << id;
        }
    }
    EXPECT_EQ(ConnectionKindName(9), "remote native connection");
    EXPECT_EQ(ConnectionKindName(kConnectionTypeCount), "");
}

TEST(ConnectionTypes, TheSetupFormFollowsTheTypeAndForNativeTheDatabase) {
    struct Row {
        int type;
        std::vector<int32_t> ids;
        SetUpForm form;
    };
    using F = SetUpForm;
    // Only type 0 changes its form with the id here; type 2 gives Odac for both 30 and 10, and
    // type 4 gives OdbcKv for both 140 and 330.
    const std::vector<Row> rows{
        {0, {10, 80, 120, 130, 270}, F::Interbase},
        {0, {50, 240, 280, 350, 400, 410, 430, 500}, F::NatPort},
        {0, {190, 290}, F::Db2},
        {0, {310, 450}, F::Informix},
        {0, {330, 520}, F::Firebird},
        {0, {90, 0, 999}, F::Nat},
        {1, {10, 90}, F::None},
        {2, {30, 10}, F::Odac},
        {3, {90}, F::Odbc},
        {4, {140, 330}, F::OdbcKv},
        {5, {160}, F::Ado},
        {6, {100}, F::Dao},
        {7, {220}, F::Dao},
        {8, {250}, F::Dbisam},
        {9, {250}, F::DbisamRemote},
        {10, {110}, F::None},
        {11, {110}, F::None},
    };
    for (const Row& row : rows) {
        for (int32_t id : row.ids) {
            EXPECT_EQ(SetUpFormClassFor(row.type, id), row.form) << "type " << row.type << " database " << id;
        }
    }
}

}  // namespace
}  // namespace zentaro::reveng
