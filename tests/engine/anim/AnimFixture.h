#pragma once
// A World with the Animator registered, a probe component that clip tracks and events can reach,
// and controllers made from inline JSON.
#include "WorldFixture.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace TestSupport {

/// Animated float and colour fields, and methods for clip events that log into a trace.
class AnimProbe : public Engine::Component {
public:
    float level = 0.0f;
    Engine::Color tint{1.0f};
    int hits = 0;
    bool destroyOnHit = false;
    Trace* trace = nullptr;

    void HitEvent() {
        ++hits;
        if (trace != nullptr) {
            trace->Add("hit@" + std::to_string(Engine::Time::FrameCount()));
        }
        if (destroyOnHit) {
            Engine::Object::Destroy(&GetGameObject());
        }
    }
    void Note(std::string text) {
        if (trace != nullptr) {
            trace->Add(text);
        }
    }

    static void Reflect(Engine::TypeBuilder<AnimProbe>& type) {
        type.Field("level", &AnimProbe::level)
            .Field("tint", &AnimProbe::tint)
            .Field("hits", &AnimProbe::hits);
        type.Method("HitEvent", &AnimProbe::HitEvent).Method("Note", &AnimProbe::Note);
    }
};

inline void RegisterAnimTestTypes() {
    Engine::RegisterAnimTypes();
    Engine::TypeRegistry::RegisterComponent<AnimProbe>("AnimProbe");
}

class AnimFixture : public WorldFixture {
protected:
    AnimFixture() {
        RegisterAnimTestTypes();
        frameTime = STEP;
    }

    /// Frames of 1/8 s: clip times add up exactly.
    static constexpr double STEP = 0.125;

    /// A controller from JSON that must load without a problem.
    static std::shared_ptr<const Engine::AnimatorController> Controller(const std::string& json) {
        Engine::Diagnostics problems;
        auto controller =
            Engine::AnimatorControllerLoader::Read(nlohmann::json::parse(json), "test.json", problems);
        EXPECT_TRUE(problems.Empty()) << (problems.Empty() ? "" : problems.Entries().front().ToString());
        return controller;
    }

    /// An object with a probe and an animator playing `controller`.
    Engine::Animator& Animated(const std::shared_ptr<const Engine::AnimatorController>& controller,
                               const char* name = "Animated") {
        Engine::GameObject& object = world.CreateGameObject(name);
        object.AddComponent<AnimProbe>().trace = &trace;
        Engine::Animator& animator = object.AddComponent<Engine::Animator>();
        animator.SetController(controller);
        return animator;
    }

    static float X(const Engine::Animator& animator) { return animator.GetTransform().GetLocalPosition().x; }
    static AnimProbe& Probe(const Engine::Animator& animator) { return *animator.GetComponent<AnimProbe>(); }
};

/// A one-key clip holding localPosition x at `x`: {"name": {...}}.
inline std::string PoseClip(const std::string& name, float x, bool loop = true, float length = 1.0f) {
    return "\"" + name + "\": {\"loop\": " + (loop ? "true" : "false") +
           ", \"length\": " + std::to_string(length) +
           ", \"tracks\": [{\"property\": \"localPosition\", \"keys\": [[0, [" + std::to_string(x) +
           ", 0, 0]]]}]}";
}

} // namespace TestSupport
