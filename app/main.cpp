// vornly: the game's executable. Parses the command line, opens the save directory, builds the
// first scene and drives the frame loop until the frame budget is spent or a quit is asked for.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataValidator.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/AssetMeshAnimation.h"
#include "game/Flow/Bootstrap.h"
#include "game/GameTypes.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    bool headless = false;
    int64_t frames = -1;
    std::optional<uint32_t> seed;
    std::string saveDirectory;
    std::string dataDirectory;
    double fixedFrameTime = 1.0 / 60.0;
    bool development = false;
    bool validateData = false;
};

std::filesystem::path DataDirectoryOf(const Options& options) {
    return options.dataDirectory.empty() ? std::filesystem::path(VORNLY_DATA_DIR)
                                         : std::filesystem::path(options.dataDirectory);
}

// The asset roots in order: the designers' data first (so their files override), then the art
// the asset baker generated into the build tree.
std::vector<std::filesystem::path> AssetRootsOf(const Options& options) {
    return {DataDirectoryOf(options), std::filesystem::path(VORNLY_GENERATED_ART_DIR)};
}

// Every data type, the game's and the engine's art records.
void RegisterTypes(Engine::AssetDatabase& assets) {
    Tavrel::RegisterGameTypes(assets);
    Engine::AssetMeshAnimation::Register(assets);
}

// Checks every data file, prints each problem on standard output, and says how it went.
int ValidateData(const Options& options) {
    const std::filesystem::path data = DataDirectoryOf(options);
    if (!std::filesystem::is_directory(data)) {
        std::cout << data.string() << ": not a data directory\n";
        return 1;
    }
    Engine::World world;
    Engine::AssetDatabase assets(AssetRootsOf(options));
    RegisterTypes(assets);
    Engine::TemplateLibrary templates(assets);
    Engine::SceneManager scenes(assets, templates);
    int files = 0;
    const Engine::Diagnostics problems = Engine::DataValidator::Validate(assets, templates, scenes, files);
    for (const Engine::Diagnostic& problem : problems.Entries()) {
        std::cout << problem.ToString() << '\n';
    }
    std::cout << files << " data files checked, " << problems.Count() << " problems\n";
    return problems.Empty() ? 0 : 1;
}

extern "C" void OnQuitSignal(int) {
    Engine::Application::Quit();
}

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int Run(const Options& options) {
    Engine::Application::SetDevelopmentBuild(options.development);
    Engine::Log::SetMinimumLevel(options.development ? Engine::LogLevel::Debug : Engine::LogLevel::Info);
    Engine::Application::SetDataDirectory(options.dataDirectory);
    if (!options.headless) {
        Engine::Log::Info("This build has no window yet: running headless");
    }
    Engine::Application::SetHeadless(true);

    const std::filesystem::path saveDirectory = options.saveDirectory.empty()
                                                    ? Engine::Prefs::DefaultDirectory()
                                                    : std::filesystem::path(options.saveDirectory);
    Engine::Prefs::Open(saveDirectory);

    const uint32_t seed = options.seed.value_or(std::random_device{}());
    Engine::Random::InitState(seed);

    Engine::World world;
    Engine::Loop loop(world);
    Engine::AssetDatabase assets(AssetRootsOf(options));
    RegisterTypes(assets);
    Engine::TemplateLibrary templates(assets);
    Engine::SceneManager scenes(assets, templates);
    loop.SetFrameEndHook([&scenes] { scenes.Update(); });

    Engine::Diagnostics problems;
    if (scenes.LoadBuildList(problems) && scenes.SceneCountInBuildSettings() > 0) {
        scenes.LoadScene(0);
        // Until the loading scene has its own loader, the executable opens the main scene.
        if (scenes.SceneCountInBuildSettings() > 1) {
            scenes.LoadScene(1, Engine::LoadSceneMode::Additive);
        }
        scenes.Flush();
    } else {
        problems.LogAll();
        Engine::Log::Error("No usable scene list in {}: starting with the built-in first scene",
                           DataDirectoryOf(options).string());
        Tavrel::Bootstrap::BuildFirstScene(world);
    }

    // Headless time advances by the fixed frame time; only an open-ended run is paced to the
    // clock, so that it neither spins a core nor changes what a seeded run does.
    const bool paced = options.frames < 0;
    const auto frameDuration = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options.fixedFrameTime));
    auto nextFrame = std::chrono::steady_clock::now();
    for (int64_t frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (Engine::Application::IsQuitRequested()) {
            break;
        }
        loop.Tick(options.fixedFrameTime);
        if (paced) {
            nextFrame += frameDuration;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    Engine::Prefs::Save();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Engine::Application::SetVersion(VORNLY_VERSION);
    CLI::App app{"Vornly: steer a running crowd through gates, past hazards, to the stair or the boss."};
    Options options;
    app.add_flag("--headless", options.headless, "Run without a window or GL: the game logic only");
    app.add_option("--frames", options.frames, "Quit after this many frames (exit code 0)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "Seed of the game's random generator, for repeatable runs");
    app.add_option(
        "--save-dir", options.saveDirectory,
        "Directory of the saved progress (default $XDG_DATA_HOME/vornly, else ~/.local/share/vornly)");
    app.add_option("--data", options.dataDirectory, "Designer data directory (default: data/)");
    app.add_option("--fixed-dt", options.fixedFrameTime, "Seconds per frame when headless (default 1/60)")
        ->check(CLI::Range(1e-4, 1.0));
    app.add_flag("--dev", options.development, "Development build behaviour (developer tools, debug logs)");
    app.add_flag("--validate-data", options.validateData,
                 "Check every data file, print each problem, exit 1 if there is one");
    app.set_version_flag("--version", std::string("vornly ") + VORNLY_VERSION);
    CLI11_PARSE(app, argc, argv);

    if (options.validateData) {
        return ValidateData(options);
    }
    InstallQuitSignals();
    return Run(options);
}
