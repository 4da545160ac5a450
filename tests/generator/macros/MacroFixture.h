#pragma once

#include <string>

#include "generator/engine/Tgenerator.h"
#include "model/common/CalcError.h"
#include "model/objects/TTextObject.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "model/objects/TUserRoleUser.h"
#include "support/generator/FakeGeneratorHost.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {

// A generator on a small model with something for every FOR macro:
//   Customer (Id key, Name nullable, Code of the dictionary type Money; index IxName over Name
//   descending and Code; alternate key AkCode over Code; a parent of itself through ParentId),
//   Orders (Id key, CustomerId by an identifying relationship), Item (OrderId by a
//   non-identifying one), Invoice (CustCode by a relationship on AkCode), Empty (no columns).
// Triggers T1, T2 (disabled), T3 without an entity and trg_%tablename% of Customer; procedures
// P1, P2; view V1; text objects of kinds 1 and 2; roles R1, R2, R3; user U1 in R1; R1 may select
// Customer, U1 may execute P1.
struct MacroFixture {
    MacroFixture() {
        ModelBuilder& b = p.build;
        money = &b.DictType("Money", 0);
        money->DEFAULT = "0";
        customer = &b.Entity("Customer");
        customerId = &b.Key(*customer, "Id");
        name = &b.Attribute(*customer, "Name");
        code = &b.Attribute(*customer, "Code");
        code->DICTTYPEID = money->ID;
        code->UNIQUE = true;
        index = &b.Index(*customer, "IxName", {name, code});
        p.model.IndexItems.GetItem(0)->DESCENDING = true;
        alterKey = &b.AlterKey(*customer, "AkCode", {code});

        orders = &b.Entity("Orders");
        orderId = &b.Key(*orders, "Id");
        identifying = &b.Relation(*customer, *orders, TRelace::kIdentifying);
        b.ForeignKey(*orders, *customerId, *identifying).COLNAME = "CustomerId";

        item = &b.Entity("Item");
        b.Key(*item, "ItemNo");
        nonIdentifying = &b.Relation(*orders, *item, TRelace::kNonIdentifying);
        b.ForeignKey(*item, *orderId, *nonIdentifying).COLNAME = "OrderId";

        recursive = &b.Relation(*customer, *customer, TRelace::kNonIdentifying);
        b.ForeignKey(*customer, *customerId, *recursive).COLNAME = "ParentId";

        invoice = &b.Entity("Invoice");
        b.Key(*invoice, "InvoiceNo");
        byAlterKey = &b.Relation(*customer, *invoice, TRelace::kNonIdentifying);
        byAlterKey->KEYTYPE = 2;
        byAlterKey->ATTRIBUTEKEYID = alterKey->ID;
        b.ForeignKey(*invoice, *code, *byAlterKey).COLNAME = "CustCode";

        empty = &b.Entity("Empty");

        Text(TTrigger::kTrigger, "T1", 0);
        Text(TTrigger::kTrigger, "T2", 0).ENABLED = false;
        Text(TTrigger::kTrigger, "T3", 0);
        Text(TTrigger::kTrigger, "trg_%tablename%", customer->ID).SOURCE = {"on %TableName%"};
        procedure = &Text(TTrigger::kProcedure, "P1", customer->ID);
        Text(TTrigger::kProcedure, "P2", 0);
        Text(TTrigger::kView, "V1", 0);

        TextObject("Seq1", 1);
        TextObject("Dom2", 2);
        TextObject("Seq3", 1).ENABLED = false;

        for (const char* roleName : {"R1", "R2", "R3"}) {
            TUserRole& role = *p.model.UserRoles.AddNew();
            role.USERROLENAME = roleName;
        }
        role1 = p.model.UserRoles.GetItem(0);
        user = p.model.Users.AddNew();
        user->USERNAME = "U1";
        TUserRoleUser& membership = *p.model.UserRoleUsers.AddNew();
        membership.USERID = user->ID;
        membership.ROLEID = role1->ID;
        TUserPermiss& select = *p.model.UserPermiss.AddNew();
        select.OBJECTID = customer->ID;
        select.OWNERID = role1->ID;
        select.SetSelect(true);
        TUserPermiss& execute = *p.model.UserPermiss.AddNew();
        execute.OBJECTID = procedure->ID;
        execute.OBJECTTYPE = TUserPermiss::kObjectProcedure;
        execute.OWNERID = user->ID;
        execute.OWNERTYPE = TUserPermiss::kOwnerUser;
        execute.SetExecute(true);

        for (TEntita* e : {customer, orders, item, invoice, empty}) {
            generator.Container().Add(*e);
        }
    }

    TTrigger& Text(uint8_t type, const std::string& textName, int32_t entityId) {
        TTrigger& t = *p.model.Triggers.AddNew();
        t.NAME = textName;
        t.TYPE = type;
        t.ENTITYID = entityId;
        return t;
    }
    TTextObject& TextObject(const std::string& textName, int32_t type) {
        TTextObject& t = *p.model.TextObjects.AddNew();
        t.NAME = textName;
        t.TYPE = type;
        return t;
    }

    // The text of one template line, or "error " and the message.
    std::string Line(const std::string& text) {
        try {
            return generator.ExpandSingleLine(text);
        } catch (const ECalcError& e) {
            return "error " + e.Message();
        }
    }
    // A FOR macro with the first prefix "<", next prefix "+", the body expression, the separator ","
    // and the last suffix ">".
    std::string For(const std::string& macro, const std::string& body) {
        return Line("@" + macro + "('<', '+', " + body + ", ',', '>')");
    }

    TestProject p;
    FakeGeneratorHost host;
    Tgenerator generator{p.model, host};
    TemplateVariables& v = generator.Variables();
    GenerationContext& c = generator.Context();

    TDict_item* money;
    TEntita* customer;
    TAtribut* customerId;
    TAtribut* name;
    TAtribut* code;
    TIndex* index;
    TAlterKey* alterKey;
    TEntita* orders;
    TAtribut* orderId;
    TRelace* identifying;
    TEntita* item;
    TRelace* nonIdentifying;
    TRelace* recursive;
    TEntita* invoice;
    TRelace* byAlterKey;
    TEntita* empty;
    TTrigger* procedure;
    TUserRole* role1;
    TUser* user;
};

}  // namespace zentaro::testing
