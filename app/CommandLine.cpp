/*
 * Turns an argument list into the Options the game runs with. Parse resets the options and fills
 * in the layout's asset roots, binds each command-line option to a field or a local string, and
 * lets CLI11 convert the text. The validators above it run during that parse, and the numeric ones
 * also rewrite the text into a plain form. Rules that span several options are tested only
 * afterwards, when all values are known. A bad value, a broken rule, a help request and a version
 * request all leave through one catch, which yields the exit code.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <string_view>

namespace {

// The screenshot's size limits, per side.
constexpr int SIDE_MIN = 16;
constexpr int SIDE_MAX = 8192;

// The largest --start-level: as many levels as the longest bot run plays.
constexpr int START_LEVEL_MAX = 100000;
// The finale demos' crowd: the largest crowd the physics is measured with.
constexpr int MEMBERS_MAX = 5000;
constexpr int BOSS_HP_MAX = 100000;
constexpr int BOSS_EQUIP_MAX = 99;

// Doubles as "no upper limit" in WholeNumber, where it is the default maximum and changes the
// wording of the message.
constexpr int64_t INT64_LIMIT = std::numeric_limits<int64_t>::max();

/// The whole of `text` as a base-10 whole number; nullopt when anything else is there (a sign
/// other than a leading minus, spaces, a fraction, trailing text, a value beyond 64 bits).
std::optional<int64_t> WholeNumberOf(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces, takes no leading plus and ignores the locale. It stops at the
    // first character it can't use, so "12x" gives 12 with `stop` on the x, and comparing `stop`
    // with `end` is what rejects it.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

/// A whole number in [min, max], rewritten in plain decimal before the parser converts it (so
/// that a leading zero is never read as octal). The message stays short: a limit at the type's
/// end is left out rather than printed in full.
CLI::Validator WholeNumber(int64_t min, int64_t max = INT64_LIMIT) {
    const std::string range =
        max == INT64_LIMIT ? fmt::format("{} or more", min) : fmt::format("from {} to {}", min, max);
    // The validator outlives this call, so the lambda holds copies of the limits and the wording.
    // In CLI11 an empty result means accepted; other text is the error message.
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            const std::optional<int64_t> value = WholeNumberOf(text);
            if (!value || *value < min || *value > max) {
                return fmt::format("wants a whole number {}, not '{}'", range, text);
            }
            // "010" is ten here and goes on as "10"; left as it was, the later conversion could
            // take it for octal 8.
            text = std::to_string(*value);
            return {};
        },
        "", "whole number");
}

/// A finite decimal number in [min, max] (neither NaN nor an infinity, no trailing text).
CLI::Validator FiniteNumber(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // from_chars also accepts "inf" and "nan". NaN compares false with both limits, so the
            // range test alone would let it through; isfinite stops it.
            if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < min ||
                value > max) {
                return fmt::format("wants a number from {} to {}, not '{}'", min, max, text);
            }
            text = fmt::format("{}", value); // shortest form that reads back as the same value
            return {};
        },
        "", "finite number");
}

/// A value that must say something: an empty directory or name would silently mean the default.
const CLI::Validator NON_EMPTY(
    [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : std::string(); }, "",
    "non-empty");

/// "WIDTHxHEIGHT", each a whole number in the size limits, and nothing else.
bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first x. In "540x960x2" the second part is "960x2", which WholeNumberOf
    // rejects, and "540x" leaves an empty second part, rejected as well.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    const std::optional<int64_t> w = WholeNumberOf(text.substr(0, x));
    const std::optional<int64_t> h = WholeNumberOf(text.substr(x + 1));
    if (!w || !h || *w < SIDE_MIN || *h < SIDE_MIN || *w > SIDE_MAX || *h > SIDE_MAX) {
        return false;
    }
    // Written only once both sides have passed, so a rejected size leaves the caller's values as
    // they were. The range test also makes both fit an int.
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// Only tests the text and drops the numbers; Parse calls ParseSize again on the accepted text to
// get them.
const CLI::Validator SIZE(
    [](std::string& text) -> std::string {
        int width = 0;
        int height = 0;
        return ParseSize(text, width, height)
                   ? std::string()
                   : fmt::format("wants WIDTHxHEIGHT ({} to {} each), not '{}'", SIDE_MIN, SIDE_MAX, text);
    },
    "", "size");

// The default as the help text shows it. An empty path means the layout could not be worked out,
// so the user is told to give the directory.
std::string Shown(const std::filesystem::path& directory) {
    return directory.empty() ? "not found: give it" : directory.string();
}

} // namespace

CommandLine::CommandLine(InstallLayout layout) : _layout(std::move(layout)) {}

std::optional<int> CommandLine::Parse(const std::vector<std::string>& args, std::ostream& out,
                                      std::ostream& err) {
    // Starts from the defaults each time, so a second Parse on the same object keeps nothing from
    // the first.
    _options = Options{};
    // Set before the parser runs: an option that is not given leaves its field alone, so these
    // paths stay as the defaults.
    _options.dataDirectory = _layout.DataDirectory().string();
    _options.artDirectory = _layout.ArtDirectory().string();
    // Same value as the defaults of Options::width and height. It is parsed after every successful
    // run of the parser, given or not, so the two must agree with each other and with the help
    // text.
    std::string size = "540x960";

    // The options below keep references to these fields and to the locals `size` and `hazards`, so
    // all of them must live until app.parse has returned.
    Options& o = _options;
    CLI::App app{"Vornly: steer a running crowd through gates, past hazards, to the stair or the boss."};
    app.add_flag("--headless", o.headless, "Run without a window or GL: the game logic only");
    // Numbers use transform, not check, because check discards a validator's rewriting of the
    // text. The minimum of 0 keeps -1 out of reach of the user, so it can only mean "no limit
    // given".
    app.add_option("--frames", o.frames, "Quit after this many frames (exit code 0)")
        ->transform(WholeNumber(0));
    // The upper limit is the largest value the uint32_t field holds, 4294967295. The field is
    // optional, so a seed of 0 differs from no seed.
    app.add_option("--seed", o.seed, "Seed of the game's random generator, for repeatable runs")
        ->transform(WholeNumber(0, std::numeric_limits<uint32_t>::max()));
    app.add_option(
           "--save-dir", o.saveDirectory,
           "Directory of the saved progress (default $XDG_DATA_HOME/vornly, else ~/.local/share/vornly)")
        ->type_name("DIR")
        ->check(NON_EMPTY);
    app.add_option("--data", o.dataDirectory,
                   fmt::format("Designer data directory (default {})", Shown(_layout.DataDirectory())))
        ->type_name("DIR")
        ->check(NON_EMPTY);
    app.add_option("--art", o.artDirectory,
                   fmt::format("Generated art directory, the second asset root (default {})",
                               Shown(_layout.ArtDirectory())))
        ->type_name("DIR")
        ->check(NON_EMPTY);
    // The lower limit excludes zero and negative steps, so game time moves forward on each frame;
    // 1e-4 is 10,000 frames per game second.
    app.add_option("--fixed-dt", o.fixedFrameTime, "Seconds per frame when headless (default 1/60)")
        ->transform(FiniteNumber(1e-4, 1.0));
    app.add_flag("--dev", o.development, "Development build behaviour (developer tools, debug logs)");
    app.add_flag("--validate-data", o.validateData,
                 "Check every data file, print each problem, exit 1 if there is one");
    app.add_option("--screenshot", o.screenshot,
                   "Render offscreen (a real GL context, e.g. under xvfb-run -a) and write the last frame "
                   "to this PNG file; --frames defaults to 30")
        ->type_name("FILE")
        ->check(NON_EMPTY);
    app.add_option("--size", size, "Screenshot size as WIDTHxHEIGHT (default 540x960)")
        ->type_name("WIDTHxHEIGHT")
        ->check(SIZE);
    app.add_option("--scene", o.scene,
                   "Start in this scene instead of the build list ('render-demo': the renderer's demo, "
                   "'ui-demo': the interface's demo, 'hud-demo': a panel over a level)")
        ->type_name("NAME")
        ->check(NON_EMPTY);
    app.add_option("--figures", o.figures, "Figures in the render-demo scene (default 1000)")
        ->transform(WholeNumber(0, 100000));
    app.add_option("--safe-top", o.safeTop, "Screenshot: pixels at the top the device keeps (a notch)")
        ->transform(WholeNumber(0, 4096));
    app.add_option("--safe-bottom", o.safeBottom, "Screenshot: pixels at the bottom the device keeps")
        ->transform(WholeNumber(0, 4096));
    app.add_option("--tap", o.tap,
                   "Screenshot: tap this interface control (object path or name) through Input on frame 2, "
                   "or as soon after as its panel takes presses")
        ->type_name("CONTROL")
        ->check(NON_EMPTY);
    app.add_flag("--autoplay", o.autoplay,
                 "Let the bot play: taps and drags through the real input path, one JSON line per level "
                 "(a fresh temporary save directory unless --save-dir is given)");
    app.add_option("--levels", o.levels, "Autoplay: levels to play before quitting (default 1)")
        ->transform(WholeNumber(1, 100000));
    app.add_option("--policy", o.policy, "Autoplay: 'best' takes the better gate side, 'worst' the other")
        ->check(CLI::IsMember({"best", "worst"}));
    // Kept as a word for the parser and turned into the avoidHazards flag after the parse.
    std::string hazards = "avoid";
    app.add_option(
           "--hazards", hazards,
           "Autoplay: 'avoid' steers around the hazards ahead to the clearest lane that still reaches "
           "the chosen gate side (default), 'ignore' steers for the gates only")
        ->check(CLI::IsMember({"avoid", "ignore"}));
    app.add_option(
           "--start-level", o.startLevel,
           fmt::format("Start as if L levels were won (the level shown is L + 1), L from 0 to {}; "
                       "only on a fresh save (the bot's temporary one, or a --save-dir without a save)",
                       START_LEVEL_MAX))
        ->type_name("L")
        ->transform(WholeNumber(0, START_LEVEL_MAX));
    app.add_option("--members", o.members,
                   "Scenes stair-demo and boss-demo: members of the arriving crowd (default the scene's)")
        ->type_name("N")
        ->transform(WholeNumber(1, MEMBERS_MAX));
    app.add_option("--boss-hp", o.bossHp,
                   "Scene boss-demo: the boss's health for a fresh boss (default the tuning's for the level)")
        ->type_name("H")
        ->transform(WholeNumber(1, BOSS_HP_MAX));
    // An index, so it starts at 0, unlike the health and crowd options, which start at 1. The
    // field stays empty when the option is absent, which keeps "random" apart from set 0.
    app.add_option(
           "--boss-equip", o.bossEquip,
           "Scene boss-demo: the index of the equipment set a fresh boss wears (default drawn at random)")
        ->type_name("E")
        ->transform(WholeNumber(0, BOSS_EQUIP_MAX));
    app.add_option("--panel", o.panel,
                   "Scene hud-demo: the panel shown over the level, START, GAMEPLAY, WIN, LOSE or LOSEBOSS "
                   "(default START)")
        ->type_name("PANEL")
        ->check(CLI::IsMember({"START", "GAMEPLAY", "WIN", "LOSE", "LOSEBOSS"}));
    app.add_flag("--per-renderer-draws", o.perRendererDraws,
                 "Debug: one draw call per renderer instead of instanced batches");
    app.set_version_flag("--version", std::string("vornly ") + VORNLY_VERSION);

    // Borrows the characters of `args` without copying them, so `args` must not change before the
    // parse ends.
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
        ParseSize(size, o.width, o.height); // checked by the option's validator
        // Counts the option itself rather than comparing paths, so naming the default directory
        // explicitly still registers as given.
        o.dataGiven = app.count("--data") > 0;
        o.artGiven = app.count("--art") > 0;
        o.avoidHazards = hazards == "avoid";
        // At least one row must remain: with a height of 960, 500 + 459 passes and 500 + 460 is
        // rejected. Each value is at most 4096, so the sum can't overflow. The test comes after
        // ParseSize because it needs the final height.
        if (o.safeTop + o.safeBottom >= o.height) {
            throw CLI::ValidationError("--safe-top, --safe-bottom",
                                       fmt::format("{} + {} pixels leave nothing of a screenshot {} high",
                                                   o.safeTop, o.safeBottom, o.height));
        }
        // An empty panel means the option was absent, since its list of allowed names has no empty
        // entry.
        if (!o.panel.empty() && o.scene != "hud-demo") {
            throw CLI::ValidationError("--panel", "only with --scene hud-demo");
        }
        // The demo writes its fixed balance and level count into the save it plays on.
        if (o.scene == "hud-demo" && !o.saveDirectory.empty()) {
            throw CLI::ValidationError(
                "--save-dir", "not with --scene hud-demo: it plays on fixed values in a temporary save");
        }
        // Empty only when the layout found nothing and the option was not given, as NON_EMPTY
        // refuses an empty argument. Testing after the parse lets --help and --version work even
        // then. If both are missing, --data is reported first.
        if (o.dataDirectory.empty() || o.artDirectory.empty()) {
            throw CLI::ValidationError(o.dataDirectory.empty() ? "--data" : "--art",
                                       "the executable's folder could not be found: give the directory");
        }
    } catch (const CLI::ParseError& error) {
        // CLI11 throws its help and version requests as ParseErrors too; exit prints those to
        // `out` and returns 0, and sends real errors to `err` with a non-zero code. The options
        // may be partly filled by now, so Get is meaningful only after a nullopt.
        return app.exit(error, out, err);
    }
    return std::nullopt;
}
