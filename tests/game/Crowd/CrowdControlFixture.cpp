/*
 * Sets up the world the crowd control tests share and builds crowds and event recorders in it. The
 * constructor names the layers, hooks physics into the loop and clears static game state, so each
 * test starts alike. A recorder subscribes when enabled and stamps each event with the fixture's
 * step and frame counters, which is why tests advance time through Frame.
 */
#include "CrowdControlFixture.h"

#include "engine/core/Time.h"
#include "game/Crowd/BoundsControllerChecker.h"
#include "game/Crowd/Controller.h"
#include "game/Crowd/ControllerBounds.h"
#include "game/Crowd/Limiter.h"

#include <algorithm>

namespace Tavrel::Testing {

void EventRecorder::OnEnable() {
    for (const std::string& name : names) {
        Listen(name, true);
    }
}

void EventRecorder::OnDisable() {
    for (const std::string& name : names) {
        Listen(name, false);
    }
}

void EventRecorder::Listen(std::string_view name, bool start) {
    // One tagged listener per name, so each hears only its own event.
    const void* tag =
        &names[static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin())];
    const std::string copy(name);
    EventListener listener =
        EventListener::Tagged(Engine::Ref<Engine::Object>(this), tag, [this, copy](const EventArg&) {
            heard.push_back({copy, step != nullptr ? *step : 0, frame != nullptr ? *frame : 0,
                             Engine::Time::CurrentTimeAsDouble()});
        });
    if (start) {
        EventManager::StartListening(name, std::move(listener));
    } else {
        EventManager::StopListening(name, listener);
    }
}

int EventRecorder::Count(std::string_view name) const {
    return static_cast<int>(
        std::count_if(heard.begin(), heard.end(), [&](const HeardEvent& e) { return e.name == name; }));
}

CrowdControlFixture::CrowdControlFixture() {
    Engine::Layers::SetLayerName(8, "PLAYER");
    Engine::Layers::SetLayerName(9, "ENEMY");
    loop.SetPhysicsHook([this](float dt) {
        // Counting before the step gives events raised by its contacts the number of the step they
        // came in.
        ++steps;
        physics.Step(dt);
    });
    Engine::GameObject::Create("Events").AddComponent<EventManager>();
    Controller::SetBlockingMoveSite(false);
    Limiter::ResetTouches();
    ControllerBounds::ResetBlocks();
}

CrowdControlFixture::~CrowdControlFixture() {
    // Everything goes while the preference store is still open: components that unsubscribe
    // from persisted values in OnDisable must find them.
    while (world.GetObjectCount() > 0) {
        Engine::Object::DestroyImmediate(&world.GetObjectAt(0).GetTransform().GetRoot().GetGameObject());
    }
    Engine::Layers::Reset();
}

Crowd& CrowdControlFixture::MakeCrowd(const std::string& name, const Engine::Vector3& position,
                                      const std::vector<Engine::Vector3>& members, std::string_view layer) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.GetTransform().SetPosition(position);
    // An unknown layer name falls back to layer 0.
    const int layerIndex = Engine::Layers::NameToLayer(layer).value_or(0);
    for (size_t i = 0; i < members.size(); ++i) {
        Engine::GameObject& member = Engine::GameObject::Create(name + "." + std::to_string(i));
        member.SetLayer(layerIndex);
        member.GetTransform().SetParent(&object.GetTransform(), false);
        member.GetTransform().SetLocalPosition(members[i]);
        member.AddComponent<Human>();
    }
    return object.AddComponent<Crowd>();
}

EventRecorder& CrowdControlFixture::Record(std::vector<std::string> names) {
    Engine::GameObject& object = Engine::GameObject::Create("Recorder");
    // Kept inactive until the names and counters are set, because OnEnable subscribes to whatever
    // names holds at that moment.
    object.SetActive(false);
    EventRecorder& recorder = object.AddComponent<EventRecorder>();
    recorder.names = std::move(names);
    recorder.step = &steps;
    recorder.frame = &frames;
    object.SetActive(true);
    return recorder;
}

void CrowdControlFixture::Frame() {
    ++frames;
    RunFrames(1);
}

void CrowdControlFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Going through Frame keeps the frame counter right for events heard midway.
        Frame();
    }
}

} // namespace Tavrel::Testing
