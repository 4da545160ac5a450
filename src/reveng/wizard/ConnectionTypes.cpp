#include "reveng/wizard/ConnectionTypes.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace zentaro::reveng {
namespace {

struct OfferedTypes {
    std::initializer_list<int32_t> ids;
    std::initializer_list<int> types;
};

const std::array<OfferedTypes, 16>& OfferedTable() {
    static const std::array<OfferedTypes, 16> table{{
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
        {{}, {3, 4, 5}},  // any other id
    }};
    return table;
}

bool ListHolds(std::initializer_list<int32_t> ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

SetUpForm NativeFormFor(int32_t databaseId) {
    if (ListHolds({10, 80, 120, 130, 270}, databaseId)) {
        return SetUpForm::Interbase;
    }
    if (ListHolds({50, 240, 280, 350, 400, 410, 430, 500}, databaseId)) {
        return SetUpForm::NatPort;
    }
    if (ListHolds({190, 290}, databaseId)) {
        return SetUpForm::Db2;
    }
    if (ListHolds({310, 450}, databaseId)) {
        return SetUpForm::Informix;
    }
    if (ListHolds({330, 520}, databaseId)) {
        return SetUpForm::Firebird;
    }
    return SetUpForm::Nat;
}

}  // namespace

ConnectionTypeSet AllowedConnectionTypes(int32_t databaseId) {
    const auto& table = OfferedTable();
    auto row = std::find_if(table.begin(), table.end() - 1,
                            [databaseId](const OfferedTypes& r) { return ListHolds(r.ids, databaseId); });
    ConnectionTypeSet offered;
    for (int type : row->types) {
        offered.set(static_cast<size_t>(type));
    }
    return offered;
}

SetUpForm SetUpFormClassFor(int type, int32_t databaseId) {
    switch (type) {
        case 0:
            return NativeFormFor(databaseId);
        case 2:
            return SetUpForm::Odac;
        case 3:
            return SetUpForm::Odbc;
        case 4:
            return SetUpForm::OdbcKv;
        case 5:
            return SetUpForm::Ado;
        case 6:
        case 7:
            return SetUpForm::Dao;
        case 8:
            return SetUpForm::Dbisam;
        case 9:
            return SetUpForm::DbisamRemote;
        default:
            return SetUpForm::None;
    }
}

}  // namespace zentaro::reveng
