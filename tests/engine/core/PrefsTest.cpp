/*
 * Exercises the static preferences store against real directories: which values it takes, how they
 * come back from disk, and what happens when files are damaged, locked, too new or impossible to
 * write. The fixture gives a test its own temporary root and a closed store. Open binds the store
 * to a directory and takes its lock, Save writes a temporary and renames it over prefs.json, and
 * Close lets the directory go. Crashes and competing processes are played by forked children that
 * report through exit codes. LogCapture counts lines, since how often a problem is reported is
 * part of what is checked.
 */
#include "engine/core/Prefs.h"

#include "engine/core/PrefsFile.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Utf8.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Replaces what the file held and writes in binary mode, so the bytes on disk are those of `text`,
// malformed UTF-8 included. The parent directory has to exist already.
void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

/// The whole file, or nullopt when it cannot be opened.
std::optional<std::string> ReadIfPresent(const fs::path& path) {
    // The whole read goes through one open stream, which stays with the file it opened. A rename
    // over the path in the middle of the read therefore does not mix two saves.
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A missing file reads the same as an empty one here; use ReadIfPresent where the difference
// matters.
std::string ReadText(const fs::path& path) {
    return ReadIfPresent(path).value_or("");
}

/// Names of the entries of `directory` that start with `prefix`, sorted.
std::vector<std::string> NamesStartingWith(const fs::path& directory, std::string_view prefix) {
    std::vector<std::string> names;
    // The iterator throws when the directory is missing, and it yields entries in no set order,
    // hence the sort below.
    for (const auto& entry : fs::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Peeks at a child without reaping it. WNOWAIT leaves the exit status for ExitCodeOf to collect,
// and WNOHANG returns at once, with si_pid still 0 while the child lives. For a child already
// reaped waitid fails, which counts as not running.
bool IsRunning(pid_t child) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

/// Waits for a forked child and returns its exit code (-1 when it did not exit normally).
int ExitCodeOf(pid_t child) {
    int status = 0;
    // A signal can interrupt the wait, so EINTR means try again. A child killed by a signal has no
    // exit code and gives -1, which matches none of the codes the tests accept.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Sets or unsets one environment variable for its lifetime and restores the old value after.
class ScopedEnvironment {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the callers pass
    // literals. The old value is copied into a string before Apply runs, because setenv may
    // invalidate what getenv returned.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(_old); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // nullopt removes the variable, while an empty string leaves it set but empty. The tests need
    // both, as the two are separate cases for the default directory.
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(_name, value->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    const char* _name;
    std::optional<std::string> _old;
};

// The store is static and shared by all tests in the process, so set-up and tear-down both close
// it. SaveDir is just a path until something creates it: a test that plants files there before
// Open has to make the directory itself.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("VORNLY_TEST_TMP");
        const fs::path root = base != nullptr && *base != '\0' ? fs::path(base) : fs::temp_directory_path();
        fs::create_directories(root);
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and that
        // string is afterwards the path of the new directory.
        std::string pattern = (root / "prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
        _root = pattern;
        Prefs::Close();
    }
    void TearDown() override {
        // A hook may capture locals of the test body by reference, and those are gone by now, so
        // it is removed before anything else touches the store.
        Prefs::SetBeforeRenameHook({});
        Prefs::Close();
        // The error_code overload keeps a failed clean-up from throwing out of tear-down.
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }

    const fs::path& Root() const { return _root; }
    fs::path SaveDir() const { return _root / "save"; }
    fs::path PrefsPath() const { return SaveDir() / "prefs.json"; }

private:
    fs::path _root;
};

TEST_F(PrefsTest, EachKeyHoldsOneKindAndGettersOfAnotherReadOnlyWithoutLoss) {
    // There is no Open here, so the store works from memory alone. Each setter replaces both the
    // value and its kind. A getter of another kind converts only when the result is exact, so int
    // 1 reads as 1.0f and as "1".
    Prefs::SetInt("Key", 1);
    EXPECT_EQ(Prefs::GetInt("Key"), 1);
    EXPECT_EQ(Prefs::GetFloat("Key", 9.5f), 1.0f);
    EXPECT_EQ(Prefs::GetString("Key", "none"), "1");

    ASSERT_TRUE(Prefs::SetFloat("Key", 1.0f));
    EXPECT_TRUE(Prefs::HasKey("Key"));
    EXPECT_EQ(Prefs::GetInt("Key", -3), 1);
    EXPECT_EQ(Prefs::GetFloat("Key"), 1.0f);

    ASSERT_TRUE(Prefs::SetString("Key", "1"));
    EXPECT_EQ(Prefs::GetFloat("Key", 2.0f), 1.0f);
    EXPECT_EQ(Prefs::GetString("Key"), "1");

    // Values that another kind cannot hold exactly read as the default, with one line per key.
    {
        // Four reads fail but three warnings are expected: "Key" is read twice and reported once,
        // and "Text" and "Big" add one each.
        LogCapture capture;
        ASSERT_TRUE(Prefs::SetFloat("Key", 1.5f));
        EXPECT_EQ(Prefs::GetInt("Key", -3), -3);
        EXPECT_EQ(Prefs::GetInt("Key", -3), -3);
        ASSERT_TRUE(Prefs::SetString("Text", "two"));
        EXPECT_EQ(Prefs::GetInt("Text", 4), 4);
        Prefs::SetInt("Big", 16777217); // 2^24 + 1: no float holds it
        EXPECT_EQ(Prefs::GetFloat("Big", 0.5f), 0.5f);
        EXPECT_EQ(capture.CountAt(LogLevel::Warning), 3) << capture.Text();
        EXPECT_EQ(capture.Count("\"Key\""), 1) << capture.Text();
    }

    // A second key shows that DeleteKey removes just the one named, while DeleteAll takes the
    // rest.
    Prefs::SetInt("Other", 7);
    Prefs::DeleteKey("Key");
    EXPECT_FALSE(Prefs::HasKey("Key"));
    EXPECT_EQ(Prefs::GetString("Key", "gone"), "gone");
    EXPECT_TRUE(Prefs::HasKey("Other"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("Other"));
}

TEST_F(PrefsTest, ValuesAndKindsRoundTripExactlyThroughTheFile) {
    const std::vector<int32_t> ints = {0, -1, 1, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()};
    // These are the edges of the float format: both zeros, the smallest subnormals, the smallest
    // normal and the largest finite values. The value just above 1 would turn into 1 if it were
    // written with too few digits.
    const std::vector<float> floats = {
        0.0f,
        -0.0f,
        1.0f,
        0.1f,
        1.0f / 3.0f,
        std::nextafter(1.0f, 2.0f),
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(),
        16777216.0f,
        // Its shortest decimal, read as a double and narrowed, lands on the next float up.
        std::bit_cast<float>(0x15AE43FDu),
    };
    // The length 10 given for the string with a NUL keeps the part after it; built from the
    // literal alone, the string would end at "nul".
    const std::vector<std::string> strings = {
        "",
        "plain",
        "Grüße, naïve café",
        "日本語のテキスト",
        "🎮🏃‍♀️ four-byte and joined",
        "\xf4\x8f\xbf\xbf", // U+10FFFF, the last code point
        std::string("nul\0inside", 10),
        "quote \" backslash \\ newline \n tab \t",
    };

    ASSERT_TRUE(Prefs::Open(SaveDir()));
    for (size_t i = 0; i < ints.size(); ++i) {
        Prefs::SetInt(fmt::format("int{}", i), ints[i]);
    }
    for (size_t i = 0; i < floats.size(); ++i) {
        ASSERT_TRUE(Prefs::SetFloat(fmt::format("float{}", i), floats[i]));
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        ASSERT_TRUE(Prefs::SetString(fmt::format("string{}", i), strings[i]));
    }
    Prefs::SetInt("Schlüssel 🔑", 42);
    Prefs::SetInt("IntOne", 1);
    ASSERT_TRUE(Prefs::SetFloat("FloatOne", 1.0f));
    ASSERT_TRUE(Prefs::Save());
    // Closing drops the values in memory, so what the later Open gives back can only come from the
    // file.
    Prefs::Close();

    // The documented layout, as another tool would read it.
    const nlohmann::json document = nlohmann::json::parse(ReadText(PrefsPath()));
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["values"]["IntOne"], nlohmann::json({{"int", 1}}));
    EXPECT_EQ(document["values"]["FloatOne"], nlohmann::json({{"float", 1.0}}));
    EXPECT_EQ(document["values"]["string1"], nlohmann::json({{"string", "plain"}}));

    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    EXPECT_TRUE(capture.Lines().empty()) << capture.Text();
    for (size_t i = 0; i < ints.size(); ++i) {
        // The default 12345 is not among the stored values, so a missing key cannot pass as a
        // match.
        EXPECT_EQ(Prefs::GetInt(fmt::format("int{}", i), 12345), ints[i]) << i;
    }
    for (size_t i = 0; i < floats.size(); ++i) {
        const float back = Prefs::GetFloat(fmt::format("float{}", i), 12345.0f);
        // Compared as bits because 0.0f == -0.0f holds, so a lost sign would slip through a float
        // comparison.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i]))
            << i << ": wrote " << floats[i] << ", read " << back;
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(Prefs::GetString(fmt::format("string{}", i), "missing"), strings[i]) << i;
    }
    EXPECT_EQ(Prefs::GetInt("Schlüssel 🔑"), 42);
    // The kinds stay apart in the file; the getters read across them where nothing is lost.
    EXPECT_TRUE(ReadText(PrefsPath()).find("\"IntOne\": {\"int\":1}") != std::string::npos);
    // The JSON comparison further up treats 1 and 1.0 as equal numbers. Only the raw text shows
    // that a whole float is written with its .0 and so stays apart from an int.
    EXPECT_TRUE(ReadText(PrefsPath()).find("\"FloatOne\": {\"float\":1.0}") != std::string::npos);
    EXPECT_EQ(Prefs::GetFloat("IntOne", -1.0f), 1.0f);
    EXPECT_EQ(Prefs::GetInt("FloatOne", -1), 1);
    EXPECT_EQ(Prefs::GetFloat("FloatOne"), 1.0f);
}

TEST_F(PrefsTest, CrashBeforeTheRenameLeavesTheOldValues) {
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    Prefs::SetInt("Coins", 10);
    ASSERT_TRUE(Prefs::SetString("Name", "old"));
    ASSERT_TRUE(Prefs::Save());
    // Lets go of the lock before the fork, since the child opens the same directory itself.
    Prefs::Close();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Dies with the new values fully written to the temporary file, before the rename.
        Prefs::Open(SaveDir());
        Prefs::SetInt("Coins", 99);
        Prefs::SetString("Name", "new");
        // _exit ends the child on the spot, without destructors, exit handlers or the test
        // framework's shutdown, so the temporary stays behind as after a crash. Code 1 means the
        // hook was reached, code 2 that Save returned.
        Prefs::SetBeforeRenameHook([](const fs::path&) { ::_exit(1); });
        Prefs::Save();
        ::_exit(2);
    }
    ASSERT_EQ(ExitCodeOf(child), 1) << "the child did not reach the before-rename hook";
    // Shows that the crash really left a temporary; otherwise finding none after Open would prove
    // nothing.
    ASSERT_EQ(NamesStartingWith(SaveDir(), "prefs.json.tmp-").size(), 1u);
    // A second leftover with junk in it, as a crash in the middle of a write leaves.
    WriteText(SaveDir() / "prefs.json.tmp-junk00", "{\"version\":1,\"val");

    LogCapture capture;
    // Open has to load the untouched prefs.json and clear away both leftovers without a warning,
    // since an interrupted save has cost the player no stored data.
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    EXPECT_EQ(Prefs::GetInt("Coins"), 10);
    EXPECT_EQ(Prefs::GetString("Name"), "old");
    EXPECT_EQ(capture.CountAt(LogLevel::Warning) + capture.CountAt(LogLevel::Error), 0) << capture.Text();
    EXPECT_TRUE(NamesStartingWith(SaveDir(), "prefs.json.tmp-").empty());
    EXPECT_TRUE(NamesStartingWith(SaveDir(), "prefs.json.corrupt").empty());
}

TEST_F(PrefsTest, SaveHoldsTheLockAndRenamesACompleteTemporary) {
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    Prefs::SetInt("Coins", 3);
    // If the hook were not called, its checks would be skipped and the test would still pass; this
    // flag catches that.
    bool hookRan = false;
    Prefs::SetBeforeRenameHook([&](const fs::path& temporary) {
        hookRan = true;
        EXPECT_EQ(temporary.parent_path(), SaveDir());
        EXPECT_TRUE(temporary.filename().string().starts_with("prefs.json.tmp-")) << temporary;
        // The temporary is read back through the file system at this moment, so its content must
        // already have left the writer's buffers before the rename.
        EXPECT_EQ(nlohmann::json::parse(ReadText(temporary))["values"]["Coins"]["int"], 3);
        // A lock of our own on the lock file must not be granted while the save runs.
        const int fd = ::open((SaveDir() / "prefs.lock").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        // flock locks belong to the open file description, so a second open conflicts with the
        // store's lock even inside one process. LOCK_NB turns the wait into an error; a blocking
        // request would hang here, because the save cannot go on until the hook returns.
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(errno, EWOULDBLOCK);
        ::close(fd);
    });
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(hookRan);
    EXPECT_TRUE(NamesStartingWith(SaveDir(), "prefs.json.tmp-").empty());
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // A fault in the document itself condemns the whole file, unlike a bad entry, which costs just
    // its own key. That is why 1e400 is listed here: it overflows a double, so the parser rejects
    // the document. A value such as 1e39 fits a double and fails later, as a single entry.
    const std::vector<std::string> corrupt = {
        "{\"version\":1,\"values\":{\"A\":{\"int\":1}",         // cut off
        "",                                                     // empty
        "[1,2,3]",                                              // not an object
        "{\"values\":{\"A\":{\"int\":1}}}",                     // no version
        "{\"version\":0,\"values\":{\"A\":{\"int\":1}}}",       // no such format
        "{\"version\":1,\"values\":[1]}",                       // values not an object
        "{\"version\":1,\"values\":{\"A\":{\"float\":1e400}}}", // number beyond double
        // The JSON reader refuses malformed UTF-8 anywhere, so such a file is not a document.
        "{\"version\":1,\"values\":{\"A\":{\"string\":\"\xff\"}}}",
    };
    for (size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE(fmt::format("case {}: {}", i, corrupt[i]));
        // One directory per case, so the copies set aside by one case are not counted in the next.
        const fs::path directory = Root() / fmt::format("case{}", i);
        fs::create_directories(directory);
        WriteText(directory / "prefs.json", corrupt[i]);

        LogCapture capture;
        ASSERT_TRUE(Prefs::Open(directory));
        EXPECT_FALSE(Prefs::HasKey("A"));
        // A single line has to carry everything: the path of the bad file and the name its copy
        // was given.
        ASSERT_EQ(capture.Lines().size(), 1u) << capture.Text();
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(capture.Contains((directory / "prefs.json").string())) << capture.Text();
        EXPECT_TRUE(capture.Contains("moved it to")) << capture.Text();

        EXPECT_FALSE(fs::exists(directory / "prefs.json"));
        const std::vector<std::string> aside = NamesStartingWith(directory, "prefs.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The copy holds the bad bytes unchanged, so setting the file aside loses nothing it
        // contained.
        EXPECT_EQ(ReadText(directory / aside[0]), corrupt[i]);
        EXPECT_TRUE(capture.Contains(aside[0])) << capture.Text();
    }
}

TEST_F(PrefsTest, SecondCorruptFileDoesNotReplaceTheFirstCopy) {
    // Both copies land within the same second here, so the second needs a name of its own.
    ASSERT_TRUE(fs::create_directories(SaveDir()));
    WriteText(PrefsPath(), "first {");
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    WriteText(PrefsPath(), "second {");
    ASSERT_TRUE(Prefs::Open(SaveDir()));

    // Compares contents as a set, because the names chosen for the copies, and with them their
    // order, are not fixed.
    std::set<std::string> copies;
    for (const std::string& name : NamesStartingWith(SaveDir(), "prefs.json.corrupt-")) {
        copies.insert(ReadText(SaveDir() / name));
    }
    EXPECT_EQ(copies, (std::set<std::string>{"first {", "second {"}));

    // Two corrupt files in a row must not leave the directory unusable: a normal save and load
    // still has to work.
    Prefs::SetInt("Coins", 1);
    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    EXPECT_EQ(Prefs::GetInt("Coins"), 1);
}

TEST_F(PrefsTest, EntriesOfAWrongKindAreSkippedOneByOne) {
    ASSERT_TRUE(fs::create_directories(SaveDir()));
    // 2147483648 is 2^31, one past the int32 maximum, and -2147483649 is one below the minimum.
    // 1e39 is beyond the float range of about 3.4e38. The long negative float lies halfway between
    // the largest finite float and 2^128 in magnitude, and rounding to nearest even takes it to
    // infinity.
    WriteText(PrefsPath(), R"({
  "version": 1,
  "values": {
    "GoodInt": {"int": -7},
    "GoodFloat": {"float": 0.25},
    "GoodString": {"string": "kept"},
    "FloatWrittenWhole": {"float": 3},
    "IntTooBig": {"int": 2147483648},
    "IntTooSmall": {"int": -2147483649},
    "IntWithFraction": {"int": 1.5},
    "IntWrittenAsFloat": {"int": 2.0},
    "IntAsText": {"int": "5"},
    "IntAsWords": {"int": "five"},
    "FloatBeyondRange": {"float": 1e39},
    "FloatRoundingToInfinity": {"float": -3.4028235677973366e38},
    "FloatAsText": {"float": "0.5"},
    "StringAsNumber": {"string": 5},
    "UnknownKind": {"bool": true},
    "TwoKinds": {"int": 1, "float": 1.0},
    "NoKind": {},
    "BareNumber": 5,
    "Nested": {"int": [[[1]]]}
  }
})");
    // Twelve of the nineteen keys are lost. The other seven load because their value fits the kind
    // or still reads without loss, such as 2.0 as an int or "0.5" as a float. A key added to the
    // JSON above belongs here only if it is to be dropped.
    const std::vector<std::string> skipped = {"IntTooBig",      "IntTooSmall",      "IntWithFraction",
                                              "IntAsWords",     "FloatBeyondRange", "FloatRoundingToInfinity",
                                              "StringAsNumber", "UnknownKind",      "TwoKinds",
                                              "NoKind",         "BareNumber",       "Nested"};

    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    EXPECT_EQ(Prefs::GetInt("GoodInt"), -7);
    EXPECT_EQ(Prefs::GetFloat("GoodFloat"), 0.25f);
    EXPECT_EQ(Prefs::GetString("GoodString"), "kept");
    EXPECT_EQ(Prefs::GetFloat("FloatWrittenWhole"), 3.0f);
    // Read without loss: a whole float or a number in text.
    EXPECT_EQ(Prefs::GetInt("IntWrittenAsFloat", -1), 2);
    EXPECT_EQ(Prefs::GetInt("IntAsText", -1), 5);
    EXPECT_EQ(Prefs::GetFloat("FloatAsText", -1.0f), 0.5f);

    // One line per skipped key, plus one for the copy of the file kept aside.
    EXPECT_EQ(capture.Lines().size(), skipped.size() + 1) << capture.Text();
    for (const std::string& key : skipped) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
        // The quotes keep a key from matching as part of a longer word in the line.
        const std::string quoted = fmt::format("\"{}\"", key);
        ASSERT_EQ(capture.Count(quoted), 1) << key << "\n" << capture.Text();
        for (const LogCapture::Line& line : capture.Lines()) {
            if (line.text.find(quoted) != std::string::npos) {
                EXPECT_EQ(line.level, LogLevel::Warning);
                // The warning has to name the file as well as the key.
                EXPECT_NE(line.text.find(PrefsPath().string()), std::string::npos) << line.text;
            }
        }
    }
    // The original stays whole, and a copy of it is kept aside before any save can drop the keys.
    const std::string original = ReadText(PrefsPath());
    const std::vector<std::string> kept = NamesStartingWith(SaveDir(), "prefs.json.kept-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(SaveDir() / kept[0]), original);
    // Saving must neither touch the kept copy nor make another one.
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(NamesStartingWith(SaveDir(), "prefs.json.kept-").size(), 1u);
    EXPECT_EQ(ReadText(SaveDir() / kept[0]), original);
    EXPECT_TRUE(NamesStartingWith(SaveDir(), "prefs.json.corrupt").empty());
}

TEST_F(PrefsTest, RefusedValuesAreNeitherKeptNorSaved) {
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    // Good values go in first, so the later checks can tell a refused write from one that cleared
    // or replaced the old value.
    ASSERT_TRUE(Prefs::SetFloat("Speed", 1.5f));
    ASSERT_TRUE(Prefs::SetString("Name", "ok"));

    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        // Each round starts a new capture and still expects a line for "Speed". A refused set is
        // thus reported every time, unlike a lossy read, which is reported once per key.
        LogCapture capture;
        EXPECT_FALSE(Prefs::SetFloat("Speed", bad));
        EXPECT_FALSE(Prefs::SetFloat("FreshFloat", bad));
        EXPECT_EQ(capture.Count("\"Speed\""), 1) << capture.Text();
        EXPECT_EQ(capture.CountAt(LogLevel::Warning), 2) << capture.Text();
    }
    // The last entry is split into two literals because a hex escape swallows all hex digits that
    // follow, and A is one of them; joined, it would no longer be the byte 0x82 followed by a
    // letter.
    const std::vector<std::string> badStrings = {
        "\xff",             // never a UTF-8 byte
        "ok\x80",           // stray continuation byte
        "\xc0\xaf",         // overlong '/'
        "\xe0\x80\xaf",     // overlong, three bytes
        "\xed\xa0\x80",     // UTF-16 surrogate
        "\xf4\x90\x80\x80", // past U+10FFFF
        "\xe2\x82",         // cut short
        "\xe2\x82"
        "A", // continuation replaced
    };
    for (const std::string& bad : badStrings) {
        LogCapture capture;
        EXPECT_FALSE(Prefs::SetString("Name", bad)) << Utf8::Quoted(bad);
        EXPECT_FALSE(Prefs::SetString("FreshString", bad));
        EXPECT_EQ(capture.Count("\"Name\""), 1) << capture.Text();
    }
    {
        LogCapture capture;
        // The result of SetInt is not looked at here; its refusal shows in HasKey and in the count
        // of three warnings.
        Prefs::SetInt("bad\xffkey", 1);
        EXPECT_FALSE(Prefs::SetFloat("bad\xffkey", 1.0f));
        EXPECT_FALSE(Prefs::SetString("bad\xffkey", "x"));
        EXPECT_FALSE(Prefs::HasKey("bad\xffkey"));
        EXPECT_EQ(capture.CountAt(LogLevel::Warning), 3) << capture.Text();
    }
    EXPECT_EQ(Prefs::GetFloat("Speed"), 1.5f);
    EXPECT_EQ(Prefs::GetString("Name"), "ok");
    EXPECT_FALSE(Prefs::HasKey("FreshFloat"));
    EXPECT_FALSE(Prefs::HasKey("FreshString"));

    ASSERT_TRUE(Prefs::Save());
    // "Fresh" and "bad" occur only in keys that were refused, so finding either in the raw file
    // means a refused entry was written.
    const std::string text = ReadText(PrefsPath());
    EXPECT_EQ(text.find("Fresh"), std::string::npos) << text;
    EXPECT_EQ(text.find("bad"), std::string::npos) << text;
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    EXPECT_EQ(Prefs::GetFloat("Speed"), 1.5f);
    EXPECT_EQ(Prefs::GetString("Name"), "ok");
}

TEST_F(PrefsTest, FailedSaveLogsOnceKeepsTheValuesAndTheNextSaveSucceeds) {
    // One way to make Save fail in a directory that worked before, paired with the step that
    // undoes it. `remove` has to restore the directory far enough for the next save to succeed.
    struct Breakage {
        const char* name;
        std::function<void(const fs::path&)> cause;
        std::function<void(const fs::path&)> remove;
    };
    const std::vector<Breakage> breakages = {
        {"prefs.json is a directory",
         [](const fs::path& dir) {
             // A regular file cannot be renamed over a directory, so the save cannot complete.
             fs::remove(dir / "prefs.json");
             fs::create_directory(dir / "prefs.json");
         },
         [](const fs::path& dir) { fs::remove(dir / "prefs.json"); }},
        {"save directory became a regular file",
         [](const fs::path& dir) {
             // The directory moves to a sibling such as case1.away and a file takes its name, so
             // paths below it stop resolving. += appends without a separator, which makes it a
             // sibling and not a child.
             fs::rename(dir, fs::path(dir) += ".away");
             WriteText(dir, "not a directory");
         },
         [](const fs::path& dir) {
             fs::remove(dir);
             fs::rename(fs::path(dir) += ".away", dir);
         }},
    };
    for (size_t i = 0; i < breakages.size(); ++i) {
        SCOPED_TRACE(breakages[i].name);
        const fs::path directory = Root() / fmt::format("case{}", i);
        ASSERT_TRUE(Prefs::Open(directory));
        Prefs::SetInt("Coins", 5);
        Prefs::SetInt("Fresh", 1);
        ASSERT_TRUE(Prefs::Save());
        // Changed after a good save, so that memory (6) and disk (5) differ and the checks can
        // tell which one they see.
        Prefs::SetInt("Coins", 6);
        breakages[i].cause(directory);
        {
            LogCapture capture;
            EXPECT_FALSE(Prefs::Save());
            ASSERT_EQ(capture.Lines().size(), 1u) << capture.Text();
            EXPECT_TRUE(capture.Contains((directory / "prefs.json").string())) << capture.Text();
        }
        // A failed save leaves the values in memory as they were set, so a later attempt can still
        // write them.
        EXPECT_EQ(Prefs::GetInt("Coins"), 6);
        EXPECT_EQ(Prefs::GetInt("Fresh"), 1);
        breakages[i].remove(directory);

        // The attempt after a failure is backed off: the first call returns false untried.
        LogCapture capture;
        EXPECT_FALSE(Prefs::Save());
        ASSERT_TRUE(Prefs::Save());
        // The backed-off call logs nothing; the one line comes from the save that got through.
        ASSERT_EQ(capture.Lines().size(), 1u) << capture.Text();
        EXPECT_TRUE(capture.Contains("works again")) << capture.Text();
        EXPECT_TRUE(NamesStartingWith(directory, "prefs.json.tmp-").empty());
        // Opening again discards memory, so reading 6 shows that the value which failed to save
        // earlier has now reached the disk.
        ASSERT_TRUE(Prefs::Open(directory));
        EXPECT_EQ(Prefs::GetInt("Coins"), 6);
    }
}

// The writer (0 or 1) whose complete set of keys, all from one save, the document holds; -1 when
// it holds anything else.
int CompleteSetOf(const nlohmann::json& document, int keyCount) {
    // at() throws when the member is missing, so the watch loop checks for "values" before it
    // calls this.
    const nlohmann::json& values = document.at("values");
    // The size is tested first. For a positive keyCount this makes begin() valid below, and
    // together with finding each expected key it rules out extra ones.
    if (static_cast<int>(values.size()) != keyCount) {
        return -1;
    }
    const int writer = values.begin().key().starts_with("W1-") ? 1 : 0;
    // The first entry's round stands for the whole file. Forty keys W0-00 to W0-39 that all hold
    // 57 give 0; a single 56 among them means two saves were mixed and gives -1.
    const nlohmann::json round = values.begin().value().at("int");
    for (int k = 0; k < keyCount; ++k) {
        const auto entry = values.find(fmt::format("W{}-{:02}", writer, k));
        if (entry == values.end() || entry->at("int") != round) {
            return -1;
        }
    }
    return writer;
}

TEST_F(PrefsTest, TwoProcessesSavingToOneDirectoryAlwaysLeaveACompleteFile) {
    constexpr int KEY_COUNT = 40;
    constexpr int ROUNDS = 100;
    ASSERT_TRUE(fs::create_directories(SaveDir()));

    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; ++writer) {
        // The parent has no store open at this point, so neither child inherits a lock and the two
        // compete on equal terms.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // Each path through the child ends in _exit, so it cannot run on into the parent's half of
        // the test. Code 3 is a failed open for a reason other than the lock, and 4 is a failed
        // save.
        if (child == 0) {
            // The lock is held for a store's life: the later writer waits, or gives up (5).
            if (!Prefs::Open(SaveDir())) {
                ::_exit(Prefs::IsLockedElsewhere() ? 5 : 3);
            }
            for (int round = 0; round < ROUNDS; ++round) {
                // Only this writer's keys, so every file on disk is one writer's complete set.
                Prefs::DeleteAll();
                for (int k = 0; k < KEY_COUNT; ++k) {
                    Prefs::SetInt(fmt::format("W{}-{:02}", writer, k), round);
                }
                if (!Prefs::Save()) {
                    ::_exit(4);
                }
            }
            ::_exit(0);
        }
        writers.push_back(child);
    }

    // Watch the file the whole time, as a backup tool or a second game would see it.
    int looks = 0;
    std::string torn;
    for (;;) {
        // Tested at the top of the loop, so the watch also ends when both writers stop before a
        // file has appeared. IsRunning leaves the children unreaped for the wait further down.
        if (std::none_of(writers.begin(), writers.end(), IsRunning)) {
            break;
        }
        const std::optional<std::string> text = ReadIfPresent(PrefsPath());
        if (!text) {
            continue; // nobody has saved yet
        }
        ++looks;
        // With exceptions turned off, broken text gives a discarded value, and the raw text can be
        // kept for the failure message.
        const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
        if (document.is_discarded() || !document.contains("values") ||
            CompleteSetOf(document, KEY_COUNT) < 0) {
            // The first bad sight ends the watch, but control still passes to the wait below, so
            // both children are reaped before the test reports.
            torn = *text;
            break;
        }
    }
    int finished = 0;
    for (const pid_t writer : writers) {
        const int code = ExitCodeOf(writer);
        // Giving up on the lock is a fair outcome for the later writer, since the first may hold
        // it for all its rounds. Codes 3 and 4 are failures, and at least one writer must finish.
        EXPECT_TRUE(code == 0 || code == 5) << code;
        finished += code == 0 ? 1 : 0;
    }
    EXPECT_GE(finished, 1);
    EXPECT_TRUE(torn.empty()) << "saw a file that is not one writer's complete set:\n" << torn;
    // If the file had not been seen even once, the check for torn content would pass without
    // having tested anything.
    EXPECT_GT(looks, 0);

    const nlohmann::json final = nlohmann::json::parse(ReadText(PrefsPath()));
    const int writer = CompleteSetOf(final, KEY_COUNT);
    ASSERT_GE(writer, 0) << final.dump();
    // The file left at the end must come from round 99, the last one, of whichever writer saved
    // last.
    EXPECT_EQ(final["values"][fmt::format("W{}-00", writer)]["int"], ROUNDS - 1);
    EXPECT_TRUE(NamesStartingWith(SaveDir(), "prefs.json.tmp-").empty());
    EXPECT_TRUE(NamesStartingWith(SaveDir(), "prefs.json.corrupt").empty());
}

TEST_F(PrefsTest, DefaultDirectoryFollowsTheEnvironment) {
    std::error_code ignored;
    // Looked up front, as this is the directory expected when neither variable is usable.
    const fs::path workingDirectory = fs::current_path(ignored);
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        fs::path expected;
        bool warns;
    };
    // An absolute data home wins. A relative, empty or unset one falls through to .local/share
    // under HOME, and when HOME is empty or unset as well, the working directory is used and a
    // warning logged.
    const std::vector<Case> cases = {
        {"/data/me", "/home/me", "/data/me/vornly", false},
        {"relative/data", "/home/me", "/home/me/.local/share/vornly", false},
        {"", "/home/me", "/home/me/.local/share/vornly", false},
        {std::nullopt, "/home/me", "/home/me/.local/share/vornly", false},
        {"/data/me", std::nullopt, "/data/me/vornly", false},
        {std::nullopt, std::nullopt, workingDirectory, true},
        {"relative/data", "", workingDirectory, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("XDG_DATA_HOME={} HOME={}", test.dataHome.value_or("(unset)"),
                                 test.home.value_or("(unset)")));
        const ScopedEnvironment dataHome("XDG_DATA_HOME", test.dataHome);
        // Both variables are controlled in each round, since the machine's real environment would
        // otherwise decide the result. The destructors put them back before the next case.
        const ScopedEnvironment home("HOME", test.home);
        LogCapture capture;
        EXPECT_EQ(Prefs::DefaultDirectory(), test.expected);
        EXPECT_EQ(capture.CountAt(LogLevel::Warning), test.warns ? 1 : 0) << capture.Text();
    }
}

TEST_F(PrefsTest, OpenCreatesMissingDirectoriesWithMode0700) {
    const fs::path directory = Root() / "a" / "b" / "c";
    // The umask strips permission bits and could hide a mode that is too open: 0777 under a mask
    // of 077 also ends up as 0700. With the mask at 0 the requested mode shows. It is put back
    // before the assertion, which may leave the test early.
    const mode_t oldMask = ::umask(0);
    const bool opened = Prefs::Open(directory);
    ::umask(oldMask);
    ASSERT_TRUE(opened);
    EXPECT_EQ(Prefs::Directory(), directory);
    // Each level made on the way is checked, not just the last one.
    for (const fs::path& made : {Root() / "a", Root() / "a" / "b", directory}) {
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
        // 07777 drops the file type bits from st_mode but keeps setuid, setgid and sticky in the
        // comparison.
        EXPECT_EQ(status.st_mode & 07777, 0700u) << made;
    }
}

TEST_F(PrefsTest, StoreIsInMemoryOnlyUntilOpenedAndAfterClose) {
    Prefs::SetInt("Early", 1);
    EXPECT_TRUE(Prefs::Directory().empty());
    // With no directory bound, Save reports success although it writes no file.
    EXPECT_TRUE(Prefs::Save());

    // A directory that cannot exist: Open fails and the store stays in memory.
    WriteText(Root() / "file", "x");
    {
        LogCapture capture;
        // A regular file stands where a parent directory is needed, so "save" cannot be created
        // beneath it.
        EXPECT_FALSE(Prefs::Open(Root() / "file" / "save"));
        EXPECT_EQ(capture.CountAt(LogLevel::Warning), 1) << capture.Text();
    }
    EXPECT_TRUE(Prefs::Directory().empty());
    Prefs::SetInt("Coins", 2);
    EXPECT_TRUE(Prefs::Save());

    // Open replaces the store without saving the old one.
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    EXPECT_FALSE(Prefs::HasKey("Coins"));
    Prefs::SetInt("Unsaved", 3);
    ASSERT_TRUE(Prefs::Open(Root() / "other"));
    EXPECT_FALSE(Prefs::HasKey("Unsaved"));
    EXPECT_FALSE(fs::exists(PrefsPath()));

    Prefs::Close();
    EXPECT_TRUE(Prefs::Directory().empty());
    // Setters work on memory again after Close, so neither of the directories used before may gain
    // a file.
    Prefs::SetInt("AfterClose", 4);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(fs::exists(Root() / "other" / "prefs.json"));
    EXPECT_FALSE(fs::exists(PrefsPath()));
}

// A main file that cannot be read in full is kept aside and the last good save comes back from the
// backup, with one short line; the backup itself is the last save, written whole.
TEST_F(PrefsTest, UnusableFileIsKeptAsideAndTheBackupRestored) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
    };
    // The first case captures this string by reference, so it must live as long as the list. It
    // puts 100,000 brackets inside one another, which would exhaust the stack of a reader that
    // recurses once per level.
    const std::string deep = "{\"version\":1,\"values\":{\"a\":{\"int\":" + std::string(100000, '[') +
                             std::string(100000, ']') + "}}}";
    // A FIFO without a writer blocks a plain open for reading, so a store that does not guard
    // against it would hang this test and not merely fail it. The lambdas get the path of
    // prefs.json and need that name to be free.
    const std::vector<Case> cases = {
        {"nested 100,000 deep", [&](const fs::path& file) { WriteText(file, deep); }},
        {"cut off",
         [](const fs::path& file) { WriteText(file, "{\"version\":1,\"values\":{\"Coins\":{\"int\"\xff"); }},
        {"larger than the cap",
         [](const fs::path& file) {
             std::string big = "{\"version\":1,\"values\":{\"Pad\":{\"string\":\"";
             // The padding alone is as large as the cap, so the JSON around it takes the file over
             // the limit.
             big += std::string(PrefsFile::MAX_FILE_BYTES, 'x') + "\"}}}";
             WriteText(file, big);
         }},
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a directory", [](const fs::path& file) { fs::create_directory(file); }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const fs::path directory = Root() / fmt::format("case{}", i);
        ASSERT_TRUE(Prefs::Open(directory));
        Prefs::SetInt("Wins", 40);
        ASSERT_TRUE(Prefs::SetString("Skin", "Knight"));
        ASSERT_TRUE(Prefs::Save());
        // The backup equals the main file right after a save, which is why a restore below can
        // bring back the newest values.
        EXPECT_EQ(ReadText(directory / "prefs.json.bak"), ReadText(directory / "prefs.json"));
        Prefs::Close();
        // The good file has to go first, because mkfifo fails on a name that exists and a
        // directory cannot be made over a file.
        fs::remove(directory / "prefs.json");
        cases[i].plant(directory / "prefs.json");

        LogCapture capture;
        ASSERT_TRUE(Prefs::Open(directory));
        EXPECT_TRUE(Prefs::RestoredFromBackup());
        EXPECT_TRUE(Prefs::TakeRestoredFromBackupNotice()); // the player is told once
        EXPECT_FALSE(Prefs::TakeRestoredFromBackupNotice());
        EXPECT_EQ(Prefs::GetInt("Wins"), 40);
        EXPECT_EQ(Prefs::GetString("Skin"), "Knight");
        ASSERT_EQ(capture.Lines().size(), 1u) << capture.Text();
        // Parser messages can quote their input. The length limit and the byte checks keep a huge
        // document or a raw 0xff byte out of the log line.
        EXPECT_LT(capture.Lines()[0].text.size(), 400u) << capture.Text();
        EXPECT_TRUE(Utf8::IsValid(capture.Lines()[0].text));
        EXPECT_EQ(capture.Lines()[0].text.find('\xff'), std::string::npos);
        EXPECT_TRUE(capture.Contains("restored the last good save from prefs.json.bak")) << capture.Text();
        ASSERT_EQ(NamesStartingWith(directory, "prefs.json.corrupt-").size(), 1u);
        // Restoring fills memory only; the main file stays absent until the next save.
        EXPECT_FALSE(fs::exists(directory / "prefs.json"));

        // The next save writes a fresh main file; the bad one stays aside.
        ASSERT_TRUE(Prefs::Save());
        ASSERT_TRUE(Prefs::Open(directory));
        EXPECT_FALSE(Prefs::RestoredFromBackup());
        EXPECT_EQ(Prefs::GetInt("Wins"), 40);
        EXPECT_EQ(NamesStartingWith(directory, "prefs.json.corrupt-").size(), 1u);
    }
}

TEST_F(PrefsTest, UnusableFileWithoutAGoodBackupStartsEmptyAndKeepsBothAside) {
    ASSERT_TRUE(fs::create_directories(SaveDir()));
    WriteText(PrefsPath(), "garbage");
    WriteText(SaveDir() / "prefs.json.bak", "more garbage");
    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    EXPECT_FALSE(Prefs::RestoredFromBackup());
    // Two bad files still make one line, which states the outcome: there was nothing to restore.
    ASSERT_EQ(capture.Lines().size(), 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("starting with empty preferences")) << capture.Text();
    EXPECT_EQ(NamesStartingWith(SaveDir(), "prefs.json.corrupt-").size(), 1u);
    // The backup's copy has a stem of its own, so the prefix used for the main file's copy does
    // not match it and each is counted separately.
    EXPECT_EQ(NamesStartingWith(SaveDir(), "prefs.json.bak.corrupt-").size(), 1u);
}

TEST_F(PrefsTest, FileOfANewerFormatIsLeftUntouchedAndNothingIsSaved) {
    ASSERT_TRUE(fs::create_directories(SaveDir()));
    // The file is well formed apart from its version, and it has a member that version 1 lacks, so
    // rewriting it in the older layout would lose data.
    const std::string newer = "{\"version\":2,\"values\":{\"Wins\":{\"int\":40}},\"extra\":[1]}";
    WriteText(PrefsPath(), newer);
    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    EXPECT_TRUE(Prefs::IsSavingDisabled());
    ASSERT_EQ(capture.Lines().size(), 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("does not save progress")) << capture.Text();
    Prefs::SetInt("Wins", 1);
    // Called twice to show that the refusal adds no lines: the one from Open already told the
    // player.
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(capture.Lines().size(), 1u) << capture.Text();
    EXPECT_EQ(ReadText(PrefsPath()), newer);
    EXPECT_FALSE(fs::exists(SaveDir() / "prefs.json.bak"));
    // The trailing dot matters. It matches a backup, a temporary or a copy set aside, but not
    // prefs.json itself.
    EXPECT_TRUE(NamesStartingWith(SaveDir(), "prefs.json.").empty());
}

// A second process on the same directory finds the lock held for the first one's whole run and
// gives up after a bounded wait, rather than load values the first is about to overwrite.
TEST_F(PrefsTest, TheLockIsHeldFromOpenToCloseAndASecondOpenGivesUp) {
    ASSERT_TRUE(Prefs::Open(SaveDir()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The two processes share one open file description after the fork. Closing the child's
        // descriptor leaves the parent's lock in place, whereas an explicit unlock through it
        // would release the lock for both, and the Open below would succeed.
        Prefs::Close(); // the inherited descriptor shares our lock; the new open must not
        const auto start = std::chrono::steady_clock::now();
        const bool opened = Prefs::Open(SaveDir());
        const auto waited = std::chrono::steady_clock::now() - start;
        // The wait has a floor as well as a ceiling. Much less than LOCK_WAIT_MS means Open gave
        // up without really waiting; three times as much means the limit did not hold. The 100 ms
        // below the limit leaves room for timing differences.
        const bool bounded = waited >= std::chrono::milliseconds(Prefs::LOCK_WAIT_MS - 100) &&
                             waited < std::chrono::milliseconds(Prefs::LOCK_WAIT_MS * 3);
        ::_exit(!opened && Prefs::IsLockedElsewhere() && bounded ? 0 : 1);
    }
    // The child is reaped before the parent closes its store, so the lock is held for the child's
    // whole attempt.
    EXPECT_EQ(ExitCodeOf(child), 0);
    // Once the first store is closed, the directory is free again.
    Prefs::Close();
    const pid_t second = ::fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        ::_exit(Prefs::Open(SaveDir()) && !Prefs::IsLockedElsewhere() ? 0 : 1);
    }
    EXPECT_EQ(ExitCodeOf(second), 0);
}

// A lock file that cannot be locked (a directory, a FIFO) never blocks start-up: loading goes on,
// saving fails with one line, backs off, and says once when it works again.
TEST_F(PrefsTest, AnUnusableLockFileFailsSavesOnceLoudlyUntilItIsFixed) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "directory");
        const fs::path directory = Root() / (fifo ? "fifo" : "dir");
        ASSERT_TRUE(Prefs::Open(directory));
        Prefs::SetInt("Wins", 7);
        ASSERT_TRUE(Prefs::Save());
        // The store is closed before the lock file is replaced, so the next Open has to deal with
        // the planted entry and not with a descriptor it already holds.
        Prefs::Close();
        fs::remove(directory / "prefs.lock");
        if (fifo) {
            ASSERT_EQ(::mkfifo((directory / "prefs.lock").c_str(), 0600), 0);
        } else {
            fs::create_directory(directory / "prefs.lock");
        }
        LogCapture capture;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(Prefs::Open(directory));
        // The wait is meant for a lock that another process holds. An entry that cannot be locked
        // at all has to be recognised without using up that time.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(Prefs::LOCK_WAIT_MS));
        EXPECT_EQ(Prefs::GetInt("Wins"), 7);
        EXPECT_EQ(capture.Lines().size(), 1u) << capture.Text();
        Prefs::SetInt("Wins", 8);
        int attempts = 0;
        for (; attempts < 40; ++attempts) {
            EXPECT_FALSE(Prefs::Save());
        }
        // Forty failed saves add one line in total, on top of the one from Open.
        EXPECT_EQ(capture.Lines().size(), 2u) << capture.Text();
        EXPECT_TRUE(capture.Contains(fifo ? "not a regular file" : "Is a directory")) << capture.Text();
        fs::remove(directory / "prefs.lock");
        bool saved = false;
        // There is no sleep between the calls, so the back-off has to run out within 64 of them,
        // even after the forty failures above. The counter also rises on the call that succeeds,
        // so a value of 1 would mean the first try got through without any back-off.
        for (attempts = 0; attempts < 64 && !saved; ++attempts) {
            saved = Prefs::Save();
        }
        EXPECT_TRUE(saved);
        EXPECT_GT(attempts, 1); // backed off
        // One line each for the open, the failing saves and the recovery.
        EXPECT_EQ(capture.Lines().size(), 3u) << capture.Text();
        EXPECT_TRUE(capture.Contains("works again")) << capture.Text();
        ASSERT_TRUE(Prefs::Open(directory));
        EXPECT_EQ(Prefs::GetInt("Wins"), 8);
    }
}

} // namespace
} // namespace Engine
