/*
 * Checks how command-line arguments become options and how the executable's folder supplies the
 * default asset roots. ParseArgs runs one parse with its own CommandLine and streams and returns
 * all it produced in a Parsed, from which refused lines, accepted values and defaults are judged.
 * An empty exitCode means the line was accepted and the run goes on; a set one ends it, with 0 for
 * help and another value for a refusal.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Fixed so that the default roots are known text: /opt/vornly/bin gives
// /opt/vornly/share/vornly/data, wherever the test itself runs from.
const InstallLayout LAYOUT = InstallLayout::Around("/opt/vornly/bin");

struct Parsed {
    std::optional<int> exitCode;
    std::string out;
    std::string err;
    CommandLine::Options options;
};

// Takes the arguments by value because it puts the program name in front, where argv[0] would be;
// callers list only the options.
Parsed ParseArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "vornly");
    CommandLine commandLine(LAYOUT);
    std::ostringstream out;
    std::ostringstream err;
    Parsed parsed;
    parsed.exitCode = commandLine.Parse(args, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    // Copied out whether or not the parse succeeded, so a test must look at exitCode before it
    // relies on the options.
    parsed.options = commandLine.Get();
    return parsed;
}

struct BadLine {
    std::vector<std::string> args;
    std::string message; ///< a fragment of what the player is told
};

// Each line must be refused before anything runs, with a message that names the option and the value.
const BadLine BAD_LINES[] = {
    // Non-finite and malformed numbers.
    {{"--fixed-dt", "nan"}, "--fixed-dt: wants a number from 0.0001 to 1, not 'nan'"},
    {{"--fixed-dt", "inf"}, "not 'inf'"},
    {{"--fixed-dt", "-inf"}, "not '-inf'"},
    {{"--fixed-dt", "1e400"}, "not '1e400'"},
    {{"--fixed-dt", "0.02s"}, "not '0.02s'"},
    {{"--fixed-dt", "0"}, "--fixed-dt"},
    {{"--frames", "nan"}, "--frames: wants a whole number 0 or more, not 'nan'"},
    {{"--frames", "-1"}, "--frames: wants a whole number 0 or more, not '-1'"},
    {{"--frames", "10abc"}, "not '10abc'"},
    {{"--frames", "1e3"}, "not '1e3'"},
    {{"--frames", "99999999999999999999"}, "not '99999999999999999999'"},
    {{"--seed", "-1"}, "--seed: wants a whole number from 0 to 4294967295"},
    {{"--seed", "4294967296"}, "not '4294967296'"},
    {{"--seed", "0x10"}, "not '0x10'"},
    {{"--levels", "0"}, "--levels: wants a whole number from 1 to 100000, not '0'"},
    {{"--levels", "inf"}, "--levels"},
    {{"--figures", "5.5"}, "--figures"},
    {{"--safe-top", "4097"}, "--safe-top"},
    {{"--safe-bottom", " 4"}, "--safe-bottom"},
    {{"--safe-top", "500", "--safe-bottom", "460"}, "leave nothing of a screenshot 960 high"},
    // Sizes with anything beyond WIDTHxHEIGHT.
    {{"--size", "540x960abc"}, "--size: wants WIDTHxHEIGHT (16 to 8192 each), not '540x960abc'"},
    {{"--size", "540x"}, "--size"},
    {{"--size", "x960"}, "--size"},
    {{"--size", "540X960"}, "--size"},
    {{"--size", "540x960x2"}, "--size"},
    {{"--size", "15x960"}, "--size"},
    {{"--size", "540x8193"}, "--size"},
    // Empty names: each would silently mean the default (the player's real saves, for one).
    {{"--save-dir", ""}, "--save-dir: must not be empty"},
    {{"--data", ""}, "--data: must not be empty"},
    {{"--art", ""}, "--art: must not be empty"},
    {{"--screenshot", ""}, "--screenshot: must not be empty"},
    {{"--scene", ""}, "--scene: must not be empty"},
    {{"--tap", ""}, "--tap: must not be empty"},
    {{"--policy", "random"}, "--policy"},
    {{"--hazards", "dodge"}, "--hazards"},
    {{"--hazards", ""}, "--hazards"},
    {{"--start-level", "-1"}, "--start-level: wants a whole number from 0 to 100000, not '-1'"},
    {{"--start-level", "100001"}, "--start-level"},
    {{"--start-level", "3.5"}, "--start-level"},
    {{"--start-level", "12abc"}, "--start-level"},
    {{"--members", "0"}, "--members: wants a whole number from 1 to 5000, not '0'"},
    {{"--members", "5001"}, "--members"},
    {{"--boss-hp", "0"}, "--boss-hp"},
    {{"--boss-hp", "-3"}, "--boss-hp"},
    // The hud demo's panel: one of its five, and only in that scene.
    {{"--scene", "hud-demo", "--panel", "STORE"}, "--panel"},
    {{"--scene", "hud-demo", "--panel", "win"}, "--panel"},
    {{"--panel", "WIN"}, "--panel: only with --scene hud-demo"},
    {{"--scene", "stair-demo", "--panel", "WIN"}, "--panel: only with --scene hud-demo"},
    {{"--scene", "hud-demo", "--save-dir", "/tmp/saves"}, "--save-dir: not with --scene hud-demo"},
};

// Rows without --size are judged at the default height of 960: --safe-top 500 and --safe-bottom
// 460 add up to exactly 960, so nothing is left to show and the pair is refused.
TEST(CommandLineTest, RefusesEveryBadLineWithAShortMessage) {
    for (const BadLine& line : BAD_LINES) {
        // Quotes around each argument make an empty or space-led value, such as ' 4', visible in a
        // failure's trace.
        std::string shown;
        for (const std::string& arg : line.args) {
            shown += " '" + arg + "'";
        }
        SCOPED_TRACE(shown);
        const Parsed parsed = ParseArgs(line.args);
        // A non-fatal failure and continue let the remaining rows run, and keep the code below
        // from dereferencing an empty optional.
        if (!parsed.exitCode.has_value()) {
            ADD_FAILURE() << "accepted";
            continue;
        }
        EXPECT_NE(*parsed.exitCode, 0);
        EXPECT_NE(parsed.err.find(line.message), std::string::npos) << parsed.err;
        // One line and the hint to --help: never a limit printed in full (DBL_MAX has 309 digits).
        EXPECT_LT(parsed.err.size(), 160u) << parsed.err;
    }
}

// The size differs from the default (320x480 against 540x960), and so does the hazard choice, so a
// value that was parsed but not stored would show.
TEST(CommandLineTest, ReadsGoodValuesAsWritten) {
    const Parsed parsed = ParseArgs(
        {"--fixed-dt", "0.02",      "--size",     "320x480",   "--frames",  "010",    "--seed",
         "4294967295", "--levels",  "3",          "--data",    "/d",        "--art",  "/a",
         "--save-dir", "/s",        "--safe-top", "40",        "--hazards", "ignore", "--start-level",
         "012",        "--members", "250",        "--boss-hp", "30"});
    ASSERT_FALSE(parsed.exitCode.has_value()) << parsed.err;
    const CommandLine::Options& options = parsed.options;
    EXPECT_DOUBLE_EQ(options.fixedFrameTime, 0.02);
    EXPECT_EQ(options.width, 320);
    EXPECT_EQ(options.height, 480);
    EXPECT_EQ(options.frames, 10); // decimal, never octal
    // The largest seed accepted, 2^32 - 1; one more, 4294967296, is among the refused lines. The u
    // suffix keeps the comparison unsigned.
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.levels, 3);
    EXPECT_EQ(options.dataDirectory, "/d");
    EXPECT_EQ(options.artDirectory, "/a");
    EXPECT_EQ(options.saveDirectory, "/s");
    EXPECT_EQ(options.safeTop, 40);
    EXPECT_FALSE(options.avoidHazards);
    // Written as 012, which would be 10 if read as octal.
    EXPECT_EQ(options.startLevel, 12);
    EXPECT_EQ(options.members, 250);
    EXPECT_EQ(options.bossHp, 30);
    EXPECT_EQ(ParseArgs({"--scene", "hud-demo", "--panel", "LOSEBOSS"}).options.panel, "LOSEBOSS");
    // Left out: the bot avoids hazards and the save keeps its own level.
    const Parsed plain = ParseArgs({});
    EXPECT_TRUE(plain.options.avoidHazards);
    EXPECT_FALSE(plain.options.startLevel.has_value());
}

TEST(CommandLineTest, AssetRootsDefaultToTheExecutablesLayoutAndHelpShowsThem) {
    const Parsed run = ParseArgs({});
    ASSERT_FALSE(run.exitCode.has_value()) << run.err;
    EXPECT_EQ(run.options.dataDirectory, "/opt/vornly/share/vornly/data");
    EXPECT_EQ(run.options.artDirectory, "/opt/vornly/share/vornly/generated-art");
    EXPECT_EQ(run.options.width, 540);
    EXPECT_EQ(run.options.height, 960);

    const Parsed help = ParseArgs({"--help"});
    // Help also ends the run, but with code 0, and its text goes to out rather than err.
    ASSERT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("(default /opt/vornly/share/vornly/data)"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("(default /opt/vornly/share/vornly/generated-art)"), std::string::npos)
        << help.out;
}

// A default InstallLayout offers no roots, so both must be given. With --art alone the line is
// refused and the message names --data; with both it is accepted.
TEST(CommandLineTest, AnUnknownExecutableFolderAsksForTheRoots) {
    CommandLine commandLine{InstallLayout()};
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> exitCode = commandLine.Parse({"vornly", "--art", "/a"}, out, err);
    ASSERT_TRUE(exitCode.has_value());
    EXPECT_NE(*exitCode, 0);
    EXPECT_NE(err.str().find("--data"), std::string::npos) << err.str();
    // Reuses the object that has just refused a line: the earlier failure must not carry over into
    // this parse.
    EXPECT_FALSE(commandLine.Parse({"vornly", "--data", "/d", "--art", "/a"}, out, err).has_value());
}

TEST(InstallLayoutTest, RootsLieUnderThePrefixOfTheExecutablesFolder) {
    // The trailing slash must not count as a further folder level: the prefix is still /usr/local,
    // not /usr/local/bin.
    const InstallLayout layout = InstallLayout::Around("/usr/local/bin/");
    EXPECT_EQ(layout.DataDirectory(), "/usr/local/share/vornly/data");
    EXPECT_EQ(layout.ArtDirectory(), "/usr/local/share/vornly/generated-art");
    // The real location depends on the machine, so only the path's form is checked: absolute and
    // ending in data. A null argument must be accepted too.
    const InstallLayout running = InstallLayout::OfRunningExecutable(nullptr);
    EXPECT_TRUE(running.DataDirectory().is_absolute());
    EXPECT_EQ(running.DataDirectory().filename(), "data");
}

} // namespace
