// vornly: the game's executable. Parses the command line, opens the save directory, builds the
// first scene and drives the frame loop until the frame budget is spent or a quit is asked for.
// Three ways to run: in a window (the default when a display and GL are there; otherwise one
// line says why and the run goes on headless), `--headless` (no window, no GL: the logic only)
// and `--screenshot` (a real GL context offscreen, e.g. under `xvfb-run -a`, writing a PNG).
#include "AutoplayBot.h"
#include "CommandLine.h"
#include "CrashNote.h"
#include "GameSession.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataValidator.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/PngWriter.h"
#include "engine/render/PreviewRenderer.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/text/TextCoverage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDemo.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiScreen.h"
#include "game/Crowd/MeshAnimationFrames.h"
#include "game/Flow/Bootstrap.h"
#include "game/Foundation/Saves.h"
#include "game/Foundation/SoundSwitch.h"
#include "game/Store/StoreItemSettingColor.h"
#include "game/Store/StoreItemSettingsExtended.h"
#include "game/Store/StorePageSettings.h"
#include "game/UI/HudDemo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace {

using Options = CommandLine::Options;

// The scene named by --scene for this run: the built-in render demo, else one from data.
constexpr const char* RENDER_DEMO_SCENE = "render-demo";
constexpr const char* UI_DEMO_SCENE = "ui-demo";
constexpr const char* HUD_DEMO_SCENE = "hud-demo";

// The designers' data first, then the art the build generated.
std::vector<std::filesystem::path> AssetRootsOf(const Options& options) {
    return {options.dataDirectory, options.artDirectory};
}

// Checks every data file, prints each problem on standard output, and says how it went.
int ValidateData(const Options& options) {
    const std::filesystem::path data = options.dataDirectory;
    if (!std::filesystem::is_directory(data)) {
        std::cout << data.string() << ": not a data directory\n";
        return 1;
    }
    GameSession session(AssetRootsOf(options));
    int files = 0;
    Engine::Diagnostics problems =
        Engine::DataValidator::Validate(session.assets, session.templates, session.scenes, files,
                                        {{"physics/layers", &GameSession::CheckPhysicsLayers}});
    files += session.animators.CheckAll(problems);
    Engine::TextCoverage::Check(session.assets, session.fonts, problems);
    for (const Engine::Diagnostic& problem : problems.Entries()) {
        std::cout << problem.ToString() << '\n';
    }
    std::cout << files << " data files checked, " << problems.Count() << " problems\n";
    return problems.Empty() ? 0 : 1;
}

// Only asks for a quit. The frame loops look for the request between frames, so the current frame
// is finished and the saves are still written after the loop.
extern "C" void OnQuitSignal(int) {
    Engine::Application::Quit();
}

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    // The empty mask blocks no further signals while the handler runs, and with the flags left at
    // zero an interrupted system call is not restarted.
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The ui-demo's skin cells and colour swatches from the store's catalogues: each body skin's first
// idle frame (worn in the default colour) and each colour item's colour.
Engine::UiDemoDef UiDemoDefFromStore() {
    Engine::UiDemoDef demo;
    // Takes the current database instead of a parameter, so this has to run after the session has
    // been made.
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Current();
    // Gives null when the id does not parse, the catalogue does not load or it has no pages; the
    // caller then leaves that part of the demo empty.
    const auto firstPage = [&](const char* id) -> const Modules::Store::StorePage* {
        const std::optional<Engine::AssetId> parsed = Engine::AssetId::Parse(id);
        const auto* catalogue =
            parsed ? assets.LoadData<Modules::Store::StorePageSettings>(*parsed) : nullptr;
        return catalogue != nullptr && !catalogue->StorePages().empty() ? &catalogue->StorePages().front()
                                                                        : nullptr;
    };
    if (const Modules::Store::StorePage* skins = firstPage("data:store/skins")) {
        for (const auto& item : skins->_items) {
            // An item of another type makes the cast null, and the null is carried through clips
            // and frames to the push below.
            const auto* body = dynamic_cast<const Modules::Store::StoreItemSettingsExtended*>(item.Get());
            const Engine::AssetMeshAnimation* clips = body != nullptr ? body->AssetMeshAnimation() : nullptr;
            const Tavrel::MeshAnimationFrames* frames =
                clips != nullptr ? &Tavrel::MeshAnimationFrames::Of(*clips) : nullptr;
            // A skin without an idle frame still adds a null entry, so the figures keep the
            // positions of the catalogue's items.
            demo.skinFigures.push_back(
                frames != nullptr && !frames->idle.empty() ? frames->idle.front().front() : nullptr);
        }
    }
    if (const Modules::Store::StorePage* colours = firstPage("data:store/colors")) {
        for (const auto& item : colours->_items) {
            const auto* colour = dynamic_cast<const Modules::Store::StoreItemSettingColor*>(item.Get());
            // Unlike the skins, a colour without a material is left out, so the swatches can be
            // fewer than the items.
            if (colour != nullptr && colour->Material() != nullptr) {
                demo.swatches.push_back(colour->Material()->GetColor());
                // The first colour with a material becomes the one the figures wear.
                if (demo.figureMaterial == nullptr) {
                    demo.figureMaterial = colour->Material();
                }
            }
        }
    }
    return demo;
}

// Opens the first scenes: --scene (the render demo or a scene from data), else the build list.
void StartScenes(const Options& options, Engine::World& world, Engine::SceneManager& scenes) {
    if (options.members) {
        Engine::Application::SetSceneArgument("members", std::to_string(*options.members));
    }
    if (options.bossHp) {
        Engine::Application::SetSceneArgument("boss-hp", std::to_string(*options.bossHp));
    }
    if (options.bossEquip) {
        Engine::Application::SetSceneArgument("boss-equip", std::to_string(*options.bossEquip));
    }
    if (options.scene == RENDER_DEMO_SCENE) {
        Engine::RenderDemoDef demo;
        demo.memberCount = options.figures;
        Engine::RenderDemo::Build(world, demo);
        return;
    }
    if (options.scene == HUD_DEMO_SCENE) {
        if (!options.panel.empty()) {
            Engine::Application::SetSceneArgument("panel", options.panel);
        }
        Tavrel::HudDemo::Build(world, scenes);
        return;
    }
    if (options.scene == UI_DEMO_SCENE) {
        Engine::UiDemoDef demo = UiDemoDefFromStore();
        demo.figures = std::min(options.figures, 300);
        Engine::UiDemo::Build(world, demo);
        return;
    }
    if (!options.scene.empty()) {
        scenes.LoadScene(options.scene);
        scenes.Flush();
        return;
    }
    Engine::Diagnostics problems;
    if (scenes.LoadBuildList(problems) && scenes.SceneCountInBuildSettings() > 0) {
        scenes.LoadScene(0); // the loading scene opens the main scene itself
        scenes.Flush();
    } else {
        problems.LogAll();
        Engine::Log::Error("No usable scene list in {}: starting with the built-in first scene",
                           options.dataDirectory);
        Tavrel::Bootstrap::BuildFirstScene(world);
    }
}

// A fresh directory under the system's temporary directory (the bot never touches the player's save).
std::filesystem::path MakeTemporarySaveDirectory() {
    // mkdtemp writes the generated letters over the six X characters, so the pattern has to be a
    // writable string, and afterwards it holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "vornly-autoplay-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        // An empty path means failure, which callers test with empty().
        return {};
    }
    return pattern;
}

// The bot and the scenes started by --scene (demos) never touch the player's save: without
// --save-dir they get a fresh temporary one, removed at the end.
bool WantsTemporarySave(const Options& options) {
    return options.saveDirectory.empty() && (options.autoplay || !options.scene.empty());
}

// The command line that plays this autoplay run again, without its --levels: the same seed,
// policy and data, headless (a windowed run follows the wall clock and does not repeat itself;
// the headless one does, from a fresh save).
std::string ReplayCommand(const std::string& program, const Options& options, uint32_t seed) {
    std::string command =
        fmt::format("{} --autoplay --headless --seed {} --policy {}", program, seed, options.policy);
    if (options.dataGiven) {
        command += " --data " + options.dataDirectory;
    }
    if (options.artGiven) {
        command += " --art " + options.artDirectory;
    }
    if (options.fixedFrameTime != Options{}.fixedFrameTime) {
        command += fmt::format(" --fixed-dt {}", options.fixedFrameTime);
    }
    if (!options.avoidHazards) {
        command += " --hazards ignore";
    }
    if (options.startLevel) {
        command += fmt::format(" --start-level {}", *options.startLevel);
    }
    if (!options.saveDirectory.empty()) {
        command += " --save-dir " + options.saveDirectory; // the same only from the save the run began with
    }
    return command;
}

// "rotor 12, floor 3" (the kinds in the order they first took a member), or "none".
std::string LossSummary(const std::vector<std::pair<std::string, int>>& totals) {
    std::string text;
    for (const auto& [kind, count] : totals) {
        text += fmt::format("{}{} {}", text.empty() ? "" : ", ", kind, count);
    }
    return text.empty() ? "none" : text;
}

// Opens the save directory and seeds the game's random generator; returns the seed, or nothing
// (after one line saying so) when another game holds the save directory or --start-level meets a
// save that already exists (its progress is never overwritten). --start-level sets the levels won
// before the game starts: the game manager derives the level to load and the gift progress from it.
std::optional<uint32_t> OpenSaves(const Options& options, const std::filesystem::path& temporary = {}) {
    const std::filesystem::path saveDirectory = !temporary.empty() ? temporary
                                                : options.saveDirectory.empty()
                                                    ? Engine::Prefs::DefaultDirectory()
                                                    : std::filesystem::path(options.saveDirectory);
    std::error_code ignored;
    if (options.startLevel && (std::filesystem::exists(saveDirectory / "prefs.json", ignored) ||
                               std::filesystem::exists(saveDirectory / "prefs.json.bak", ignored))) {
        std::cerr
            << "vornly: --start-level wants a fresh save, and " << saveDirectory.string()
            << " already holds one; give --save-dir an empty directory (or leave it out with --autoplay)\n";
        return std::nullopt;
    }
    if (!Engine::Prefs::Open(saveDirectory) && Engine::Prefs::IsLockedElsewhere()) {
        std::cerr << "vornly: another game is running on the save directory " << saveDirectory.string()
                  << "; close it first\n";
        return std::nullopt;
    }
    if (options.startLevel) {
        Modules::Saves::Saves::LevelCompleteSum().SetValue(*options.startLevel);
    }
    const uint32_t seed = options.seed.value_or(std::random_device{}());
    Engine::Random::InitState(seed);
    return seed;
}

// F12 in a window: the game's picture as it is about to be shown, into the save directory.
void SaveWindowScreenshot(const Engine::PixelRect& game) {
    const std::filesystem::path directory =
        Engine::Prefs::Directory().empty() ? std::filesystem::current_path() : Engine::Prefs::Directory();
    const std::time_t now = std::time(nullptr);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path file = directory / fmt::format("screenshot-{}.png", stamp);
    // The stamp is exact to the second, so a second picture within that second gets -2 before the
    // extension, the next one -3, and so on.
    for (int n = 2; std::filesystem::exists(file); ++n) {
        file = directory / fmt::format("screenshot-{}-{}.png", stamp, n);
    }
    // Reads the back buffer, whose content is not defined after a swap, so this must be called
    // after rendering and before Present.
    const Engine::Image picture =
        Engine::ScreenCapture::ReadBackBuffer(game.x, game.y, game.width, game.height);
    if (Engine::PngWriter::Write(file, picture)) {
        Engine::Log::Info("Screenshot saved to {}", file.string());
    } else {
        Engine::Log::Warning("Could not save the screenshot to {}", file.string());
    }
}

// --screenshot: N frames of fixed time drawn offscreen at the given size, the last one saved.
int RunScreenshot(const Options& options) {
    const int width = options.width;
    const int height = options.height;
    Engine::PlatformDef def;
    def.width = width;
    def.height = height;
    def.visible = false;
    def.resizable = false;
    def.vsync = false;
    std::string why;
    const std::unique_ptr<Engine::SdlPlatform> platform = Engine::SdlPlatform::Open(def, why);
    if (!platform) {
        std::cerr << "vornly: --screenshot needs a GL context (" << why << "); run it under xvfb-run -a\n";
        return 1;
    }
    Engine::Application::SetHeadless(false);
    const std::filesystem::path temporarySaves =
        WantsTemporarySave(options) ? MakeTemporarySaveDirectory() : std::filesystem::path();
    if (!OpenSaves(options, temporarySaves)) {
        return 3;
    }
    const std::unique_ptr<Engine::AudioDevice> audio = Engine::AudioDevice::Open(false, "screenshot run");
    Tavrel::SoundSwitch::Bind();

    // The interface lays out for the picture, with the device insets asked for.
    const float safeHeight = static_cast<float>(height - options.safeTop - options.safeBottom);
    Engine::UiScreen::Set({width, height}, {0.0f, static_cast<float>(options.safeBottom),
                                            static_cast<float>(width), safeHeight});

    GameSession session(AssetRootsOf(options));
    Engine::World& world = session.world;
    Engine::Loop& loop = session.loop;
    StartScenes(options, world, session.scenes);

    Engine::Renderer renderer;
    renderer.SetPerRendererSubmission(options.perRendererDraws);
    Engine::UiRenderer interface;
    interface.Attach(renderer);
    Engine::PreviewRenderer previews(renderer); // current while the screenshot runs
    const Engine::RenderTarget target(width, height);
    if (!renderer.IsReady() || !interface.IsReady() || !target.IsValid()) {
        std::cerr << "vornly: the renderer could not start on " << platform->GlVersion() << '\n';
        return 1;
    }
    // --autoplay: the bot plays for the picture (the run, or a result panel at a later frame).
    AutoplayBot* bot = nullptr;
    if (options.autoplay) {
        Engine::GameObject& holder = Engine::GameObject::Create("AutoplayBot");
        Engine::Object::DontDestroyOnLoad(&holder);
        bot = &holder.AddComponent<AutoplayBot>();
        bot->SetAvoidHazards(options.avoidHazards);
        bot->Configure(options.policy == "worst" ? AutoplayBot::Policy::Worst : AutoplayBot::Policy::Best,
                       options.levels, [](const std::string& line) { std::cout << line << std::endl; });
    }
    // The bot asks to quit as soon as the result panel of its last level opens, before the panel's
    // presentation has shown anything: the run goes on for a moment with the bot idle, so that the
    // picture shows that panel. A stalled bot, or a quit signal, ends the run at once.
    constexpr double RESULT_PANEL_SECONDS = 2.0;
    const int64_t resultPanelFrames =
        static_cast<int64_t>(std::ceil(RESULT_PANEL_SECONDS / std::max(options.fixedFrameTime, 1e-3)));
    int64_t botDoneAt = -1;
    // --tap: the control is tapped through Input once the scene has laid out (frame 2) and its
    // panel takes presses (a panel ignores them for a moment after it opens).
    Engine::UiDriver driver;
    int64_t frame = 0;
    bool tapPending = !options.tap.empty();
    loop.SetInputHook([&] {
        platform->PumpEvents(world);
        if (bot != nullptr && botDoneAt < 0) {
            bot->Feed();
            if (bot->LevelsPlayed() >= options.levels && !bot->Stalled()) {
                botDoneAt = frame;
                Engine::Application::ClearQuitRequest();
            }
        }
        if (tapPending && frame >= 2) {
            const Engine::RectTransform* control = Engine::UiDriver::Find(options.tap);
            if (control == nullptr) {
                std::cerr << "vornly: --tap found no active control '" << options.tap << "'\n";
                tapPending = false;
            } else if (Engine::UiDriver::AcceptsPressNow(*control)) {
                tapPending = !driver.QueueTap(options.tap);
            }
        }
        driver.Feed();
    });
    loop.SetRenderHook([&] {
        target.Bind();
        renderer.Render({0, 0, width, height});
    });
    const int64_t frames = options.frames < 0 ? 30 : std::max<int64_t>(options.frames, 1);
    for (; frame < frames && !Engine::Application::IsQuitRequested(); ++frame) {
        if (botDoneAt >= 0 && frame > botDoneAt + resultPanelFrames) {
            break;
        }
        loop.Tick(options.fixedFrameTime);
    }
    const bool written = Engine::PngWriter::Write(options.screenshot, target.ReadPixels());
    if (!temporarySaves.empty()) {
        Engine::Prefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(temporarySaves, ignored);
    }
    const Engine::RenderStats& stats = renderer.LastStats();
    std::cout << options.screenshot << ": " << width << "x" << height << ", " << frame << " frames, "
              << stats.drawCalls << " draw calls (" << stats.shadowDrawCalls << " shadow, "
              << interface.LastDrawCalls() << " interface), " << stats.instances << " instances\n";
    return written && (bot == nullptr || !bot->Stalled()) ? 0 : 1;
}

int Run(const Options& options, const std::string& program) {
    Engine::Application::SetDevelopmentBuild(options.development);
    Engine::Log::SetMinimumLevel(options.development ? Engine::LogLevel::Debug : Engine::LogLevel::Info);
    Engine::Application::SetDataDirectory(options.dataDirectory);
    if (!options.screenshot.empty()) {
        return RunScreenshot(options);
    }

    // The window first: without one (no display, no GL) the run goes on headless.
    std::unique_ptr<Engine::Platform> platform;
    if (!options.headless) {
        platform = Engine::Platform::Create(Engine::PlatformDef{});
    }
    const bool windowed = platform && platform->HasGraphics();
    Engine::Application::SetHeadless(!windowed);
    const std::filesystem::path temporarySaves =
        WantsTemporarySave(options) ? MakeTemporarySaveDirectory() : std::filesystem::path();
    if (WantsTemporarySave(options) && temporarySaves.empty()) {
        std::cerr << "vornly: could not make a temporary save directory\n";
        return 1;
    }
    const std::optional<uint32_t> openedSeed = OpenSaves(options, temporarySaves);
    if (!openedSeed) {
        return 3;
    }
    const uint32_t seed = *openedSeed;
    const std::unique_ptr<Engine::AudioDevice> audio = Engine::AudioDevice::Open(windowed, "headless run");
    Tavrel::SoundSwitch::Bind();

    GameSession session(AssetRootsOf(options));
    Engine::World& world = session.world;
    Engine::Loop& loop = session.loop;
    StartScenes(options, world, session.scenes);

    // The bot lives across scene loads and plays through Input, from the loop's input hook.
    AutoplayBot* bot = nullptr;
    if (options.autoplay) {
        Engine::GameObject& holder = Engine::GameObject::Create("AutoplayBot");
        Engine::Object::DontDestroyOnLoad(&holder);
        bot = &holder.AddComponent<AutoplayBot>();
        bot->Configure(options.policy == "worst" ? AutoplayBot::Policy::Worst : AutoplayBot::Policy::Best,
                       options.levels, [](const std::string& line) { std::cout << line << std::endl; });
        bot->SetAvoidHazards(options.avoidHazards);
        bot->SetReplay(seed, ReplayCommand(program, options, seed),
                       [](const std::string& note) { CrashNote::Set(note); });
        loop.SetInputHook([bot] { bot->Feed(); });
    }

    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::UiRenderer> interface;
    std::unique_ptr<Engine::PreviewRenderer> previews;
    if (windowed) {
        renderer = std::make_unique<Engine::Renderer>();
        renderer->SetPerRendererSubmission(options.perRendererDraws);
        interface = std::make_unique<Engine::UiRenderer>();
        interface->Attach(*renderer);
        previews = std::make_unique<Engine::PreviewRenderer>(*renderer);
        loop.SetInputHook([&, bot] {
            platform->PumpEvents(world);
            if (bot != nullptr) {
                bot->Feed();
            }
            const Engine::PixelRect game = platform->GameViewport();
            const Engine::PixelRect safe = platform->SafeArea();
            Engine::UiScreen::Set({game.width, game.height},
                                  {static_cast<float>(safe.x), static_cast<float>(safe.y),
                                   static_cast<float>(safe.width), static_cast<float>(safe.height)});
        });
        loop.SetRenderHook([&] {
            const Engine::PixelRect game = platform->GameViewport();
            const Engine::Vector2Int drawable = platform->DrawableSize();
            renderer->ClearBars({0, 0, drawable.x, drawable.y});
            renderer->Render({game.x, game.y, game.width, game.height});
            if (Engine::Input::GetKeyDown(Engine::KeyCode::F12)) {
                SaveWindowScreenshot(game);
            }
            platform->Present();
        });
    }

    // Headless time advances by the fixed frame time; only an open-ended run is paced to the
    // clock, so that it neither spins a core nor changes what a seeded run does. A window runs on
    // the wall clock, paced by vsync and the target frame rate.
    const bool paced = windowed || (options.frames < 0 && !options.autoplay);
    auto nextFrame = std::chrono::steady_clock::now();
    auto lastFrame = nextFrame;
    for (int64_t frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (Engine::Application::IsQuitRequested()) {
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        const double wallDelta = std::chrono::duration<double>(now - lastFrame).count();
        lastFrame = now;
        loop.Tick(windowed && frame > 0 ? wallDelta : options.fixedFrameTime);
        if (paced) {
            // The game asks for its rate through Application (TargetFrameRate components).
            if (windowed) {
                platform->SetTargetFrameRate(Engine::Application::TargetFrameRate());
            }
            const int rate = windowed ? platform->TargetFrameRate() : 0;
            const double frameTime = rate > 0 ? 1.0 / rate : options.fixedFrameTime;
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(frameTime));
            const auto wake = std::chrono::steady_clock::now();
            if (nextFrame < wake - std::chrono::milliseconds(100)) {
                nextFrame = wake; // fell far behind (a stall): do not race to catch up
            }
            std::this_thread::sleep_until(nextFrame);
        }
    }
    interface.reset();
    renderer.reset();
    Engine::Prefs::Save();
    if (bot != nullptr) {
        std::cerr << "autoplay: " << bot->LevelsPlayed() << " levels, " << bot->Wins() << " won, "
                  << bot->PrizePanelsPassed() << " prize and " << bot->RatingPanelsPassed()
                  << " rating panels passed, largest player crowd " << bot->LargestCount()
                  << ", members lost to hazards " << LossSummary(bot->HazardLossTotals()) << "\n";
        const bool finished = bot->LevelsPlayed() >= options.levels && !bot->Stalled();
        if (!temporarySaves.empty()) {
            Engine::Prefs::Close();
            std::error_code ignored;
            std::filesystem::remove_all(temporarySaves, ignored);
        }
        return finished ? 0 : 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Engine::Application::SetVersion(VORNLY_VERSION);
    CommandLine commandLine(InstallLayout::OfRunningExecutable(argc > 0 ? argv[0] : nullptr));
    if (const std::optional<int> exitCode =
            commandLine.Parse(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr)) {
        return *exitCode;
    }
    const Options& options = commandLine.Get();
    if (options.validateData) {
        return ValidateData(options);
    }
    InstallQuitSignals();
    CrashNote::Install();
    return Run(options, argc > 0 ? argv[0] : "vornly");
}
