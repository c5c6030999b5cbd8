/*
 * Holds the run's settings in one shared struct that the static getters and setters reach through
 * State(), with no lock, so those calls belong on one thread. The quit request stays outside it as
 * an atomic flag: Quit raises it, and it stays raised until ClearQuitRequest. Setters store what
 * they are given unchecked; only scene arguments treat an empty value specially.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <map>

namespace Engine {
namespace {

struct ApplicationState {
    bool development = false;
    bool headless = false;
    std::string version = "0.0.0";
    std::string dataDirectory;
    int targetFrameRate = 60;
    bool screenNeverSleeps = false;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> sceneArguments;
};

// Built on the first call, so static initialisers in other files may use it whatever order they
// run in.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// A plain atomic flag so that a signal handler may set it.
std::atomic<bool> quitRequested{false};

} // namespace

bool Application::IsDevelopmentBuild() {
    return State().development;
}
void Application::SetDevelopmentBuild(bool development) {
    State().development = development;
}
bool Application::IsHeadless() {
    return State().headless;
}
void Application::SetHeadless(bool headless) {
    State().headless = headless;
}
// The reference points into the shared state, so a later SetVersion changes what its holder sees.
const std::string& Application::Version() {
    return State().version;
}
void Application::SetVersion(std::string_view version) {
    State().version = std::string(version);
}
const std::string& Application::DataDirectory() {
    return State().dataDirectory;
}
void Application::SetDataDirectory(std::string_view directory) {
    State().dataDirectory = std::string(directory);
}
int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
bool Application::ScreenNeverSleeps() {
    return State().screenNeverSleeps;
}
void Application::SetScreenNeverSleeps(bool neverSleeps) {
    State().screenNeverSleeps = neverSleeps;
}
// Relaxed order is enough because the flag publishes no other data.
void Application::Quit() {
    quitRequested.store(true, std::memory_order_relaxed);
}
bool Application::IsQuitRequested() {
    return quitRequested.load(std::memory_order_relaxed);
}
void Application::ClearQuitRequest() {
    quitRequested.store(false, std::memory_order_relaxed);
}

// Returns a copy, which outlives a later change or ClearSceneArguments.
std::optional<std::string> Application::SceneArgument(std::string_view key) {
    const auto found = State().sceneArguments.find(key);
    if (found == State().sceneArguments.end()) {
        return std::nullopt;
    }
    return found->second;
}
void Application::SetSceneArgument(std::string_view key, std::string_view value) {
    if (value.empty()) {
        // Erases through the iterator, since std::map::erase accepts a string_view key only from
        // C++23.
        if (const auto found = State().sceneArguments.find(key); found != State().sceneArguments.end()) {
            State().sceneArguments.erase(found);
        }
        return;
    }
    State().sceneArguments.insert_or_assign(std::string(key), std::string(value));
}
void Application::ClearSceneArguments() {
    State().sceneArguments.clear();
}

} // namespace Engine
