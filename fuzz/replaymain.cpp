// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target's LLVMFuzzerTestOneInput once on every file named, or found in a
// directory named, on the command line: how the normal sanitizer build replays a corpus
// as a test, without clang and its fuzzer runtime.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const fs::path &argument)
{
    if (!fs::is_directory(argument))
        return {argument};
    std::vector<fs::path> files;
    for (const fs::directory_entry &entry : fs::directory_iterator(argument)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    // An oracle that does not hold aborts, which libFuzzer needs to keep the input; here
    // it is a failing test, which CTest can be told to expect (WILL_FAIL).
    std::signal(SIGABRT, [](int) { std::_Exit(1); });
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path &file : inputsOf(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 1;
            }
            const std::vector<char> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A heap block of exactly the input's size, as libFuzzer passes it, so that
            // AddressSanitizer sees a read one byte past the end.
            const std::size_t size = read.size();
            const auto bytes = std::make_unique<std::uint8_t[]>(size);
            std::copy(read.begin(), read.end(), bytes.get());
            std::fprintf(stderr, "%s (%zu bytes)\n", file.c_str(), size);
            LLVMFuzzerTestOneInput(bytes.get(), size);
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "no inputs: name corpus directories or files\n");
        return 1;
    }
    std::fprintf(stderr, "%d inputs replayed\n", replayed);
    return 0;
}
