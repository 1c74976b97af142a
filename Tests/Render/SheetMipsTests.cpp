// The prepared mip chains of the sprite sheets: how the content build filters the levels, and the file
// the renderer reads them from.

#include "CaseNames.h"
#include "Render/SheetMips.h"
#include "SheetMipChain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace ulvo::render
{
namespace
{

using Texels = std::vector<uint8_t>;

struct FFilterCase
{
    const char* Name;
    int Width, Height;
    Texels Level0;
    int SmallWidth, SmallHeight;
    Texels Level1; // worked out by hand
};

void PrintTo(const FFilterCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class MipFilter : public ::testing::TestWithParam<FFilterCase>
{
};

// sRGB 255 is linear 1, sRGB 0 linear 0; a linear value L goes back as 255 x (1.055 L^(1/2.4) - 0.055).
const FFilterCase FilterCases[] = {
    // Two white, two black: linear 0.5, which is sRGB 187.5 (not the 128 of averaging the bytes).
    {"two white and two black average in linear light",
     2,
     2,
     {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255},
     1,
     1,
     {188, 188, 188, 255}},
    // One opaque red texel among three empty (transparent black) ones: a quarter covered, and still red;
    // averaging the colours as they are would give linear 0.25, sRGB 137, a dark fringe.
    {"empty texels do not darken an edge",
     2,
     2,
     {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     1,
     1,
     {255, 0, 0, 64}},
    // White at full alpha and black at a third: colour (1 x 1 + 0 x 1/3) / (4/3) = linear 0.75, sRGB
    // 224.6; alpha (1 + 1/3) / 4 = 1/3, 85.
    {"partly covered texels count by their alpha",
     2,
     2,
     {255, 255, 255, 255, 0, 0, 0, 85, 0, 0, 0, 0, 0, 0, 0, 0},
     1,
     1,
     {225, 225, 225, 85}},
    // Five texels into two: each covers two and a half, so the white middle one gives each a fifth:
    // linear 0.2, sRGB 123.6.
    {"an odd side shares its middle texel",
     5,
     1,
     {0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255},
     2,
     1,
     {124, 124, 124, 255, 124, 124, 124, 255}},
    // Three into one, a third each: linear 1/3, sRGB 156.2.
    {"three texels into one take a third each",
     3,
     1,
     {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255},
     1,
     1,
     {156, 156, 156, 255}},
    // Colour under zero alpha is nothing to keep.
    {"nothing covered stays transparent black",
     2,
     2,
     {200, 100, 50, 0, 200, 100, 50, 0, 200, 100, 50, 0, 200, 100, 50, 0},
     1,
     1,
     {0, 0, 0, 0}},
};

TEST_P(MipFilter, TheNextLevelIsTheWorkedOutAverage)
{
    const FFilterCase& Case = GetParam();
    const std::vector<FSheetMipLevel> Levels = contentgen::MakeMipChain(Case.Width, Case.Height, Case.Level0);
    ASSERT_GE(Levels.size(), 2u);
    EXPECT_EQ(Levels[0].RGBA, Case.Level0) << "level 0 is the sheet itself";
    EXPECT_EQ(Levels[1].Width, Case.SmallWidth);
    EXPECT_EQ(Levels[1].Height, Case.SmallHeight);
    EXPECT_EQ(Levels[1].RGBA, Case.Level1);
}

INSTANTIATE_TEST_SUITE_P(Cases, MipFilter, ::testing::ValuesIn(FilterCases), FCaseName());

// Sides halve, rounded down, until both are 1: the chain glTexStorage2D allocates.
TEST(MipChain, LevelsHalveRoundingDownToOneByOne)
{
    EXPECT_EQ(SheetMipLevelCount(1, 1), 1);
    EXPECT_EQ(SheetMipLevelCount(1536, 3552), 12); // 3552 halves 11 times down to 1
    const std::vector<FSheetMipLevel> Levels = contentgen::MakeMipChain(5, 3, Texels(5 * 3 * 4, 255));
    ASSERT_EQ(Levels.size(), 3u);
    const int Sizes[3][2] = {{5, 3}, {2, 1}, {1, 1}};
    for (int Level = 0; Level < 3; ++Level)
    {
        EXPECT_EQ(Levels[Level].Width, Sizes[Level][0]) << Level;
        EXPECT_EQ(Levels[Level].Height, Sizes[Level][1]) << Level;
        EXPECT_EQ(Levels[Level].RGBA, Texels(static_cast<size_t>(Sizes[Level][0]) * Sizes[Level][1] * 4, 255))
            << "opaque white stays opaque white at level " << Level;
    }
}

class SheetMipsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dir = std::filesystem::temp_directory_path() /
              ("ulvo-sheetmips-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    std::string File(const char* Name) const { return (Dir / Name).string(); }

    // A 3 x 2 sheet and its 1 x 1 level, every byte different.
    static std::vector<FSheetMipLevel> SmallChain()
    {
        FSheetMipLevel Top{3, 2, {}};
        for (int Byte = 0; Byte < 3 * 2 * 4; ++Byte)
        {
            Top.RGBA.push_back(static_cast<uint8_t>(10 + Byte));
        }
        return {Top, {1, 1, {200, 201, 202, 203}}};
    }

    static std::string Bytes(const std::string& Path)
    {
        std::ifstream Stream(Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
    }

    static void Put(const std::string& Path, const std::string& Contents)
    {
        std::ofstream(Path, std::ios::binary) << Contents;
    }

    std::filesystem::path Dir;
};

TEST_F(SheetMipsFile, AChainReadsBackAsItWasWritten)
{
    const std::vector<FSheetMipLevel> Chain = SmallChain();
    std::string Error;
    ASSERT_TRUE(WriteSheetMips(File("Small.mips"), Chain, &Error)) << Error;

    // "ULVOMIPS", four words, two words a level, then 3 x 2 and 1 x 1 texels of four bytes.
    const std::string Written = Bytes(File("Small.mips"));
    ASSERT_EQ(Written.size(), 8u + 4 * 4 + 2 * 8 + (6 + 1) * 4);
    EXPECT_EQ(Written.substr(0, 8), "ULVOMIPS");
    EXPECT_EQ(Written.substr(8, 16), std::string("\1\0\0\0\3\0\0\0\2\0\0\0\2\0\0\0", 16));

    std::vector<FSheetMipLevel> Read;
    ASSERT_TRUE(ReadSheetMips(File("Small.mips"), Read, &Error)) << Error;
    ASSERT_EQ(Read.size(), Chain.size());
    for (size_t Level = 0; Level < Chain.size(); ++Level)
    {
        EXPECT_EQ(Read[Level].Width, Chain[Level].Width);
        EXPECT_EQ(Read[Level].Height, Chain[Level].Height);
        EXPECT_EQ(Read[Level].RGBA, Chain[Level].RGBA) << "level " << Level;
    }
}

TEST_F(SheetMipsFile, ThePreparedPathSitsBesideThePng)
{
    EXPECT_EQ(SheetMipsPath("/game/Content/Sheets/CastleHeroSheet.png"),
              "/game/Content/Sheets/CastleHeroSheet.mips");
}

TEST_F(SheetMipsFile, AnIncompleteChainIsNotWritten)
{
    std::vector<FSheetMipLevel> Chain = SmallChain();
    std::string Error;
    Chain.pop_back();
    EXPECT_FALSE(WriteSheetMips(File("Short.mips"), Chain, &Error)) << "the 1 x 1 level is missing";
    Chain = SmallChain();
    Chain[1].RGBA.pop_back();
    EXPECT_FALSE(WriteSheetMips(File("Torn.mips"), Chain, &Error)) << "a level short of a byte";
    EXPECT_FALSE(Error.empty());
}

struct FDamageCase
{
    const char* Name;
    void (*Damage)(std::string& File);
};

void PrintTo(const FDamageCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class DamagedSheetMips : public SheetMipsFile, public ::testing::WithParamInterface<FDamageCase>
{
};

// Offsets into the small chain's file: magic 0, version 8, width 12, height 16, level count 20, level
// sizes from 24 (level 1's width at 32), texels from 40.
const FDamageCase DamageCases[] = {
    {"cut short by a byte", [](std::string& File) { File.pop_back(); }},
    {"a byte too long", [](std::string& File) { File.push_back('\0'); }},
    {"empty", [](std::string& File) { File.clear(); }},
    {"another magic", [](std::string& File) { File[0] = 'X'; }},
    {"a later version", [](std::string& File) { File[8] = 2; }},
    {"no width", [](std::string& File) { File[12] = 0; }},
    {"too few levels", [](std::string& File) { File[20] = 1; }},
    {"a level of the wrong size", [](std::string& File) { File[32] = 2; }},
    {"a side too large to be a sheet", [](std::string& File) { File[15] = 1; }},
};

TEST_P(DamagedSheetMips, IsRefusedWithAReason)
{
    std::string Error;
    ASSERT_TRUE(WriteSheetMips(File("Sheet.mips"), SmallChain(), &Error)) << Error;
    std::string Contents = Bytes(File("Sheet.mips"));
    GetParam().Damage(Contents);
    Put(File("Sheet.mips"), Contents);

    FSheetMipsReader Reader;
    EXPECT_FALSE(Reader.Open(File("Sheet.mips"), &Error));
    EXPECT_NE(Error.find("Sheet.mips"), std::string::npos) << Error;
    EXPECT_EQ(Reader.LevelCount(), 0) << "nothing of a refused file is kept";
    std::vector<FSheetMipLevel> Levels;
    EXPECT_FALSE(ReadSheetMips(File("Sheet.mips"), Levels, &Error));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSheetMips, ::testing::ValuesIn(DamageCases), FCaseName());

TEST_F(SheetMipsFile, AMissingFileIsRefused)
{
    FSheetMipsReader Reader;
    std::string Error;
    EXPECT_FALSE(Reader.Open(File("Nowhere.mips"), &Error));
    EXPECT_NE(Error.find("Nowhere.mips"), std::string::npos) << Error;
}

} // namespace
} // namespace ulvo::render
