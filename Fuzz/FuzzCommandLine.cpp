// The command line: the launcher's parser, then the game's switch and value look-ups on what it
// passes on. One argument a line of the input.
#include "Launch/LaunchOptions.h"
#include "Misc/Parse.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    std::vector<std::string> Words = {"ulvo"};
    size_t Start = 0;
    while (Start <= Text.size())
    {
        const size_t End = std::min(Text.find('\n', Start), Text.size());
        Words.push_back(Text.substr(Start, End - Start));
        Start = End + 1;
    }
    std::vector<const char*> Argv;
    for (const std::string& Word : Words)
    {
        Argv.push_back(Word.c_str());
    }
    FLaunchOptions Options;
    TArray<FString> Warnings;
    FString Error;
    if (!Options.Parse(static_cast<int>(Argv.size()), Argv.data(), Warnings, Error) && Error.IsEmpty())
    {
        __builtin_trap();
    }
    const TCHAR* CommandLine = *Options.CommandLine;
    FString Value;
    FParse::Param(CommandLine, TEXT("TripDemo"));
    FParse::Value(CommandLine, TEXT("CastleStart="), Value);
    int32 Number = 0;
    FParse::Value(CommandLine, TEXT("Seed="), Number);
    for (const TCHAR* Stream = CommandLine; FParse::Token(Stream, Value, true);)
    {
    }
    // The raw bytes in a buffer of exactly their size, so a read past the end is caught.
    const std::unique_ptr<char[]> Exact(new char[Text.size() + 1]);
    std::memcpy(Exact.get(), Text.c_str(), Text.size() + 1);
    const TCHAR* Raw = Exact.get();
    while (FParse::Token(Raw, Value, true))
    {
    }
    const TCHAR* Lines = Exact.get();
    while (FParse::Line(&Lines, Value))
    {
    }
    const TCHAR* Command = Exact.get();
    FParse::Command(&Command, TEXT("HighResShot"));
    return 0;
}
