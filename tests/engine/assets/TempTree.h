#pragma once
// A scratch directory for one test under $VORNLY_TEST_TMP (or the system temp directory), removed
// when the test ends, with helpers to write files and make links inside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace TestSupport {

class TempTree {
public:
    explicit TempTree(std::string_view name) {
        const char* base = std::getenv("VORNLY_TEST_TMP");
        const std::filesystem::path root = base != nullptr && *base != '\0'
                                               ? std::filesystem::path(base)
                                               : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        std::string pattern = (root / (std::string(name) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make " << pattern;
        }
        // Canonical, so expected paths in messages match what the code reports.
        _path = std::filesystem::canonical(pattern);
    }
    ~TempTree() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(std::string_view relative) const { return _path / relative; }

    /// Writes `text` to the file at `relative`, making its folders.
    std::filesystem::path Write(std::string_view relative, std::string_view text) const {
        const std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return file;
    }
    /// Makes a link at `relative` pointing to `target` (as written: relative or absolute).
    void Link(std::string_view relative, const std::filesystem::path& target) const {
        const std::filesystem::path link = _path / relative;
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(target, link);
    }
    void MakeDir(std::string_view relative) const { std::filesystem::create_directories(_path / relative); }

private:
    std::filesystem::path _path;
};

} // namespace TestSupport
