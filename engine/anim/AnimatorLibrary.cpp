/*
 * Loads animator controllers on first request and keeps them in a map by asset id together with
 * the problems found, so later requests answer from memory. The GetController form that takes
 * Diagnostics does the work; the logging form, CheckAll and the field codec go through it. A
 * file-level pointer names the current library, which the codec needs because it is handed none.
 */
#include "engine/anim/AnimatorLibrary.h"

#include "engine/anim/AnimatorControllerLoader.h"

#include <cassert>

#include <fmt/format.h>

namespace Engine {
namespace {

AnimatorLibrary* currentLibrary = nullptr;

} // namespace

AnimatorLibrary::AnimatorLibrary(const AssetDatabase& assets) : _assets(assets) {
    if (currentLibrary == nullptr) {
        currentLibrary = this;
    }
}

// Only the current library clears the pointer. Another one still alive is not moved up, so
// HasCurrent stays false until a new library is made.
AnimatorLibrary::~AnimatorLibrary() {
    if (currentLibrary == this) {
        currentLibrary = nullptr;
    }
}

AnimatorLibrary& AnimatorLibrary::Current() {
    assert(currentLibrary != nullptr && "no AnimatorLibrary exists");
    return *currentLibrary;
}

bool AnimatorLibrary::HasCurrent() {
    return currentLibrary != nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorLibrary::GetController(const AssetId& id,
                                                                         Diagnostics& diagnostics) {
    // The entry is made before anything is loaded, so a failed load is remembered too and the file
    // isn't read again.
    auto [found, inserted] = _controllers.try_emplace(id);
    Entry& entry = found->second;
    if (inserted) {
        if (id.Kind() != AssetKind::Anim || id.Empty()) {
            entry.problems.Error(id.ToString(), "", "an animator controller id \"anim:...\"",
                                 fmt::format("\"{}\"", id.ToString()));
        } else if (std::optional<LoadedJson> loaded = _assets.ReadJson(id, entry.problems)) {
            entry.controller = AnimatorControllerLoader::Read(loaded->document, loaded->file, entry.problems);
        }
    }
    diagnostics.Append(entry.problems);
    return entry.controller;
}

std::shared_ptr<const AnimatorController> AnimatorLibrary::GetController(const AssetId& id) {
    Diagnostics problems;
    std::shared_ptr<const AnimatorController> controller = GetController(id, problems);
    // Finds the entry the call above made or reused. Its flag outlives this call, which keeps
    // repeated requests from logging again.
    Entry& entry = _controllers[id];
    if (!entry.logged) {
        entry.logged = true;
        problems.LogAll();
    }
    return controller;
}

int AnimatorLibrary::CheckAll(Diagnostics& diagnostics) {
    int checked = 0;
    for (const AssetId& id : _assets.ListIds(AssetKind::Anim, diagnostics)) {
        ++checked;
        GetController(id, diagnostics);
    }
    return checked;
}

void FieldCodec<std::shared_ptr<const AnimatorController>>::Read(
    const nlohmann::json& value, std::shared_ptr<const AnimatorController>& out, ReadContext& context) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    std::optional<AssetId> id = value.is_string() ? AssetId::Parse(value.get<std::string>()) : std::nullopt;
    if (!id || id->Kind() != AssetKind::Anim) {
        context.Expected("an animator controller id \"anim:...\"", value);
        return;
    }
    if (!AnimatorLibrary::HasCurrent()) {
        context.Error("expected an animator library to load " + id->ToString() + ", found none");
        return;
    }
    // A partly broken controller still ends up in `out`; the field's error quotes just the first
    // problem.
    Diagnostics problems;
    out = AnimatorLibrary::Current().GetController(*id, problems);
    if (!problems.Empty()) {
        context.Error("expected a controller that loads, found " + id->ToString() +
                      " failing: " + problems.Entries().front().ToString());
    }
}

} // namespace Engine
