// The trip room's demonstrations as a player runs them: each writes its seven pictures, at 1280 x 720,
// and the run ends normally.
#include "CaseNames.h"
#include "GameProcess.h"

#include <cstdint>
#include <fstream>

namespace
{
struct FDemoCase
{
    const char* Name;
    const char* Arguments;
    const char* Prefix;
};

void PrintTo(const FDemoCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// A PNG's size from its header chunk, which follows the signature.
bool ReadPngSize(const std::filesystem::path& Path, uint32_t& OutWidth, uint32_t& OutHeight)
{
    std::ifstream File(Path, std::ios::binary);
    unsigned char Header[24] = {};
    File.read(reinterpret_cast<char*>(Header), sizeof(Header));
    if (File.gcount() != sizeof(Header) || std::string(reinterpret_cast<char*>(Header + 12), 4) != "IHDR")
    {
        return false;
    }
    const auto BigEndian = [](const unsigned char* Bytes)
    { return uint32_t(Bytes[0]) << 24 | uint32_t(Bytes[1]) << 16 | uint32_t(Bytes[2]) << 8 | Bytes[3]; };
    OutWidth = BigEndian(Header + 16);
    OutHeight = BigEndian(Header + 20);
    return true;
}

class FTripDemoProcess : public FGameProcess, public ::testing::WithParamInterface<FDemoCase>
{
};

// The smallest picture between the shots and frames of 0.05 s keep the runs quick (the closest shots are
// 0.1 s apart, so each still gets a frame of its own); the shots take their own size. Mesa draws on the
// game's own thread, which for pictures this small is quicker than handing each to its workers.
const FDemoCase DemoCases[] = {
    {"the trip demonstration", "/Game/Maps/TripTestRoom -TripDemo --seconds 9 --fixed-dt 0.05 --size 32x18",
     "TripDemo"},
    {"the cross demonstration", "/Game/Maps/TripTestRoom -CrossDemo --seconds 3 --fixed-dt 0.05 --size 32x18",
     "CrossDemo"},
};
// A busy machine may run the sanitized build many times slower than an idle one.
constexpr int DemoTimeoutSeconds = 240;
} // namespace

TEST_P(FTripDemoProcess, WritesItsSevenPictures)
{
    const FDemoCase& Case = GetParam();
    const FRun Result = RunGame(std::string("--headless ") + Case.Arguments, "LP_NUM_THREADS=0",
                                ULVO_GAME_EXECUTABLE, DemoTimeoutSeconds);
    ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
    for (int Shot = 0; Shot < 7; ++Shot)
    {
        const std::filesystem::path Path =
            Dir / "Saved" / "Screenshots" / (std::string(Case.Prefix) + "_" + std::to_string(Shot) + ".png");
        uint32_t Width = 0;
        uint32_t Height = 0;
        ASSERT_TRUE(ReadPngSize(Path, Width, Height)) << Path << "\n" << Result.Output;
        EXPECT_EQ(Width, 1280u);
        EXPECT_EQ(Height, 720u);
    }
    EXPECT_FALSE(
        std::filesystem::exists(Dir / "Saved" / "Screenshots" / (std::string(Case.Prefix) + "_7.png")));
}

INSTANTIATE_TEST_SUITE_P(Launch, FTripDemoProcess, ::testing::ValuesIn(DemoCases), FCaseName());
