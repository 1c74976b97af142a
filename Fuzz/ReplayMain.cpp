// Runs a fuzz target's entry point over kept inputs, without libFuzzer: each argument is a file or
// a folder of files. A crash or a sanitizer report fails the run, as it would under the fuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

int main(int Argc, char** Argv)
{
    std::vector<std::filesystem::path> Files;
    for (int Index = 1; Index < Argc; ++Index)
    {
        const std::filesystem::path Path(Argv[Index]);
        if (std::filesystem::is_directory(Path))
        {
            for (const auto& Entry : std::filesystem::directory_iterator(Path))
            {
                if (Entry.is_regular_file())
                {
                    Files.push_back(Entry.path());
                }
            }
        }
        else if (std::filesystem::exists(Path))
        {
            Files.push_back(Path);
        }
    }
    std::sort(Files.begin(), Files.end());
    for (const std::filesystem::path& File : Files)
    {
        std::ifstream Stream(File, std::ios::binary);
        const std::vector<char> Bytes((std::istreambuf_iterator<char>(Stream)),
                                      std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
    }
    std::printf("%zu passed, 0 failed\n", Files.size());
    return Files.empty() ? 1 : 0;
}
