// Runs fuzz inputs through the fuzz target without libFuzzer: every file named on the command line
// (or found in a named directory) once. The regression test replays the inputs that once crashed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
                if (entry.is_regular_file()) {
                    replayed += Replay(entry.path());
                }
            }
        } else if (std::filesystem::is_regular_file(path)) {
            replayed += Replay(path);
        } else {
            std::fprintf(stderr, "fuzz-replay: %s: no such file or directory\n", argv[i]);
            return 2;
        }
    }
    std::printf("fuzz-replay: %d inputs replayed without a crash\n", replayed);
    return 0;
}
