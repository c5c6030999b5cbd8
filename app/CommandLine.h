#pragma once
// CommandLine: the game's options and the parser that fills them from argv. Every value is
// checked here, before anything runs: numbers are whole or finite as the option needs, within
// their range and with no text after them; a screenshot size is WIDTHxHEIGHT and nothing more;
// a directory, file or name that is given must not be empty. A rejected command line prints one
// short line naming the option and exits non-zero; the game never runs on a value it would
// misread. `--start-level` needs a fresh save: main refuses it for a save directory that already
// holds one (the player's progress is never overwritten). `--help` shows the real default asset roots of this
// executable. Built once in main; also driven by the tests.
#include "InstallLayout.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class CommandLine {
public:
    struct Options {
        bool headless = false;
        int64_t frames = -1; ///< -1: no limit (a screenshot takes 30)
        std::optional<uint32_t> seed;
        std::string saveDirectory; ///< empty: the player's save directory
        std::string dataDirectory; ///< the layout's data directory unless --data
        std::string artDirectory;  ///< the layout's generated art unless --art
        bool dataGiven = false;    ///< --data was on the command line
        bool artGiven = false;     ///< --art was on the command line
        double fixedFrameTime = 1.0 / 60.0;
        bool development = false;
        bool validateData = false;
        std::string screenshot;
        int width = 540; ///< the screenshot's size (--size)
        int height = 960;
        std::string scene;
        int figures = 1000;
        bool perRendererDraws = false;
        int safeTop = 0;
        int safeBottom = 0;
        std::string tap;
        bool autoplay = false;
        int levels = 1;
        std::string policy = "best";
        bool avoidHazards = true;      ///< --hazards avoid (default) or ignore
        std::optional<int> startLevel; ///< --start-level: levels won in the fresh save
        std::optional<int> members;    ///< --members: the finale demos' crowd
        std::optional<int> bossHp;     ///< --boss-hp: the boss demo's health
        std::optional<int> bossEquip;  ///< --boss-equip: the boss demo's equipment set
        std::string panel;             ///< --panel: the hud demo's panel (empty: not given)
    };

    /// A parser whose asset roots default to `layout`'s.
    explicit CommandLine(InstallLayout layout);

    /// Parses `args` (args[0] is the program). Nullopt when the game is to run with Options();
    /// otherwise the process's exit code, after the help or version went to `out` (code 0) or
    /// the problem to `err` (non-zero).
    std::optional<int> Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    const Options& Get() const { return _options; }

private:
    InstallLayout _layout;
    Options _options;
};
