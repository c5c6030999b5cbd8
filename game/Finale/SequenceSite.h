#pragma once
// SequenceSite: where a playing step sits, for its log lines: the component playing it, the list
// field and the index in it ("'Win' BaseWinSequence._sequences[2]"). Passed by value to
// ISequence::Do; `owner` outlives every routine it runs. Main thread only.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {
class Component;
}

namespace Tavrel {

struct SequenceSite {
    const Engine::Component* owner = nullptr;
    std::string_view component; ///< the playing component's data name (a literal)
    std::string_view list;      ///< the list field (a literal)
    size_t index = 0;

    /// "'<object>' <component>.<list>[<index>]".
    std::string Describe() const;
    /// Logs one warning: "<Describe()> <step>: <field> <problem>".
    void Warn(std::string_view step, std::string_view field, std::string_view problem) const;
};

} // namespace Tavrel
