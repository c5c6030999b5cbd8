/*
 * Keeps a name and a 32-bit collision row for each layer, and fills both from JSON. Name lookups
 * are linear scans that treat an empty name as no layer, and each change to a pair writes both of
 * its rows, so the matrix stays symmetric. Loading works on a fresh table in three passes, names
 * first, because the collision lists refer to layers by name; the result replaces this table only
 * at the end.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Engine {
namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsLayers::LAYER_COUNT;
}

// LayerToName returns a reference, so the empty answer needs a string that outlives the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

} // namespace

PhysicsLayers::PhysicsLayers() {
    _names[0] = "Default";
    _collides.fill(ALL_LAYERS);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        if (_names[size_t(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    return ValidLayer(layer) ? _names[size_t(layer)] : EmptyName();
}

void PhysicsLayers::SetLayerName(int layer, std::string_view name) {
    if (!ValidLayer(layer)) {
        Log::Error("Physics layers: layer {} is outside 0..31", layer);
        return;
    }
    _names[size_t(layer)] = std::string(name);
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (const std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Physics layers: no layer named '{}'", name);
            continue;
        }
        // Layers 0 and 8 together give 1 + 256 = 257.
        mask |= 1u << layer;
    }
    return mask;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // An index outside the table counts as ignored. The test has to come before Collide, which
    // wraps layerB into 0..31 and would read 32 as layer 0.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        return true;
    }
    return !Collide(layerA, layerB);
}

void PhysicsLayers::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("Physics layers: IgnoreLayerCollision({}, {}) is outside 0..31", layerA, layerB);
        return;
    }
    // Both rows change together, so Collide gives the same answer whichever layer comes first.
    // With layerA equal to layerB the two lines clear or set the same bit.
    if (ignore) {
        _collides[size_t(layerA)] &= ~(1u << layerB);
        _collides[size_t(layerB)] &= ~(1u << layerA);
    } else {
        _collides[size_t(layerA)] |= 1u << layerB;
        _collides[size_t(layerB)] |= 1u << layerA;
    }
}

bool PhysicsLayers::LoadFromFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        Log::Error("Physics layers: cannot read '{}'; keeping the current layers", path);
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return LoadFromJson(text.str(), path);
}

bool PhysicsLayers::LoadFromJson(std::string_view text, std::string_view source) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Physics layers: '{}' is not a JSON object; keeping the current layers", source);
        return false;
    }

    // Starts with every pair colliding, so exceptions from an earlier file do not carry over.
    PhysicsLayers loaded;
    // The constructor's "Default" would block a file that gives index 0 another name or puts
    // "Default" at another index.
    loaded._names[0].clear();
    if (const auto layers = root.find("layers"); layers != root.end()) {
        if (!layers->is_object()) {
            Log::Error("Physics layers: '{}': field 'layers' is not an object; no names loaded", source);
        } else {
            for (const auto& [name, index] : layers->items()) {
                if (name.empty() || !index.is_number_integer() || !ValidLayer(index.get<int>())) {
                    Log::Error("Physics layers: '{}': field 'layers.{}' must be an index 0..31; skipped",
                               source, name);
                    continue;
                }
                const int layer = index.get<int>();
                // The first entry keeps a contested index. Entries come in key order, not file
                // order, so "A": 3 and "B": 3 leave layer 3 named "A".
                if (!loaded._names[size_t(layer)].empty() || loaded.NameToLayer(name) >= 0) {
                    Log::Error("Physics layers: '{}': field 'layers.{}' reuses index {} or a name; skipped",
                               source, name, layer);
                    continue;
                }
                loaded._names[size_t(layer)] = name;
            }
        }
    }
    // Restored only when the file used neither index 0 nor the name, so the name stays unique.
    if (loaded._names[0].empty() && loaded.NameToLayer("Default") < 0) {
        loaded._names[0] = "Default";
    }

    auto layerNamed = [&](const nlohmann::json& value, const std::string& field) {
        const int layer = value.is_string() ? loaded.NameToLayer(value.get<std::string>()) : -1;
        if (layer < 0) {
            Log::Error("Physics layers: '{}': field '{}' names no layer ({}); skipped", source, field,
                       value.dump());
        }
        return layer;
    };

    if (const auto lists = root.find("collidesWith"); lists != root.end()) {
        if (!lists->is_object()) {
            Log::Error("Physics layers: '{}': field 'collidesWith' is not an object; skipped", source);
        } else {
            for (const auto& [name, others] : lists->items()) {
                const std::string field = "collidesWith." + name;
                // The key is wrapped as a JSON value so that keys and list entries share one
                // lookup and one error message.
                const int layer = layerNamed(nlohmann::json(name), field);
                if (layer < 0) {
                    continue;
                }
                if (!others.is_array()) {
                    Log::Error("Physics layers: '{}': field '{}' is not a list of layer names; skipped",
                               source, field);
                    continue;
                }
                uint32_t keep = 0;
                for (size_t i = 0; i < others.size(); ++i) {
                    const int other = layerNamed(others[i], field + "[" + std::to_string(i) + "]");
                    if (other >= 0) {
                        keep |= 1u << other;
                    }
                }
                // Pairs are only ever switched off here, so the order of the lists does not
                // matter. A list for layer 9 that names only layer 8 leaves keep = 256 and turns
                // off the other 31 layers, layer 9 with itself included. An empty list turns off
                // all 32.
                for (int other = 0; other < LAYER_COUNT; ++other) {
                    if ((keep >> other & 1u) == 0) {
                        loaded.IgnoreLayerCollision(layer, other, true);
                    }
                }
            }
        }
    }

    if (const auto ignore = root.find("ignore"); ignore != root.end()) {
        if (!ignore->is_array()) {
            Log::Error("Physics layers: '{}': field 'ignore' is not a list of pairs; skipped", source);
        } else {
            for (size_t i = 0; i < ignore->size(); ++i) {
                const nlohmann::json& pair = (*ignore)[i];
                const std::string field = "ignore[" + std::to_string(i) + "]";
                if (!pair.is_array() || pair.size() != 2) {
                    Log::Error("Physics layers: '{}': field '{}' is not a pair of layer names; skipped",
                               source, field);
                    continue;
                }
                // Both names are looked up before either is tested, so two bad names give two
                // messages.
                const int a = layerNamed(pair[0], field + "[0]");
                const int b = layerNamed(pair[1], field + "[1]");
                if (a >= 0 && b >= 0) {
                    loaded.IgnoreLayerCollision(a, b, true);
                }
            }
        }
    }

    *this = loaded;
    return true;
}

} // namespace Engine
