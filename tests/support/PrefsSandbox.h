#pragma once
// PrefsSandbox: a preference store of its own for one test. Opens Prefs on a fresh directory
// under $VORNLY_TEST_TMP (or the system temp directory), drops the Saves catalogue so the test
// starts from an empty store, and undoes both (and removes the directory) when it goes.
#include "engine/core/Prefs.h"
#include "game/Foundation/Saves.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Modules::Saves {

class PrefsSandbox {
public:
    PrefsSandbox() : _directory(MakeDirectory()) {
        EXPECT_TRUE(Engine::Prefs::Open(_directory));
        Saves::ResetForTests();
    }
    ~PrefsSandbox() {
        Saves::ResetForTests();
        Engine::Prefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(_directory, ignored);
    }
    PrefsSandbox(const PrefsSandbox&) = delete;
    PrefsSandbox& operator=(const PrefsSandbox&) = delete;

    /// Drops the store in memory (unsaved changes included) and loads what reached the disk, as
    /// the next run of the game would; Saves is rebuilt on its next use.
    void Reopen() const {
        EXPECT_TRUE(Engine::Prefs::Open(_directory));
        Saves::ResetForTests();
    }

private:
    static std::filesystem::path MakeDirectory() {
        const char* root = std::getenv("VORNLY_TEST_TMP");
        const std::filesystem::path base = root != nullptr && *root != '\0'
                                               ? std::filesystem::path(root)
                                               : std::filesystem::temp_directory_path();
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        const std::filesystem::path directory = base / ("prefs-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(directory);
        return directory;
    }

    std::filesystem::path _directory;
};

} // namespace Modules::Saves
