#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace Engine {
namespace {

struct HandleTable {
    std::vector<uint32_t> generations{0}; // slot 0 stays unused so a zeroed Ref is never valid
    std::vector<uint32_t> freeSlots;
    uint32_t nextInstanceId = 1;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

} // namespace

Object::Object() {
    HandleTable& table = Table();
    if (!table.freeSlots.empty()) {
        _handleIndex = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        _handleIndex = static_cast<uint32_t>(table.generations.size());
        table.generations.push_back(0);
    }
    // Generations only grow, so a Ref to an earlier occupant of the slot never matches again.
    uint32_t& generation = table.generations[_handleIndex];
    generation = generation + 1 == 0 ? 1 : generation + 1;
    _handleGeneration = generation;
    _instanceId = table.nextInstanceId++;
}

Object::~Object() {
    ReleaseHandle();
}

void Object::ReleaseHandle() {
    if (!_alive) {
        return;
    }
    _alive = false;
    HandleTable& table = Table();
    assert(table.generations[_handleIndex] == _handleGeneration);
    table.generations[_handleIndex] += 1;
    if (table.generations[_handleIndex] == 0) {
        table.generations[_handleIndex] = 1;
    }
    table.freeSlots.push_back(_handleIndex);
}

bool Object::IsHandleAlive(uint32_t index, uint32_t generation) {
    const HandleTable& table = Table();
    return index < table.generations.size() && table.generations[index] == generation && generation != 0;
}

} // namespace Engine
