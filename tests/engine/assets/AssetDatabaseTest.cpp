/*
 * Exercises loading assets by id against real files in a temporary tree whose data folder is the
 * single root. Each fixture test gets its own tree and database with two record types registered,
 * so remembered records and failures do not carry over. The tests climb from id to file, to
 * size-limited text, to JSON with capped nesting, to a typed record the database keeps. Calls
 * given a Diagnostics collect the problem there; calls without one send it to the log, where
 * repeats are suppressed.
 */
#include "engine/assets/AssetDatabase.h"

#include "TempTree.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Engine {
namespace {

// A bad id fails the test but does not stop it, since a fatal gtest assertion needs a function
// returning void. Falling back to an empty AssetId avoids reading an empty optional.
AssetId Id(std::string_view text) {
    std::optional<AssetId> id = AssetId::Parse(text);
    EXPECT_TRUE(id.has_value()) << text;
    return id.value_or(AssetId());
}

// Small records standing in for the game's data assets.
struct SpeedConfig : DataAsset {
    float speed = 1.0f;
};
struct OtherConfig : DataAsset {};

class AssetDatabaseTest : public ::testing::Test {
protected:
    // The folder has to exist before it is added, because a missing directory is refused. Each
    // type is registered under the name a file gives in its "type" member.
    AssetDatabaseTest() {
        tree.MakeDir("data");
        database.Roots().Add(tree / "data");
        database.RegisterDataType<SpeedConfig>(
            "SpeedConfig",
            [](const nlohmann::json& document, const std::string& file, Diagnostics& diagnostics) {
                auto config = std::make_unique<SpeedConfig>();
                const auto speed = document.find("speed");
                // The end check comes first, as dereferencing the end iterator is invalid. A speed
                // of "fast" is reported at /speed and the loader returns null, which LoadData
                // passes on as nullptr.
                if (speed == document.end() || !speed->is_number()) {
                    diagnostics.Error(file, "/speed", "a number",
                                      speed == document.end() ? "nothing" : Diagnostics::Describe(*speed));
                    return std::unique_ptr<DataAsset>();
                }
                config->speed = speed->get<float>();
                return std::unique_ptr<DataAsset>(std::move(config));
            });
        database.RegisterDataType<OtherConfig>("OtherConfig",
                                               [](const nlohmann::json& document, const std::string&,
                                                  Diagnostics&) -> std::unique_ptr<DataAsset> {
                                                   if (document.contains("throw")) {
                                                       throw std::runtime_error("broken on purpose");
                                                   }
                                                   return std::make_unique<OtherConfig>();
                                               });
    }

    std::string File(std::string_view relative) const { return (tree / relative).generic_string(); }

    // Declared before database so that it is built first and destroyed last, and so outlives the
    // database that reads from it.
    TestSupport::TempTree tree{"asset-database"};
    AssetDatabase database;
};

TEST_F(AssetDatabaseTest, IsTheCurrentDatabaseWhileItLives) {
    EXPECT_TRUE(AssetDatabase::HasCurrent());
    EXPECT_EQ(&AssetDatabase::Current(), &database);
}

// A plain TEST, because the fixture's own database would still be alive at the check. The inner
// braces end the local one's lifetime first.
TEST(AssetDatabaseLifetimeTest, DestroyingMakesNoneCurrent) {
    { AssetDatabase database; }
    EXPECT_FALSE(AssetDatabase::HasCurrent());
}

TEST_F(AssetDatabaseTest, ReadTextRefusesFilesOverTheSizeLimit) {
    EXPECT_EQ(database.FileSizeLimit(), 8u * 1024 * 1024);
    tree.Write("data/templates/big.json", std::string(100, ' '));
    const AssetId big = Id("template:big");

    // The limit is inclusive: 100 bytes pass at a limit of 100 and fail at 99.
    database.SetFileSizeLimit(100);
    Diagnostics diagnostics;
    EXPECT_EQ(database.ReadText(big, diagnostics), std::string(100, ' '));

    database.SetFileSizeLimit(99);
    EXPECT_FALSE(database.ReadText(big, diagnostics).has_value());
    EXPECT_EQ(diagnostics.ToString(),
              File("data/templates/big.json") + ": is 100 bytes, larger than the limit of 99");

    // The failure collected above does not use up the single log line: the first call without a
    // Diagnostics still logs, and the second stays silent.
    LogCapture log;
    EXPECT_FALSE(database.ReadText(big).has_value());
    EXPECT_FALSE(database.ReadText(big).has_value());
    EXPECT_EQ(log.Count("larger than the limit of 99"), 1) << log.Text(); // logged once per database
}

TEST_F(AssetDatabaseTest, ReadJsonReportsWhereTheTextBreaksAndCapsNesting) {
    // The first line takes 9 bytes with its newline, and the brace that cuts off "tru" is the
    // tenth character of the second, so the parser stops at byte 9 + 10 = 19.
    tree.Write("data/templates/broken.json", "{\"a\": 1,\n \"b\": tru}");
    // Of the 200 opening brackets, the 129th is the first past the limit of 128, which is why byte
    // 129 is reported.
    tree.Write("data/templates/deep.json", std::string(200, '[') + std::string(200, ']'));
    tree.Write("data/templates/fine.json", std::string(100, '[') + "\"[[[[\"" + std::string(100, ']'));

    Diagnostics diagnostics;
    EXPECT_FALSE(database.ReadJson(Id("template:broken"), diagnostics).has_value());
    EXPECT_FALSE(database.ReadJson(Id("template:deep"), diagnostics).has_value());
    const std::optional<LoadedJson> fine = database.ReadJson(Id("template:fine"), diagnostics);
    ASSERT_TRUE(fine.has_value());
    EXPECT_EQ(fine->file, File("data/templates/fine.json"));
    ASSERT_EQ(diagnostics.Count(), 2) << diagnostics.ToString();
    // Searching backwards from position 0 can match just at the start, so this is a prefix test;
    // more of the parser's wording may follow.
    EXPECT_EQ(diagnostics.Entries()[0].ToString().rfind(
                  File("data/templates/broken.json") +
                      ": is not valid JSON (byte 19): parse error at line 2, column 10",
                  0),
              0u)
        << diagnostics.Entries()[0].ToString();
    EXPECT_EQ(diagnostics.Entries()[1].ToString(),
              File("data/templates/deep.json") + ": nests deeper than the limit of 128 (byte 129)");
}

TEST_F(AssetDatabaseTest, LoggingResolveReportsAnEscapeOnceNamingIdAndRoot) {
    tree.Write("outside/road.json", "{}");
    tree.Link("data/templates/road.json", tree / "outside/road.json");
    LogCapture log;
    EXPECT_FALSE(database.Resolve(Id("template:road")).has_value());
    EXPECT_FALSE(database.ReadText(Id("template:road")).has_value());
    EXPECT_EQ(log.Count("template:road leads to"), 1) << log.Text();
    EXPECT_EQ(log.Count("outside the asset root " + File("data")), 1) << log.Text();
}

TEST_F(AssetDatabaseTest, ADataAssetIsOneObjectForTheWholeRun) {
    tree.Write("data/tuning.json", R"({"type": "SpeedConfig", "speed": 2.5})");
    const AssetId tuning = Id("data:tuning");

    SpeedConfig* first = database.LoadData<SpeedConfig>(tuning);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->speed, 2.5f);
    EXPECT_EQ(first->Id(), tuning);

    first->speed = 7.0f; // a user tunes the shared record
    tree.Write("data/tuning.json", R"({"type": "SpeedConfig", "speed": 3})");
    // The speed is still 7 rather than 3: a later load returns the remembered object and does not
    // take in the changed file.
    SpeedConfig* second = database.LoadData<SpeedConfig>(tuning);
    EXPECT_EQ(second, first);
    EXPECT_FLOAT_EQ(second->speed, 7.0f);
    EXPECT_EQ(database.LoadData<DataAsset>(tuning), first); // a base type is fine too
}

struct BadData {
    const char* stem; // data:<stem>, in <root>/<stem>.json
    const char* text; // nullptr: no file at all
    bool askOther;    // load as OtherConfig instead of SpeedConfig
    std::string line; // the problem, after "<file>: " (after "data:<stem>: " when there is no file)
};

TEST_F(AssetDatabaseTest, ABrokenDataAssetGivesNullptrAndOneClearLineOnce) {
    // The truncated text is 23 bytes long, so the parser fails one past its end, at byte 24. Known
    // types are expected in name order, although SpeedConfig is registered first.
    const BadData cases[] = {
        {"missing", nullptr, false, "not found (looked for missing.json in the asset roots: "},
        {"truncated", "{\"type\": \"SpeedConfig\",", false,
         "is not valid JSON (byte 24): parse error at line 1, column 24"},
        {"array", "[1, 2]", false, "expected an object with a \"type\", found an array"},
        {"untyped", "{\"speed\": 1}", false,
         "/type: expected a string naming the data type, found no \"type\" member"},
        {"numbered", "{\"type\": 3}", false,
         "/type: expected a string naming the data type, found the number 3"},
        {"unknown", "{\"type\": \"GameConfig\"}", false,
         "/type: expected a known data type (OtherConfig, SpeedConfig), found a string \"GameConfig\""},
        {"mistyped", "{\"type\": \"SpeedConfig\", \"speed\": 1}", true,
         "/type: expected OtherConfig (as the code asks for data:mistyped), found a string \"SpeedConfig\""},
        {"refused", "{\"type\": \"SpeedConfig\", \"speed\": \"fast\"}", false,
         "/speed: expected a number, found a string \"fast\""},
        {"throwing", "{\"type\": \"OtherConfig\", \"throw\": true}", true,
         "the OtherConfig loader failed: broken on purpose"},
    };
    for (const BadData& bad : cases) {
        const std::string stem = bad.stem;
        // With no file there is no path to name, so the message starts with the id, as in
        // "data:missing: not found".
        const std::string prefix = bad.text != nullptr ? File("data/" + stem + ".json") : "data:" + stem;
        if (bad.text != nullptr) {
            tree.Write("data/" + stem + ".json", bad.text);
        }
        const AssetId id = Id("data:" + stem);
        // An empty pack picks the logging form of LoadData and one argument the collecting form.
        // The return type is spelled out because the two branches yield different pointer types.
        const auto load = [&](auto&&... diagnostics) -> DataAsset* {
            if (bad.askOther) {
                return database.LoadData<OtherConfig>(id, diagnostics...);
            }
            return database.LoadData<SpeedConfig>(id, diagnostics...);
        };

        LogCapture log;
        EXPECT_EQ(load(), nullptr) << stem;
        EXPECT_EQ(load(), nullptr) << stem; // remembered, not logged again
        EXPECT_EQ(log.CountAt(LogLevel::Error), 1) << stem << ":\n" << log.Text();
        EXPECT_EQ(log.Count(prefix + ": " + bad.line), 1) << stem << ":\n" << log.Text();

        Diagnostics diagnostics; // a caller that collects still learns why
        // The load has already failed twice by now, and the reason must still reach this caller
        // although the log stays quiet.
        EXPECT_EQ(load(diagnostics), nullptr) << stem;
        ASSERT_EQ(diagnostics.Count(), 1) << stem << ":\n" << diagnostics.ToString();
        EXPECT_EQ(diagnostics.Entries()[0].ToString().rfind(prefix + ": " + bad.line, 0), 0u)
            << stem << ":\n"
            << diagnostics.ToString();
    }
}

TEST_F(AssetDatabaseTest, ACycleOfDataAssetsFailsInsteadOfRecursing) {
    // A record that loads the record its "next" names while it is built.
    struct Chain : DataAsset {
        Chain* next = nullptr;
    };
    // The loader calls back into the database in the middle of a load. Loading data:a asks for
    // data:b, which asks for data:a again while it is unfinished; that request fails, b's loader
    // returns null, then a's does too, and the outer call gives nullptr.
    database.RegisterDataType<Chain>(
        "Chain", [this](const nlohmann::json& document, const std::string&, Diagnostics& diagnostics) {
            auto chain = std::make_unique<Chain>();
            // Passing on the same diagnostics lets the innermost failure reach the outer caller.
            chain->next = database.LoadData<Chain>(Id(document.at("next").get<std::string>()), diagnostics);
            return chain->next != nullptr ? std::unique_ptr<DataAsset>(std::move(chain)) : nullptr;
        });
    tree.Write("data/a.json", R"({"type": "Chain", "next": "data:b"})");
    tree.Write("data/b.json", R"({"type": "Chain", "next": "data:a"})");

    Diagnostics diagnostics;
    EXPECT_EQ(database.LoadData<Chain>(Id("data:a"), diagnostics), nullptr);
    EXPECT_NE(diagnostics.ToString().find("data:a is needed while it loads (a cycle of data assets)"),
              std::string::npos)
        << diagnostics.ToString();
}

} // namespace
} // namespace Engine
