/*
 * Checks that script values behave when the engine or the C++ object behind them goes away or is
 * let go. Program objects are given script names, a snippet runs against them, and both its result
 * and the state left in the objects are compared. The later tests move a script's own object or
 * function out as a Variant and name it in a second engine, so calls cross from one engine to the
 * other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "JsFixture.h"
#include "TestWriter.h"

namespace zentaro::testing {
namespace {

TEST(DeadObjects, ACallThroughAFreedObjectIsAScriptError) {
    JsFixture f;
    auto writer = std::make_unique<TTestWriter>();
    TTestWriter owner;
    // The object dies in the middle of a run, inside a member call of another object, when the
    // script already holds a reference to it.
    owner.hook = [&] { writer.reset(); };
    f.Name("o", *writer);
    f.Name("owner", owner);
    // Without var, kept becomes a global, so the two runs below still find the same dead object.
    EXPECT_EQ(f.Text("kept = o; owner.Hook();"
                     " try { kept.Clear(); } catch (e) { return e.message; }"),
              "Object no longer exists");
    EXPECT_EQ(f.Text("try { kept.Title = 'x'; } catch (e) { return e.message; }"), "Object no longer exists");
    // Turning a dead object into text does not throw; it gives the language's plain form without
    // an interface name.
    EXPECT_EQ(f.Text("return String(kept);"), "[object Object]");
}

TEST(DeadObjects, AFunctionBoundToAFreedObjectIsAScriptError) {
    JsFixture f;
    auto writer = std::make_unique<TTestWriter>();
    TTestWriter owner;
    owner.hook = [&] { writer.reset(); };
    f.Name("o", *writer);
    f.Name("owner", owner);
    // The function is called with no object before it, so the error must come from the object it
    // was taken from.
    EXPECT_EQ(f.Text("var clear = o.Clear; owner.Hook(); try { clear(); } catch (e) { return e.message; }"),
              "Object no longer exists");
}

// Walking more objects than the engine keeps lets go of those the script dropped; what the script
// still holds (an object, a function of one, the global members) stays the same object.
TEST(ManyObjects, WhatTheScriptHoldsStaysItself) {
    JsFixture f;
    TTestWriter root;
    f.Name("o", root);
    TTestWriter globals;
    f.Name("g", globals, true);
    // The loop starts at 10, so children 1, 2, 3 and 5 are touched only by the lines around it.
    // Three rounds of 19990 objects make 59970 calls of Obj. Child 2 is held only through its
    // Write function, and the global object only through its members once g is null.
    EXPECT_EQ(f.Text("var held = o.Obj(1); held.Title = 'one'; var write = o.Obj(2).Write;"
                     " var kept = { x: o.Obj(3) }; g = null;"
                     " for (var round = 0; round < 3; round++) {"
                     "   for (var i = 10; i < 20000; i++) { var c = o.Obj(i); c.Title = 'c' + i; c.Write(i); }"
                     " }"
                     " write(7); Write('global');"
                     " return [held === o.Obj(1), kept.x === o.Obj(3), o.Obj(1).Title, o.Obj(19999).Title,"
                     "         o.Obj(5) === o.Obj(5)].join();"),
              "true,true,one,c19999,true");
    EXPECT_EQ(root.children[2]->log, std::vector<std::string>{"int 7"});
    EXPECT_EQ(globals.log, std::vector<std::string>{"text global"});
    // One entry for each round: an object met again after being dropped still leads to the same
    // child.
    EXPECT_EQ(root.children[10]->log, (std::vector<std::string>{"int 10", "int 10", "int 10"}));
}

TEST(ForeignObjects, AScriptObjectIsUsableFromAnotherEngine) {
    JsFixture a;
    ASSERT_TRUE(
        a.engine->Load("var made = { x: 5, add: function (p, q) { return p + q + this.x; } };"
                       " function twice(n) { return 2 * n; }"
                       " function get() { return made; } function fn() { return twice; }",
                       "script"));
    Variant made;
    Variant twice;
    ASSERT_TRUE(a.engine->CallFunction("get", {}, &made));
    ASSERT_TRUE(a.engine->CallFunction("fn", {}, &twice));

    JsFixture b;
    b.engine->AddNamedObject("p", made.AsDispatch(), false);
    b.engine->AddNamedObject("twice", twice.AsDispatch(), false);
    // x goes from 5 to 7, and 1 + 2 + 7 gives 10 only if add runs with p as its this.
    EXPECT_EQ(b.Value("p.x = p.x + 2; return p.add(1, 2);"), Variant::FromI4(10));
    EXPECT_EQ(b.Value("return twice(21);"), Variant::FromI4(42));
    // A script object answers an unknown name with undefined, which arrives as an empty Variant,
    // not as an error.
    EXPECT_EQ(b.Value("return p.missing;"), Variant());
    Variant x;
    // A later Load in the same engine still sees the made of the first one.
    ASSERT_TRUE(a.engine->Load("function t() { return made.x; }", "script"));
    ASSERT_TRUE(a.engine->CallFunction("t", {}, &x));
    EXPECT_EQ(x, Variant::FromI4(7)) << "the write went to the object itself";
}

TEST(ForeignObjects, EndWithTheirEngine) {
    // Declared outside the block so that the reference outlives the engine that made the object.
    Variant made;
    JsFixture b;
    {
        JsFixture a;
        ASSERT_TRUE(a.engine->Load("function t() { return { f: function () { return 1; } }; }", "script"));
        ASSERT_TRUE(a.engine->CallFunction("t", {}, &made));
        b.engine->AddNamedObject("p", made.AsDispatch(), false);
    }
    EXPECT_FALSE(made.AsDispatch().IsAlive());
    // A direct call reports the dead object in excepInfo; the same call from the other engine's
    // script turns it into an exception.
    const DispResult direct = made.AsDispatch().Invoke(kDispIdDefault, kDispatchMethod, {}, true);
    EXPECT_EQ(direct.excepInfo.description, "Object no longer exists");
    EXPECT_EQ(b.Text("try { p.f(); } catch (e) { return e.message; }"), "Object no longer exists");
}

}  // namespace
}  // namespace zentaro::testing
