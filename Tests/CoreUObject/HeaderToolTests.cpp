/*
 * Runs the header tool as a separate process on small headers and checks its exit code, error text
 * and generated files. Each test writes a header into its own temporary directory, runs the tool
 * through the shell with stderr sent to a file, then reads that file back. Malformed input must
 * exit with 1 and report the header path and line, while a good header must produce a generated
 * include and a source file. The expected line numbers depend on the exact newlines in the header
 * strings, so editing a string can shift them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

// Runs the real ulvo-uht on headers written here and checks how it answers.

namespace
{
struct FToolRun
{
    // Stays -1 when the tool did not exit normally, which matches neither the 0 nor the 1 that
    // tests expect.
    int ExitCode = -1;
    std::string Errors;
};

class HeaderToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel test processes apart, and the test name separates tests
        // within one process.
        Dir = std::filesystem::temp_directory_path() / ("ulvo-uht-test-" + std::to_string(::getpid())) /
              Info->name();
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    // Removes the per-process directory above Dir, so nothing is left in the temporary folder.
    void TearDown() override { std::filesystem::remove_all(Dir.parent_path()); }

    std::filesystem::path Write(const std::string& Name, const std::string& Text) const
    {
        const std::filesystem::path Path = Dir / Name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the tool is started. Opening it also truncates the file, which lets a test write Probe.h
        // again.
        std::ofstream(Path) << Text;
        return Path;
    }

    FToolRun Run(const std::filesystem::path& Header) const
    {
        const std::filesystem::path ErrorFile = Dir / "errors.txt";
        // Every path is quoted because the string goes through the shell, where a space would
        // otherwise split an argument. Only stderr is redirected, so Errors holds no standard
        // output.
        const std::string Command = std::string("\"") + ULVO_UHT_PATH + "\" --module probe --output \"" +
                                    (Dir / "out").string() + "\" \"" + Header.string() + "\" 2> \"" +
                                    ErrorFile.string() + "\"";
        FToolRun Result;
        const int Status = std::system(Command.c_str());
        // std::system returns a wait status rather than the exit code; a tool killed by a signal
        // has no exit code and becomes -1.
        Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
        std::stringstream Text;
        Text << std::ifstream(ErrorFile).rdbuf();
        Result.Errors = Text.str();
        return Result;
    }

    std::filesystem::path Dir;
};

struct FMalformedCase
{
    const char* Label;
    const char* Body; // goes after the includes, which take lines 1 to 3
    int Line;
    const char* Message;
};

// Ends with a newline, so Body starts on a line of its own. The generated include is last, as the
// tool demands, so these cases fail for their own reason and not for include order.
const char* const Preamble = "#pragma once\n#include \"CoreMinimal.h\"\n#include \"Probe.generated.h\"\n";
} // namespace

TEST_F(HeaderToolTest, MalformedHeadersFailWithFileAndLine)
{
    // Line counting for the first case: UCLASS is 4, class is 5, the brace is 6, GENERATED_BODY is
    // 7, and the bad UPROPERTY is 8. The reported line depends on the fault: the bit-field and C
    // array are reported at the declaration on 9, but the TMap at its UPROPERTY on 8, and an
    // unclosed body at its opening brace on 6.
    const FMalformedCase Cases[] = {
        {"unknown property specifier",
         "UCLASS()\nclass UProbe : public UObject\n{\n    GENERATED_BODY()\n"
         "    UPROPERTY(EditEverywhere)\n    float Speed;\n};\n",
         8, "unknown property specifier 'EditEverywhere'"},
        {"missing GENERATED_BODY",
         "UCLASS()\nclass UProbe : public UObject\n{\n    UPROPERTY()\n    int32 A;\n};\n", 6,
         "has no GENERATED_BODY()"},
        {"property without a name",
         "USTRUCT()\nstruct FProbe\n{\n    GENERATED_BODY()\n    UPROPERTY()\n    float;\n};\n", 9,
         "expected a type and a name"},
        {"bit-field",
         "UCLASS()\nclass UProbe : public UObject\n{\n    GENERATED_BODY()\n    UPROPERTY()\n"
         "    uint8 bFlag : 1;\n};\n",
         9, "bit-field"},
        {"map property",
         "UCLASS()\nclass UProbe : public UObject\n{\n    GENERATED_BODY()\n    UPROPERTY()\n"
         "    TMap<int32, int32> Counts;\n};\n",
         8, "TMap properties are not supported"},
        {"function with parameters",
         "UCLASS()\nclass UProbe : public UObject\n{\n    GENERATED_BODY()\n"
         "    UFUNCTION()\n    void Hit(float Damage);\n};\n",
         9, "takes parameters"},
        {"class without a base", "UCLASS()\nclass UProbe\n{\n    GENERATED_BODY()\n};\n", 6, "must derive"},
        {"enum without a fixed type", "UENUM()\nenum EProbe\n{\n    A,\n};\n", 6, "fixed type"},
        {"unterminated body", "UCLASS()\nclass UProbe : public UObject\n{\n    GENERATED_BODY()\n", 6,
         "never closed"},
        {"markup in a namespace",
         "namespace Game\n{\nUCLASS()\nclass UProbe : public UObject\n{\n"
         "    GENERATED_BODY()\n};\n}\n",
         6, "file scope"},
        {"unbalanced specifiers", "UCLASS(meta = (A = \"1\")\nclass UProbe : public UObject\n{\n};\n", 4,
         "never closed"},
        {"C array",
         "UCLASS()\nclass UProbe : public UObject\n{\n    GENERATED_BODY()\n    UPROPERTY()\n"
         "    float Values[4];\n};\n",
         9, "C arrays"},
    };
    for (const FMalformedCase& Case : Cases)
    {
        const std::filesystem::path Header = Write("Probe.h", std::string(Preamble) + Case.Body);
        const FToolRun Result = Run(Header);
        EXPECT_EQ(Result.ExitCode, 1) << Case.Label;
        // The path must appear just as it was passed on the command line, followed by the line, in
        // the form compilers use for errors.
        const std::string Expected = Header.string() + ":" + std::to_string(Case.Line) + ": error: ";
        EXPECT_NE(Result.Errors.find(Expected), std::string::npos) << Case.Label << "\n" << Result.Errors;
        EXPECT_NE(Result.Errors.find(Case.Message), std::string::npos) << Case.Label << "\n" << Result.Errors;
    }
}

TEST_F(HeaderToolTest, TheGeneratedIncludeMustComeLast)
{
    const std::filesystem::path Missing =
        Write("Probe.h", "#pragma once\n#include \"CoreMinimal.h\"\nUCLASS()\nclass UProbe : public UObject\n"
                         "{\n    GENERATED_BODY()\n};\n");
    FToolRun Result = Run(Missing);
    EXPECT_EQ(Result.ExitCode, 1);
    EXPECT_NE(Result.Errors.find(Missing.string() + ":3: error: "), std::string::npos) << Result.Errors;

    const std::filesystem::path Late =
        Write("Probe.h", "#pragma once\n#include \"Probe.generated.h\"\n"
                         "#include \"CoreMinimal.h\"\nUCLASS()\n"
                         "class UProbe : public UObject\n{\n    GENERATED_BODY()\n};\n");
    Result = Run(Late);
    EXPECT_EQ(Result.ExitCode, 1);
    EXPECT_NE(Result.Errors.find(Late.string() + ":3: error: "), std::string::npos) << Result.Errors;
    EXPECT_NE(Result.Errors.find("must be the last #include"), std::string::npos) << Result.Errors;
}

TEST_F(HeaderToolTest, AWellFormedHeaderWritesBothFilesKeyedByTheBodyLine)
{
    const std::filesystem::path Header =
        Write("Probe.h", std::string(Preamble) +
                             "// A comment with UCLASS() in it is ignored.\n"
                             "UCLASS(config = Game, meta = (DisplayName = \"Probe, the\"))\n"
                             "class UProbe : public UObject\n{\n    GENERATED_BODY()\n\npublic:\n"
                             "    UPROPERTY(EditAnywhere, Category = \"A|B\")\n"
                             "    TArray<TObjectPtr<class UOther>> Others = {};\n"
                             "    void Helper() { if (Others.Num() > 1) { return; } }\n"
                             "    UFUNCTION() virtual void Tick() override;\n};\n");
    const FToolRun Result = Run(Header);
    // Stops here on failure, since the checks below read files that only a successful run is sure
    // to write.
    ASSERT_EQ(Result.ExitCode, 0) << Result.Errors;
    std::stringstream Generated;
    Generated << std::ifstream(Dir / "out" / "Probe.generated.h").rdbuf();
    // The 8 is the line of GENERATED_BODY(): three preamble lines, the comment on 4, UCLASS on 5,
    // class on 6 and the brace on 7. Adding a line above it changes the macro name.
    EXPECT_NE(Generated.str().find("#define FID_probe_Probe_h_8_GENERATED_BODY"), std::string::npos)
        << Generated.str();
    std::stringstream Source;
    Source << std::ifstream(Dir / "out" / "Probe.gen.cpp").rdbuf();
    // The property was written with "class UOther" inside the template; the recorded type drops
    // the keyword, and the referenced class is listed separately.
    EXPECT_NE(Source.str().find("\"TArray<TObjectPtr<UOther>>\", \"UOther\""), std::string::npos)
        << Source.str();
    EXPECT_NE(Source.str().find("FRegistrationUnit Z_Unit_Probe(\"/Script/probe\", \"Probe\""),
              std::string::npos);
    EXPECT_NE(Source.str().find("AddFunction<&UProbe::Tick>"), std::string::npos);
}
