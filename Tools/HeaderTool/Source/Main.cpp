// ulvo-uht: reads the reflection markup of one header and writes its registration code.
//
//     ulvo-uht --module <name> --output <dir> <header.h>
//
// writes <dir>/<Base>.generated.h and <dir>/<Base>.gen.cpp. A header it cannot read fails with
// "<header>:<line>: error: <message>" and exit code 1.

#include "CodeWriter.h"
#include "Diagnostics.h"
#include "HeaderParser.h"
#include "Tokenizer.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace
{
// ParseOptions requires all three fields, so an empty string here means the argument was not
// given.
struct FOptions
{
    std::string ModuleName;
    std::string OutputDir;
    std::string HeaderPath;
};

// Returns 2 so that a build script can tell a bad command line from a header that failed, which
// returns 1.
int Usage()
{
    std::cerr << "usage: ulvo-uht --module <name> --output <dir> <header.h>\n";
    return 2;
}

// Arguments may come in any order. A repeated --module or --output keeps the last value, but a
// second header path is refused because HeaderPath is already filled.
bool ParseOptions(int Argc, char** Argv, FOptions& Options)
{
    for (int Index = 1; Index < Argc; ++Index)
    {
        const std::string Arg = Argv[Index];
        // The bound check keeps ++Index inside Argv. With `--module` as the last argument the test
        // fails, the leading '-' rules out a header path, and the call returns false.
        if (Arg == "--module" && Index + 1 < Argc)
        {
            Options.ModuleName = Argv[++Index];
        }
        else if (Arg == "--output" && Index + 1 < Argc)
        {
            Options.OutputDir = Argv[++Index];
        }
        else if (!Arg.empty() && Arg[0] != '-' && Options.HeaderPath.empty())
        {
            Options.HeaderPath = Arg;
        }
        else
        {
            return false;
        }
    }
    return !Options.ModuleName.empty() && !Options.OutputDir.empty() && !Options.HeaderPath.empty();
}

// A failed open leaves the stream in a failed state in which the insertion does nothing, so the
// single test at the end also reports a path that cannot be opened. The directory must already
// exist.
bool WriteFile(const std::filesystem::path& Path, const std::string& Text)
{
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File << Text;
    return bool(File);
}
} // namespace

int main(int Argc, char** Argv)
{
    FOptions Options;
    if (!ParseOptions(Argc, Argv, Options))
    {
        return Usage();
    }
    // Made absolute so that messages and the generated code name the header the same way from any
    // working directory.
    const std::filesystem::path Header = std::filesystem::absolute(Options.HeaderPath).lexically_normal();
    std::ifstream File(Header, std::ios::binary);
    if (!File)
    {
        std::cerr << Header.string() << ": error: cannot open the header\n";
        return 1;
    }
    std::stringstream Buffer;
    Buffer << File.rdbuf();
    const std::string Source = Buffer.str();
    // `Wheel.h` gives `Wheel`, and so `Wheel.generated.h` and `Wheel.gen.cpp`. The parser receives
    // the same generated header name.
    const std::string BaseName = Header.stem().string();

    const std::filesystem::path OutputDir(Options.OutputDir);
    const std::filesystem::path GeneratedHeader = OutputDir / (BaseName + ".generated.h");
    const std::filesystem::path GeneratedSource = OutputDir / (BaseName + ".gen.cpp");
    try
    {
        // The parser keeps references to Source and Tokens, so both must stay alive until Parse
        // returns.
        FTokenizer Tokenizer(Source);
        const std::vector<FToken> Tokens = Tokenizer.Tokenize();
        FHeaderParser Parser(Source, Tokens, Tokenizer.GetIncludes(), BaseName + ".generated.h");
        const FHeaderModel Model = Parser.Parse();

        FCodeWriter::FSettings Settings;
        Settings.HeaderPath = Header.string();
        Settings.ModuleName = Options.ModuleName;
        Settings.BaseName = BaseName;
        Settings.GenCppPath = std::filesystem::absolute(GeneratedSource).lexically_normal().string();
        const FCodeWriter Writer(Model, Settings);

        // A header that fails to parse throws before this point, so its earlier output files stay
        // as they were.
        std::filesystem::create_directories(OutputDir);
        if (!WriteFile(GeneratedHeader, Writer.WriteGeneratedHeader()) ||
            !WriteFile(GeneratedSource, Writer.WriteGeneratedSource()))
        {
            std::cerr << Header.string() << ": error: cannot write to " << OutputDir.string() << "\n";
            return 1;
        }
    }
    catch (const FHeaderError& Error)
    {
        std::cerr << Header.string() << ":" << Error.GetLine() << ": error: " << Error.what() << "\n";
        return 1;
    }
    return 0;
}
