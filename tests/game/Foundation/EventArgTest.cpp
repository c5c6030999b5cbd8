/*
 * Checks an event argument that holds one kind of payload at a time. The first test passes one
 * argument per row through Read and compares which accessors answered; the others check that
 * values come back unchanged and that references to destroyed objects read as null. Components
 * live in a world, so each test creates one before its first object.
 */
#include "game/Foundation/EventArg.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Foundation/E.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavrel {
namespace {

// Two unrelated component types, so that asking for one can fail on an argument holding the other.
class FakeLevel final : public Engine::Component {};
class FakeCrowd final : public Engine::Component {};

// What every accessor reads for one argument; a listener sees exactly one of them set.
struct Reading {
    EventArg::Kind kind;
    bool hasInt;
    bool hasBool;
    bool hasVector;
    bool hasString;
    bool hasLevel;
    bool hasTransform;
};

Reading Read(const EventArg& arg) {
    // The order must follow the fields of Reading: the values are matched by position, and two
    // swapped bools would still compile. Presence is tested, not the value, so EventArg(false)
    // still counts as having a bool.
    return {arg.GetKind(),
            arg.AsInt().has_value(),
            arg.AsBool().has_value(),
            arg.AsVector3().has_value(),
            arg.AsString() != nullptr,
            arg.AsComponent<FakeLevel>() != nullptr,
            arg.AsTransform() != nullptr};
}

TEST(EventArgTest, EachKindAnswersOnlyItsOwnAccessor) {
    Engine::World world;
    FakeLevel& level = Engine::GameObject::Create("Level").AddComponent<FakeLevel>();
    FakeCrowd& crowd = Engine::GameObject::Create("Crowd").AddComponent<FakeCrowd>();
    Engine::Transform& target = Engine::GameObject::Create("Target").GetTransform();

    using Kind = EventArg::Kind;
    // The literal row matters because C++ prefers turning a char pointer into a bool over building
    // a std::string from it. The crowd row keeps the kind Component but yields no level, so the
    // component's type is checked on reading. A null component pointer is expected to become None,
    // the same as no argument.
    const struct {
        const char* label;
        EventArg arg;
        Reading expected;
    } cases[] = {
        {"nothing", E::NOTHING, {Kind::None, false, false, false, false, false, false}},
        {"int", EventArg(12), {Kind::Int, true, false, false, false, false, false}},
        {"bool", EventArg(false), {Kind::Bool, false, true, false, false, false, false}},
        {"vector",
         EventArg(Engine::Vector3{1, 2, 3}),
         {Kind::Vector3, false, false, true, false, false, false}},
        {"literal", EventArg("PreStair"), {Kind::String, false, false, false, true, false, false}},
        {"level", EventArg(&level), {Kind::Component, false, false, false, false, true, false}},
        {"crowd, not a level", EventArg(&crowd), {Kind::Component, false, false, false, false, false, false}},
        {"camera target", EventArg(&target), {Kind::Transform, false, false, false, false, false, true}},
        {"null component",
         EventArg(static_cast<Engine::Component*>(nullptr)),
         {Kind::None, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Reading got = Read(c.arg);
        EXPECT_EQ(c.expected.kind, got.kind);
        EXPECT_EQ(c.expected.hasInt, got.hasInt);
        EXPECT_EQ(c.expected.hasBool, got.hasBool);
        EXPECT_EQ(c.expected.hasVector, got.hasVector);
        EXPECT_EQ(c.expected.hasString, got.hasString);
        EXPECT_EQ(c.expected.hasLevel, got.hasLevel);
        EXPECT_EQ(c.expected.hasTransform, got.hasTransform);
    }
}

TEST(EventArgTest, ValuesComeBackAsGiven) {
    Engine::World world;
    FakeLevel& level = Engine::GameObject::Create("Level").AddComponent<FakeLevel>();
    // An optional equals a plain value only when it holds one, so an empty answer fails here too.
    EXPECT_EQ(-5, EventArg(-5).AsInt());
    EXPECT_EQ(true, EventArg(true).AsBool());
    EXPECT_EQ((Engine::Vector3{1, 2, 3}), EventArg(Engine::Vector3{1, 2, 3}).AsVector3());
    // The temporary argument lives until the end of the full expression, so the returned pointer
    // is read in time.
    EXPECT_EQ("PreStair", *EventArg(std::string("PreStair")).AsString());
    EXPECT_EQ(&level, EventArg(Engine::Ref<FakeLevel>(level)).AsComponent<FakeLevel>());
    // Asking for a base class works as well; the stored component need not be of exactly the
    // requested type.
    EXPECT_EQ(&level, EventArg(&level).AsComponent<Engine::Component>());
}

TEST(EventArgTest, AReferenceToADestroyedComponentReadsAsNone) {
    Engine::World world;
    FakeLevel& level = Engine::GameObject::Create("Level").AddComponent<FakeLevel>();
    Engine::Transform& target = Engine::GameObject::Create("Target").GetTransform();
    const EventArg levelArg(&level);
    const EventArg targetArg(&target);
    // DestroyImmediate, because no frame runs here to carry out a deferred Destroy. The arguments
    // outlive their objects and must notice the loss rather than return a dangling pointer.
    Engine::Object::DestroyImmediate(&level.GetGameObject());
    Engine::Object::DestroyImmediate(&target.GetGameObject());
    EXPECT_EQ(nullptr, levelArg.AsComponent<FakeLevel>());
    EXPECT_EQ(nullptr, targetArg.AsTransform());
}

} // namespace
} // namespace Tavrel
