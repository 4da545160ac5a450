#pragma once

#include "support/project/ShopModel.h"

namespace zentaro::testing {

// Added to the shop (BuildShop, built before):  a lower-case entity "account" in the main model only, a second
// submodel "Billing" after "Orders" placing Customer, and processes on three levels:
//
//     top level:  Order (no. 2), Ship (no. 1), Bill (no. 2), an image of Ship
//     in Order:   Check (1), Pack (2, lowest level), and an image of Ship
//     in Check:   Weigh (1, lowest level)
//     in the image of Ship:  Stray (an original on an image's level)
struct LevelledShop {
    explicit LevelledShop(TestProject& p)
        : account(p.build.Entity("account")),
          billing(p.build.Submodel("Billing")),
          order(p.build.Process("Order")),
          ship(p.build.Process("Ship")),
          bill(p.build.Process("Bill")),
          shipImage(p.build.Process("Ship")),
          check(p.build.Process("Check", order.ID)),
          pack(p.build.Process("Pack", order.ID)),
          weigh(p.build.Process("Weigh", check.ID)),
          stray(p.build.Process("Stray", shipImage.ID)) {
        for (TProces* process : p.model.Processes.Items()) {
            process->LOWESTLEVEL = false;
        }
        account.POSITION = {40, 500};
        p.build.Place(billing, *p.model.Entities.FindByName("Customer"), {800, 900});
        order.PROCESSNO = 2;
        ship.PROCESSNO = 1;
        bill.PROCESSNO = 2;
        shipImage.PARENTID = ship.ID;
        TProces& innerImage = p.build.Process("Ship", order.ID);
        innerImage.PARENTID = ship.ID;
        check.PROCESSNO = 1;
        pack.PROCESSNO = 2;
        pack.LOWESTLEVEL = true;
        weigh.PROCESSNO = 1;
        weigh.LOWESTLEVEL = true;
        order.POSITION = {40, 40};
        check.POSITION = {60, 200};
    }

    TEntita& account;
    TSubmodel& billing;
    TProces& order;
    TProces& ship;
    TProces& bill;
    TProces& shipImage;
    TProces& check;
    TProces& pack;
    TProces& weigh;
    TProces& stray;
};

}  // namespace zentaro::testing
