#pragma once
// AsyncOperation: the progress of a scene load or unload that completes over frames. Cheap to
// copy; every copy sees the same operation. A default one is done already (nothing to wait for).
#include <memory>

namespace Engine {

class AsyncOperation {
public:
    AsyncOperation() = default;

    bool IsDone() const { return !_state || _state->done; }
    /// 0 when queued, 1 when done.
    float Progress() const { return _state ? _state->progress : 1.0f; }
    /// True when the operation ended without doing its work (unknown scene, broken file).
    bool Failed() const { return _state && _state->failed; }

private:
    friend class SceneManager;
    struct State {
        bool done = false;
        bool failed = false;
        float progress = 0.0f;
    };
    static AsyncOperation Make() {
        AsyncOperation operation;
        operation._state = std::make_shared<State>();
        return operation;
    }
    std::shared_ptr<State> _state;
};

} // namespace Engine
