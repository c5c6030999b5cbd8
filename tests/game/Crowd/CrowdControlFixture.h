#pragma once
// A World with physics (one 0.02 s step per frame), the event bus, the crowd layers and a
// preference store of its own; builders for crowds whose members are placed by hand, and a
// recorder of bus events with the physics step and frame they came in.
#include "../../engine/physics/PhysicsFixture.h"
#include "PrefsSandbox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Foundation/EventManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tavrel::Testing {

/// One bus event as it was heard.
struct HeardEvent {
    std::string name;
    int step = 0;    ///< physics steps taken when it came (the step it came in, from a contact)
    int frame = 0;   ///< frames started when it came
    double time = 0; ///< game time when it came
};

class EventRecorder final : public Engine::Component {
public:
    std::vector<std::string> names;
    const int* step = nullptr;
    const int* frame = nullptr;
    std::vector<HeardEvent> heard;

    void OnEnable() override;
    void OnDisable() override;
    int Count(std::string_view name) const;

private:
    void Listen(std::string_view name, bool start);
};

class CrowdControlFixture : public TestSupport::PhysicsFixture {
protected:
    CrowdControlFixture();
    ~CrowdControlFixture() override;

    /// A crowd object at `position` with members (plain Human components) at the local
    /// positions given, on layer `layer`. Its Crowd sets itself up on the next frame.
    Crowd& MakeCrowd(const std::string& name, const Engine::Vector3& position,
                     const std::vector<Engine::Vector3>& members, std::string_view layer = "PLAYER");
    /// Adds a recorder of the named events.
    EventRecorder& Record(std::vector<std::string> names);
    /// One frame; counts it and its physics step.
    void Frame();
    void Frames(int count);

    int steps = 0;
    int frames = 0;
    Modules::Saves::PrefsSandbox prefs;
};

} // namespace Tavrel::Testing
