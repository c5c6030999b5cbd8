#pragma once
// Application: facts about this run of the game that any layer may ask.
// Set by the executable at start-up (and by tests); read on the main thread.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Application {
public:
    /// True with --dev: development-only behaviour (developer panels, extra logs) is on.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    /// True with --headless: no window and no GL; the logic only.
    static bool IsHeadless();
    static void SetHeadless(bool headless);

    /// The game's version string ("0.1.0").
    static const std::string& Version();
    static void SetVersion(std::string_view version);

    /// The designers' data root (--data); empty means the default `data/` beside the game.
    static const std::string& DataDirectory();
    static void SetDataDirectory(std::string_view directory);

    /// Frames per second the frame loop aims for (default 60); 0 or less: as fast as the display
    /// allows. The executable's loop reads it every frame.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    /// True when the screen must never dim or sleep while the game runs (default false). The
    /// desktop window keeps the screen awake in any case (SdlPlatform turns the screen saver off);
    /// a phone platform reads this flag.
    static bool ScreenNeverSleeps();
    static void SetScreenNeverSleeps(bool neverSleeps);

    /// Values the command line hands to the scene it starts (a demo's "members", "boss-hp"), by
    /// key; nullopt for a key not given. Setting an empty value removes the key.
    static std::optional<std::string> SceneArgument(std::string_view key);
    static void SetSceneArgument(std::string_view key, std::string_view value);
    /// Removes every scene argument (tests).
    static void ClearSceneArguments();

    /// Asks the loop to end after the current frame. Safe from a signal handler.
    static void Quit();
    static bool IsQuitRequested();
    /// Clears a quit request (tests, or a cancelled quit).
    static void ClearQuitRequest();
};

} // namespace Engine
