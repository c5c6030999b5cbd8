#pragma once
// AnimatorLibrary: the run's animator controllers by asset id (`anim:hammer` is
// anim/hammer.json in the first asset root that has it), each read once and shared by every
// Animator that names it.
//
// A file with problems is still loaded with its broken parts left out (see
// AnimatorControllerLoader); its problems are reported again on every request for the id (the
// forms without Diagnostics log them once). A file that cannot be read gives null. The first
// library made while none exists is the current one (an engine service: controller fields in
// templates load through it) until it goes. Main thread only.
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetId.h"
#include "engine/assets/Diagnostics.h"
#include "engine/core/FieldCodec.h"

#include <memory>
#include <unordered_map>

namespace Engine {

class AnimatorLibrary {
public:
    /// A library over `assets`, which must outlive it.
    explicit AnimatorLibrary(const AssetDatabase& assets);
    ~AnimatorLibrary();
    AnimatorLibrary(const AnimatorLibrary&) = delete;
    AnimatorLibrary& operator=(const AnimatorLibrary&) = delete;

    static AnimatorLibrary& Current();
    static bool HasCurrent();

    /// The controller of `id` (kind anim), or null when its file cannot be read; problems go to
    /// `diagnostics`.
    std::shared_ptr<const AnimatorController> GetController(const AssetId& id, Diagnostics& diagnostics);
    /// As above; problems are logged as errors, once per id.
    std::shared_ptr<const AnimatorController> GetController(const AssetId& id);

    /// Loads every anim file of the asset roots (for `--validate-data`); returns how many.
    int CheckAll(Diagnostics& diagnostics);

private:
    struct Entry {
        std::shared_ptr<const AnimatorController> controller;
        Diagnostics problems;
        bool logged = false;
    };

    const AssetDatabase& _assets;
    std::unordered_map<AssetId, Entry> _controllers;
};

/// A controller field read from data as an id ("anim:hammer"), loaded through the current
/// library when the file is read; a controller with problems reports them at the field.
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, std::shared_ptr<const AnimatorController>& out,
                     ReadContext& context);
};

} // namespace Engine
