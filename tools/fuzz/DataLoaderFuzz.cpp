// Fuzzing the loaders of designer data: every input is parsed as JSON and handed to the template
// loader, the scene builder, the data-record loader and the animator controller loader, in that order.
// Nothing may crash, leak or hang, whatever the bytes; problems must come back as diagnostics.
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ParseJson.h"
#include "engine/assets/ReflectedData.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/PolyList.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace {

enum class Mode { ADD, MULTIPLY };

// Base for the polymorphic list in Probe. The virtual destructor lets a derived step be destroyed
// through a Step pointer.
struct Step {
    virtual ~Step() = default;
};
// The one concrete Step the harness registers, with a plain number and an object reference to
// read.
struct WaitStep : Step {
    float seconds = 0.0f;
    Engine::Ref<Engine::GameObject> target;
    static void Reflect(Engine::TypeBuilder<WaitStep>& type) {
        type.Field("seconds", &WaitStep::seconds).Field("target", &WaitStep::target);
    }
};

// Nests an enum, a number and a list of references in one value. It serves as a list element in
// Probe and as a map value in Record, so both container paths lead to it.
struct Entry {
    Mode mode = Mode::ADD;
    int32_t value = 0;
    std::vector<Engine::Ref<Engine::Transform>> nodes;
    static void Reflect(Engine::TypeBuilder<Entry>& type) {
        type.Field("mode", &Entry::mode).Field("value", &Entry::value).Field("nodes", &Entry::nodes);
    }
};

// Registered as reflected data under "Record", and also the target type of Probe's `record`
// reference.
struct Record : Engine::DataAsset {
    Engine::Curve curve;
    std::map<std::string, Entry> entries;
    static void Reflect(Engine::TypeBuilder<Record>& type) {
        type.Field("curve", &Record::curve).Field("entries", &Record::entries);
    }
};

// A component with a field of every kind, so the fuzzer reaches every reader.
class Probe : public Engine::Component {
public:
    bool flag = false;
    int32_t count = 0;
    float speed = 0.0f;
    std::string label;
    Mode mode = Mode::ADD;
    Engine::Vector2 size{0.0f};
    Engine::Vector3 offset{0.0f};
    Engine::Vector4 tint{1.0f};
    Engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Layer layer;
    Engine::LayerMask mask;
    Engine::Curve curve;
    Engine::Gradient gradient;
    std::vector<Entry> entries;
    std::map<std::string, float> weights;
    std::optional<int32_t> maybe;
    Engine::Ref<Engine::GameObject> object;
    // Refers to the component's own type, so inputs can describe probes that point at each other
    // or at themselves.
    Engine::Ref<Probe> other;
    Engine::MethodBinding binding;
    Engine::PolyList<Step> steps;
    Engine::TemplateRef<Probe> prefab;
    Engine::DataRef<Record> record;

    // Empty on purpose of binding alone: one method takes no argument and the other an int, giving
    // `binding` both signatures to name.
    void Ping() {}
    void PingWith(int) {}

    static void Reflect(Engine::TypeBuilder<Probe>& type) {
        // A member added above also needs an entry here, or the type description will not include
        // it.
        type.Field("flag", &Probe::flag)
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("mode", &Probe::mode)
            .Field("size", &Probe::size)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("turn", &Probe::turn)
            .Field("layer", &Probe::layer)
            .Field("mask", &Probe::mask)
            .Field("curve", &Probe::curve)
            .Field("gradient", &Probe::gradient)
            .Field("entries", &Probe::entries)
            .Field("weights", &Probe::weights)
            .Field("maybe", &Probe::maybe)
            .Field("object", &Probe::object)
            .Field("other", &Probe::other)
            .Field("binding", &Probe::binding)
            .Field("steps", &Probe::steps)
            .Field("prefab", &Probe::prefab)
            .Field("record", &Probe::record)
            .Method("Ping", &Probe::Ping)
            .Method("PingWith", &Probe::PingWith);
    }
};

// State kept for the whole process. Registration has to be complete before the first document is
// loaded, so it all happens in the constructor.
struct Harness {
    Engine::World world;
    std::unique_ptr<Engine::AssetDatabase> assets;

    Harness() {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
        // Gives layer 8 a name, so that inputs can use a named layer as well as unknown ones.
        Engine::Layers::SetLayerName(8, "PLAYER");
        // No roots: nested ids and data ids fail cleanly, which is what the fuzzer explores.
        assets = std::make_unique<Engine::AssetDatabase>();
        Tavrel::RegisterGameTypes(*assets);
        Engine::TypeRegistry::RegisterComponent<Probe>("Probe");
        Engine::TypeRegistry::Register<WaitStep, Step>("WaitStep");
        Engine::RegisterReflectedData<Record>(*assets, "Record");
    }
};

Harness& TheHarness() {
    // Built on the first input and reused afterwards, so types are registered once however many
    // inputs run.
    static Harness harness;
    return harness;
}

} // namespace

// The spellings that stand for each Mode value as text.
VORNLY_ENUM_NAMES(Mode, {"ADD", Mode::ADD}, {"MULTIPLY", Mode::MULTIPLY});

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Harness& harness = TheHarness();
    // A view of the fuzzer's own buffer, without a copy. It has no terminating zero and is valid
    // only during this call.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Diagnostics problems;
    std::optional<nlohmann::json> document = Engine::ParseJson(text, "fuzz.json", problems);
    // Input that is not JSON ends here; 0 is the normal return value for libFuzzer.
    if (!document) {
        return 0;
    }
    {
        // These are built afresh for each input, so no template or scene manager carries over to
        // the next. `scenes` is declared after `templates`, which it is given, and is therefore
        // destroyed first.
        Engine::TemplateLibrary templates(*harness.assets);
        // The id is a fixed literal, so its parse result is dereferenced without a check and does
        // not depend on the input.
        templates.LoadDocument(*Engine::AssetId::Parse("template:fuzz"), *document, "fuzz.json", problems);
        Engine::SceneManager scenes(*harness.assets, templates);
        scenes.ValidateDocument(*document, "fuzz.json", problems);
        // Only an object with a "type" key goes to the record loader: {"type": "Record"} does,
        // while [1] skips it. The other loaders get the document whatever its shape.
        if (document->is_object() && document->contains("type")) {
            harness.assets->BuildData(*document, "fuzz.json", problems);
        }
        Engine::AnimatorControllerLoader::Read(*document, "fuzz.json", problems);
    }
    // Runs after the block above has closed, so the template library and scene manager are already
    // gone when garbage is collected.
    harness.world.CollectGarbage();
    return 0;
}
