/*
 * Builds one model that fills nearly every kind of object with telling values, for tests that
 * write a model and compare what comes back. Objects refer to each other by ID, so the order of
 * the steps matters: dictionaries come before the types and attributes that name them, entities
 * before relationships, relationships before their foreign key columns, and submodels after what
 * they place. The texts carry accented letters, line breaks and XML markup, and many numbers lie
 * at the edge of one or two bytes or below zero. A second function inverts the model's switches,
 * so that a test can also cover the opposite values.
 */
#include "support/project/FullModel.h"

#include <string>

namespace zentaro::testing {

namespace {

// Windows-1250 text: "Žluťoučký kůň" and friends.
const std::string kCzech = "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2";
const std::string kLong(10000, 'x');  // the longest text the binary file keeps whole

// The colour differs from caller to caller, so variables that end up at the wrong object can be
// noticed; the second line is the same for all.
void Variables(TBase& object, const std::string& value) {
    object.UserVariables().SetLines({"Color " + value, "Count 256"});
}

}  // namespace

// Expects a model without indexes, because the index items are later reached by their position in
// the model's list. References such as customer stay in use after more entities are added, which
// relies on the lists keeping their objects at fixed addresses.
void BuildFullModel(TestProject& p) {
    TProjekt& m = p.model;
    ModelBuilder& b = p.build;

    // The model's own properties.
    m.ModelGuid = *GuidFromString("{0A0B0C0D-1122-3344-5566-778899AABBCC}");
    m.FONT = Font{"Tahoma " + kCzech, 9, Font::kBold | Font::kItalic, 238};
    m.COLOR = 0x00123456;
    m.ZOOM = 150;
    m.LSHADOW = true;
    m.SCRIPTBEFORE = {"-- before", "", "SELECT 1;"};
    m.SCRIPTAFTER = {"-- after " + kCzech};
    m.DISPLAYLEVEL = 3;
    m.DATATYPE = true;
    m.LFULLROLENAME = true;
    m.SYNCHRONIZATION = 2;
    m.RULETABLENAME = "T_%entname%";
    m.RULECOLNAME = "C_%atrname%";
    m.RULEDICTNAME = "D_%dictname%";
    m.RULEPKCONSTRAINTNAME = "PK_%tablename%";
    m.DEFAULTPHRELNAME = "FK_%relname% <&>";
    m.IDSUBMOD = 1;
    // The ten values go to the fields by position, so reordering the struct changes what is set
    // here without an error. They alternate, which makes a shift by one place visible, except that
    // the last two are both true.
    m.Integrity = {true, false, true, false, true, false, true, false, true, true};
    // Only some of the 27 generation switches are set here; the others keep their defaults.
    m.Generation.LDROPTABLESGENER = true;
    m.Generation.LINDEXESGENER = true;
    m.Generation.LDRIGENER = true;
    m.Generation.LTRIGGERSUSERGENER = true;
    m.Generation.LSCRIPTAFTERGENER = true;
    m.Generation.LFKASCONSTRAINTGENER = true;
    m.Generation.LDOMAINSGENER = true;
    m.Generation.LPKGENER = true;
    m.Generation.LPROCEDURESGENER = true;
    m.Generation.LENTITYOTHERSGENER = true;
    m.Generation.DropProceduresGener = true;
    m.Generation.DropViewsGener = true;
    m.Generation.RolePermissGener = true;
    m.Generation.UsersInRolesGener = true;
    m.SCRIPTFILENAME = "out/script " + kCzech + ".sql";
    m.NameCase = 2;
    m.DfdColor = 0x80000005;
    m.DfdFont = Font{"Courier New", 10, Font::kUnderline | Font::kStrikeOut, 1};
    m.DfdZoom = 0;  // kept as 0, unlike the ERD zoom
    // Also filled by position: of the eight options only the sixth is true.
    m.Checks = {false, false, false, false, false, true, false, false};
    m.TreeVisible = false;
    m.TreeWidth = 256;
    m.RULERELNAME = "R_%relname%";
    m.RtfFileName = "report " + kCzech + ".rtf";
    m.HtmlFileName = "report.html";
    m.SYNCHPARCIALITY = true;
    m.SelectedOnly = true;
    // Written as a bare number, because the submodels are made only further down and there is no
    // object yet to take the ID from.
    m.GenerSubmodelId = 1;
    m.VARIABLES.SetLines({"lDRISupp 1", "Owner Petr Nov\xE1k"});

    TRazitko& t = m.TitleBlock;
    t.ID = 7;
    t.NAME = "Title";
    t.GUID = *GuidFromString("{11111111-2222-3333-4444-555555555555}");
    t.PROJECTNAME = "Projekt " + kCzech;
    t.MODELNAME = "Model";
    t.AUTHOR = "Author";
    // The characters & and < have to be escaped in XML and must come back as they are here.
    t.COMPANY = "Firma & <syn>";
    t.VERSION = "1.0";
    t.CREATED = 44000.25;
    // The empty middle line has to survive as a line of its own, and "]]>" is the sequence that
    // ends a CDATA section, so it cannot be written into one unchanged.
    t.DESCRIPTION = {"first line", "", "third ]]> line"};
    t.STORAGE = {"TABLESPACE users"};

    // Dictionaries first: attributes and dictionary types name their entries.
    TCheckDict& check = *m.CheckDicts.AddNew();
    check.NAME = "Positive";
    check.Text1 = "ck_%colname%";
    check.Text2 = "%colname% > 0";
    check.Text3 = "two\r\nlines";
    TDefaultDict& byDefault = *m.DefaultDicts.AddNew();
    byDefault.NAME = "Today";
    byDefault.Text1 = "df_today";
    byDefault.Text2 = "CURRENT_DATE";
    byDefault.Text3 = kCzech;

    // 256 and -1 lie outside the length of 1 to 38 and the scale of 0 to 10 that the test
    // definition gives kNumberType, so nothing on the way may clamp them.
    TDict_item& money = b.DictType("Money", kNumberType, 256, -1);
    money.DEFAULT = "0";
    money.CHECK = "value >= 0";
    // The type refers to both dictionary entries by ID and still has its own CHECK and DEFAULT
    // texts, so both forms are stored side by side.
    money.IDCHECK = check.ID;
    money.IDDEFAULT = byDefault.ID;
    money.DEF = "def";
    money.DEF2 = "def2";
    money.DEF3 = "def3";
    money.USERDATATYPE = "MONEY";
    money.DESCRIPTION = "multi\r\nline";
    money.NOTES = kCzech;
    Variables(money, "green");

    // Entities with their attributes, keys, relationships and indexes, entity by entity.
    TEntita& customer = b.Entity("Customer " + kCzech);
    customer.POSITION = {-5, 256};
    customer.GENERATE = false;
    customer.DESCRIPTION = {"Who buys", "and pays"};
    // One single line of 10000 characters, where LineNo below carries the same text in a plain
    // string.
    customer.NOTES = {kLong};
    customer.USERTRIGGER = {"-- user trigger"};
    customer.STORAGE = {"TABLESPACE big"};
    customer.COLOR = 0x00FF00;
    customer.CORRECTION = {255, 256};
    customer.PKCONSTRAINT = "pk_customer";
    Variables(customer, "red");

    // Used again below: as a member of the index, as the source of the Buyer column and as the
    // further reference of the order line's column.
    TAtribut& customerId = b.Key(customer, "Id", kCounterType);
    customerId.SetForcedPK(true);
    customerId.NOTNULL = true;
    customerId.DESCRIPTION = "The key\r\nof the customer";
    TAtribut& name = b.Attribute(customer, "Name", kStringType);
    // The attribute was made with kStringType, while this dictionary type rests on kNumberType;
    // both links are kept as set.
    name.DICTTYPEID = money.ID;
    name.LENGTH = 256;
    name.DECIMAL = -2;
    name.UNIQUE = true;
    name.UNIQUECONSTRAINT = "uq_name";
    name.ROLENAME = "role";
    name.COLNAME = "NAME_" + kCzech;
    name.DEFAULT = "'x'";
    name.OVERRIDEDEFAULT = true;
    name.DEFAULTCONSTRAINT = "df_name";
    name.CHECK = "Name <> '' & 1 = 1";
    name.OVERRIDECHECK = true;
    name.CHECKCONSTRAINT = "ck_name";
    name.IDDEFAULT = byDefault.ID;
    name.IDCHECK = check.ID;
    name.DEF = "d1";
    name.DEF2 = "d2";
    name.DEF3 = "d3";
    name.USERDATATYPE = "NAME_T";
    name.ReservedFlag1019 = true;
    name.USERDEF = "userdef";
    name.NOTES = "notes ]]> more";
    name.ReservedFlag1022 = true;
    name.ReservedFlag1009 = true;
    // A plain number, not the ID of an object made here.
    name.InheritedFromId = 255;
    name.ReservedInt1008 = -256;
    Variables(name, "blue");

    TAlterKey& byName = b.AlterKey(customer, "ak_name", {&name});
    byName.ORDINAL = 3;
    byName.DESCRIPTION = "alternate";
    byName.NOTES = "key notes";
    Variables(byName, "cyan");
    // The key's only item was added last, so it is the last one in the model's list. These two
    // lines must therefore follow the AlterKey call before another key is made.
    m.AlterKeyItems.GetItem(m.AlterKeyItems.Count() - 1)->DESCENDING = true;
    m.AlterKeyItems.GetItem(m.AlterKeyItems.Count() - 1)->ORDINAL = 256;

    TEntita& order = b.Entity("Order");
    TEntita& line = b.Entity("OrderLine");
    line.DEPENDENT = true;

    // Made before the columns that belong to it, since ForeignKey takes the relationship as an
    // argument.
    TRelace& places = b.Relation(customer, order, TRelace::kNonIdentifying);
    places.PARCIALITYPARENT = 1;
    places.PARCIALITYCHILD = 255;
    places.CARDINALITYNVALUE = 256;
    places.PARENTINSERTINTEGRITY = 1;
    places.PARENTUPDATEINTEGRITY = 2;
    places.PARENTDELETEINTEGRITY = 3;
    places.CHILDINSERTINTEGRITY = 4;
    places.CHILDUPDATEINTEGRITY = 1;
    places.CHILDDELETEINTEGRITY = 2;
    // The ten LDRI fields get ten different numbers, so two that change places can be told apart.
    // The six integrity fields above repeat 1 and 2 and do not give that for every pair.
    places.LDRIPARUPDRESTRICT = 1;
    places.LDRIPARUPDCASCADE = 255;
    places.LDRIPARUPDSETNULL = 2;
    places.LDRIPARUPDSETDEFAULT = 3;
    places.LDRIPARDELRESTRICT = 4;
    places.LDRIPARDELCASCADE = 5;
    places.LDRIPARDELSETNULL = 6;
    places.LDRIPARDELSETDEFAULT = 7;
    places.LDRICHILDINSRESTRICT = 8;
    places.LDRICHILDUPDRESTRICT = 9;
    places.DESCRIPTION = "places\r\norders";
    places.NOTES = kCzech;
    places.ReservedText = "reserved";
    // Refers to the alternate key ak_name, so that key has to exist by now.
    places.ATTRIBUTEKEYID = byName.ID;
    places.CORRECTION = {-1, -2};
    places.KEYTYPE = 2;
    places.GENERATE = false;
    places.COLOR = 0x0000FF;
    places.POINTS = {{10, 20}, {-30, 40}};
    Variables(places, "black");
    // A relationship of an entity with itself keeps no break points (loading drops them).
    TRelace& refers = b.Relation(customer, customer, TRelace::kInformative);

    TIndex& index = b.Index(customer, "ix_name", {&name, &customerId});
    index.UNIQUE = true;
    index.DESCENDING = true;
    index.FILTER = "Name IS NOT NULL";
    index.CASESENSITIVE = true;
    index.CLUSTERED = true;
    index.STORAGE = {"TABLESPACE ix"};
    index.DESCRIPTION = "by name";
    index.NOTES = "index notes";
    Variables(index, "white");
    // Positions 0 and 1 belong to ix_name, as it is the first index of the model and has two
    // columns. An index made earlier would shift them and these values would land on its items.
    m.IndexItems.GetItem(0)->ORDINAL = 255;
    m.IndexItems.GetItem(1)->DESCENDING = true;
    // An index without columns: the empty list goes with an expression that says what is indexed.
    TIndex& expression = b.Index(customer, "ix_upper", {});
    expression.STAND = false;
    expression.EXPRESSION = "UPPER(Name)";

    b.Key(order, "OrderNo", kIntegerType);
    TAtribut& buyer = b.ForeignKey(order, customerId, places);
    buyer.ROLENAME = "Buyer";

    TRelace& holds = b.Relation(order, line, TRelace::kIdentifying);
    // The key made above is looked up by name among the attributes of the whole model, not of
    // order alone. Its result is dereferenced at once, so the name must match the one given to
    // b.Key, and no earlier attribute may share it.
    TAtribut& lineOrder = b.ForeignKey(line, *m.Attributes.FindByName("OrderNo"), holds);
    // A column that two relationships reach: its further reference.
    lineOrder.AddExtraForeignKey(customerId.ID, refers.ID, customer.ID);
    b.Key(line, "LineNo", kIntegerType).DESCRIPTION = kLong;
    // Made after the attributes of the other two entities, so the customer's attributes are not
    // created in one unbroken run.
    b.Attribute(customer, "Email", kStringType).NOTNULL = true;

    // Code objects in a list order the XML tree does not follow: a procedure of an entity first.
    TTrigger& procedure = b.Trigger(order, "p_order", "BEGIN\r\n  NULL;\r\nEND;");
    procedure.TYPE = TTrigger::kProcedure;
    procedure.ENABLED = false;
    b.Trigger(order, "t_order", "-- trigger ]]> body");
    // Made straight in the model's list, without an entity, while v_customer_orders below is a
    // view made for customer; the two cases are stored from the same list.
    TTrigger& view = *m.Triggers.AddNew();
    view.NAME = "v_customers";
    view.TYPE = TTrigger::kView;
    view.SOURCE = {"SELECT *", "FROM Customer"};
    TTrigger& entityView = b.Trigger(customer, "v_customer_orders", "SELECT 1");
    entityView.TYPE = TTrigger::kView;

    TTextObject& text = *m.TextObjects.AddNew();
    text.NAME = "seq_orders";
    text.SOURCE = {"CREATE SEQUENCE", "seq_orders;"};
    text.ENABLED = false;
    text.TYPE = 256;

    // Submodels and their placements: the main model (ID 0) places the note, "Sales" two entities
    // with the relationships between them and the title block.
    TSubmodel& main = *m.CreateMainSubmodel();
    main.ALIGNGRIDSTEPX = 5;
    main.ALIGNGRIDSTEPY = 6;
    TSubmodel& sales = b.Submodel("Sales " + kCzech);
    sales.ZOOM = 255;
    sales.COLOR = 0x00ABCDEF;
    sales.FONT = Font{"Arial", 12, Font::kBold, 238};
    sales.SHADOW = true;
    sales.DISPLAYLEVEL = 2;
    sales.PHYSICALVIEW = true;
    sales.DISPLAYINDEXES = true;
    sales.DISPLAYRELNAMES = false;
    sales.FULLROLENAME = true;
    sales.ALIGNINCOLUMNS = true;
    sales.DISPLAYUSERTYPE = true;
    sales.STRAIGHTRELATIONSHIPS = false;
    sales.GRIDSIZEX = 256;
    sales.GRIDSIZEY = 255;
    sales.SNAPTOGRID = true;
    sales.DISPLAYGRID = true;
    sales.ALIGNGRIDSTEPX = 7;
    // The largest unsigned 16-bit number; read as a signed one it would turn into -1.
    sales.ALIGNGRIDSTEPY = 65535;
    sales.SYNTAXHIGHLIGHTING = false;

    // The literal is split because a hexadecimal escape takes in all hexadecimal digits that
    // follow. Unsplit, the "d" after \xE1 would become part of the escape, which would then no
    // longer fit a char.
    TFreetext& note = b.Note(
        "A note\r\n\xBE\xE1"
        "dn\xE9 ]]> end");
    note.POS = {300, -300};
    note.FrameOnMonitor = false;
    note.FrameOnPrinter = false;
    TRazitko_item& stamp = b.TitleBlockItem({640, 480});

    Tsubmod_item& notePlace = b.Place(main, note, {1, 2});
    notePlace.COLOR = 0x00FEDCBA;
    notePlace.CORRECTION = {100, 50};
    Tsubmod_item& customerPlace = b.Place(sales, customer, {10, 10});
    customerPlace.COLOR = 0x00112233;
    customerPlace.CORRECTION = {255, 256};
    // With customer placed above, both ends of the two relationships are on the submodel before
    // the relationships are placed.
    b.Place(sales, order, {200, 10});
    Tsubmod_item& placesPlace = b.Place(sales, places);
    placesPlace.COLOR = 0x00445566;
    placesPlace.LABELPOSITION = {-7, 8};
    placesPlace.CORRECTION = {3, 4};
    placesPlace.Visible = false;
    // The placement has its own colour, correction and break points beside those of the
    // relationship, and the values differ: (50, 60) and (70, 80) here, (10, 20) and (-30, 40)
    // there. Mixing up the two sets would show.
    placesPlace.POINTS = {{50, 60}, {70, 80}};
    b.Place(sales, refers);
    b.Place(sales, stamp, {5, 5});

    // Templates, user-defined fields, roles and users.
    TTemplate& modelTemplate = b.Template("Report", "line one\r\nline two");
    modelTemplate.CAPTION = "Report " + kCzech;
    modelTemplate.PACKAGEGUID = *GuidFromString("{99999999-8888-7777-6666-555555555555}");
    modelTemplate.ENABLED = false;
    modelTemplate.LANGUAGE = TTemplate::kJScript;
    modelTemplate.LANGUAGEWIN = "enu";
    modelTemplate.CATEGORY = 9;
    modelTemplate.MAINSCRIPT = true;
    modelTemplate.EVENTSCRIPTTYPE = 2;
    modelTemplate.DESCRIPTION = "A report";
    modelTemplate.AUTHOR = "Author";
    modelTemplate.COMPANY = "Company";
    modelTemplate.VERSION = "2";
    modelTemplate.CREATED = 43000.25;
    modelTemplate.MODIFIED = 43001.75;
    // Unlike the report above, this template is given the ID of an entity.
    b.Template("OnEntity", "%entname%", customer.ID);

    TUserEdit& field = b.UserEditor("Reviewed", UserEditLevel::Entity, TUserEdit::kLogical, "1");
    field.PACKAGEGUID = *GuidFromString("{12121212-3434-5656-7878-909090909090}");
    field.LENGTH = 256;
    field.Ordinal = 3;
    field.ENABLED = false;
    field.ITEMS = "a,b," + kCzech;
    b.UserEditor("Owner", UserEditLevel::ToDoItem, TUserEdit::kEnumeration, "me");

    TUserRole& role = *m.UserRoles.AddNew();
    role.NAME = "Clerks";
    role.USERROLENAME = "clerk_role";
    role.GENERATE = true;
    role.DESCRIPTION = "clerks\r\nall";
    role.NOTES = kCzech;
    TUser& user = *m.Users.AddNew();
    user.NAME = "Jana";
    user.USERNAME = "jana_" + kCzech;
    user.DESCRIPTION = "a user";
    user.NOTES = "user notes";
    user.GENERATE = true;
    // Joins user and role by their IDs alone, so both have to be made first.
    TUserRoleUser& membership = *m.UserRoleUsers.AddNew();
    membership.USERID = user.ID;
    membership.ROLEID = role.ID;
    // Object and owner are each named by a type and an ID, since an ID by itself does not tell
    // which list it belongs to. This permission goes from the entity to the role, the next one
    // from the procedure to the user, so both kinds of owner occur.
    TUserPermiss& onTable = *m.UserPermiss.AddNew();
    onTable.OBJECTTYPE = TUserPermiss::kObjectEntity;
    onTable.OBJECTID = customer.ID;
    onTable.OWNERTYPE = TUserPermiss::kOwnerRole;
    onTable.OWNERID = role.ID;
    onTable.SetSelect(true);
    onTable.SetInsert(true);
    onTable.SetUpdate(true);
    onTable.SetDelete(true);
    onTable.DRI = true;
    TUserPermiss& onProcedure = *m.UserPermiss.AddNew();
    onProcedure.OBJECTTYPE = TUserPermiss::kObjectProcedure;
    // The ID of a TTrigger, because a procedure is a trigger object whose TYPE is kProcedure.
    onProcedure.OBJECTID = procedure.ID;
    onProcedure.OWNERTYPE = TUserPermiss::kOwnerUser;
    onProcedure.OWNERID = user.ID;
    onProcedure.EXECUTE = true;

    TToDoItem& todo = b.ToDo("Check the\r\nkeys", TToDoItem::kEntity, customer.ID);
    todo.DATE = 44500.75;
    todo.PRIORITY = -1;
    todo.OWNER = "Jana";
    todo.CATEGORY = kCzech;
    todo.DONE = true;
    Variables(todo, "done");

    // DFD: three levels of processes, an image, terminators, a store and flows.
    TTerminator& customerEnd = b.Terminator("Customer", 0);
    TProces& top = b.Process("Sell", 0);
    top.POSITION = {100, 100};
    top.CORRECTION = {255, 256};
    top.LOWESTLEVEL = false;
    top.SPECIFICATION = {"task"};
    top.DESCRIPTION = {"sells", kCzech};
    top.NOTES = {"notes"};
    top.COLOR = 0x00ABCDEF;
    // The second argument names the process on whose level the object lies, with 0 for the top:
    // this one lies inside top, and the next inside middle.
    TProces& middle = b.Process("Take order", top.ID);
    TProces& bottom = b.Process("Check stock", middle.ID);
    bottom.LOWESTLEVEL = true;
    bottom.PROCESSNO = 256;
    TTerminator& clerk = b.Terminator("Clerk", middle.ID);
    clerk.POSITION = {-1, 255};
    clerk.DESCRIPTION = "desk";
    clerk.NOTES = "notes";
    clerk.CORRECTION = {1, 1};
    clerk.COLOR = 0x00010203;
    // The third argument ties the store to an entity; its image further down is made without one.
    TDataStore& store = b.DataStore("Orders", middle.ID, customer.ID);
    store.DESCRIPTION = "orders";
    store.NOTES = kCzech;
    store.SkipEntityCheck = true;
    store.CORRECTION = {2, 2};
    store.COLOR = 0x00040506;
    store.POSITION = {256, -256};
    // Both ends were made on the level of middle, the same level as the flow.
    TDataFlow& flow = b.Flow(clerk, bottom, middle.ID);
    flow.TYPE = TDataFlow::kControlFlow;
    flow.CORRECTION = {-9, 9};
    flow.DESCRIPTION = "flow";
    flow.NOTES = "flow notes";
    flow.COLOR = 0x00070809;
    flow.POINTS = {{1, 2}, {3, 4}, {5, 6}};
    // Has the name and the level of top but is an object of its own; PARENTID is what marks it as
    // the image of top.
    TProces& image = b.Process("Sell", 0);
    image.PARENTID = top.ID;
    // Built with a terminator at its start, which is then taken off again: the type kEndLoose and
    // the ID 0 replace the object, and FROMPOSITION says where the free end lies.
    TDataFlow& loose = b.Flow(customerEnd, top, 0);
    loose.FROMOBJTYPE = TDataFlow::kEndLoose;
    loose.FROMID = 0;
    loose.FROMPOSITION = {-100, 5};
    loose.TOPOSITION = {7, 7};
    // Images of the top level's objects on the middle level.
    TTerminator& clerkImage = b.Terminator("Clerk", top.ID);
    clerkImage.PARENTID = clerk.ID;
    TDataStore& storeImage = b.DataStore("Orders", top.ID);
    storeImage.PARENTID = store.ID;
    // Runs between the two images, so they have to be made before it.
    TDataFlow& flowImage = b.Flow(clerkImage, storeImage, top.ID);
    flowImage.PARENTID = flow.ID;
}

// The switch structs hold Booleans only, so they can be flipped byte by byte.
static_assert(sizeof(IntegrityGeneration) == 10 && sizeof(GenerationSwitches) == 27 && sizeof(CheckOptions) == 8);

// Inverts every switch of the three structs, so a second call restores the first state. With the
// Checks of BuildFullModel, where only the sixth is true, all but the sixth are true afterwards.
// The size check above stops the build when a struct grows; before its number is raised, make sure
// that the new field is a bool, as writing an inverted bool over part of another type would spoil
// its value.
void FlipModelSwitches(TProjekt& model) {
    auto flip = [](auto& flags) {
        bool* first = reinterpret_cast<bool*>(&flags);
        // The parameter is a reference to the struct itself, so sizeof gives the size of the whole
        // struct, which equals the number of its one-byte switches.
        for (size_t i = 0; i < sizeof flags; ++i) {
            first[i] = !first[i];
        }
    };
    flip(model.Integrity);
    flip(model.Generation);
    flip(model.Checks);
}

}  // namespace zentaro::testing
