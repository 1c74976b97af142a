// How the renderer loads sprite sheets: the prepared mip chain beside a sheet's PNG when there is a
// usable one, the PNG with levels built as it loads when there is not, and black for a sheet it cannot
// read.

#include "CaseNames.h"
#include "Render/SheetMips.h"
#include "RenderTestFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ulvo::render::test
{
namespace
{

struct FSheetMaterialCase
{
    const char* Name;
    const char* Material;
    const char* Sheet; // under the content's Sheets/
};

void PrintTo(const FSheetMaterialCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class SheetTextureTest : public FRenderTest
{
protected:
    void SetUp() override
    {
        FRenderTest::SetUp();
        const std::string Test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Dir = std::filesystem::temp_directory_path() /
              ("ulvo-sheets-" + std::to_string(::getpid()) + "-" + CaseIdentifier(Test.c_str()));
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // A copy of a game material reading its sheet from File instead (a fresh path: the renderer keeps
    // a sheet's texture by its file).
    FMaterialId MaterialWithSheet(const char* GamePath, const std::filesystem::path& File)
    {
        FMaterialDesc Desc = FMaterialLibrary::Get().Describe(GameMaterial(GamePath));
        Desc.Path = "/Test/" + File.filename().string() + "/" + File.parent_path().filename().string() + "/" +
                    std::to_string(++MaterialCount);
        Desc.Sheet.File = File.string();
        return FMaterialLibrary::Get().Add(std::move(Desc));
    }

    // Just the PNG of a game sheet, in a folder of its own: the renderer has to build the levels.
    std::filesystem::path PngOnly(const char* Sheet, const char* Folder)
    {
        std::filesystem::create_directories(Dir / Folder);
        const std::filesystem::path Copy = Dir / Folder / Sheet;
        std::filesystem::copy_file(std::filesystem::path(GameContentDir()) / "Sheets" / Sheet, Copy);
        return Copy;
    }

    static void AddSprite(FRenderScene& Scene, FMaterialId Material, float Frame, float X, float Z,
                          float Size)
    {
        FDrawItem Sprite;
        Sprite.Mesh = EMesh::Plane;
        Sprite.Material = Material;
        const FMaterialDesc& Desc = FMaterialLibrary::Get().Describe(Material);
        Desc.InitParams(Sprite.Params);
        Desc.SetParameter(Sprite.Params, "Frame", {Frame});
        // Local X to world X, the sheet's top (local +Y) up, its face (local +Z) to the camera.
        std::fill(std::begin(Sprite.World), std::end(Sprite.World), 0.0f);
        Sprite.World[0] = Size, Sprite.World[6] = Size, Sprite.World[9] = Size, Sprite.World[15] = 1;
        Sprite.World[12] = X, Sprite.World[14] = Z;
        Scene.Items.push_back(Sprite);
    }

    // Sprites of one material from 48 pixels across down to 6, for two frames: the far, minified
    // sprites read the smaller levels.
    static FRenderScene FarSprites(FMaterialId Material)
    {
        FRenderScene Scene = DarkScene();
        LightFromCamera(Scene);
        const float Sizes[] = {3, 1.5f, 0.75f, 0.375f};
        const float Xs[] = {-700, -300, 0, 250};
        for (int Index = 0; Index < 4; ++Index)
        {
            AddSprite(Scene, Material, 4, Xs[Index], 250, Sizes[Index]);
            AddSprite(Scene, Material, 9, Xs[Index], -250, Sizes[Index]);
        }
        return Scene;
    }

    // One sprite 240 pixels across (taller than the picture) in front of a grey background.
    static FRenderScene SpriteOnGrey(FMaterialId Material)
    {
        FRenderScene Scene = DarkScene();
        std::fill(Scene.ClearColor, Scene.ClearColor + 3, 0.5f);
        AddSprite(Scene, Material, 4, 0, 0, 15);
        return Scene;
    }

    static int Count(const std::string& Text, const std::string& Part)
    {
        int Found = 0;
        for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
        {
            ++Found;
        }
        return Found;
    }

    std::filesystem::path Dir;
    static inline int MaterialCount = 0;
};

class PreparedSheet : public SheetTextureTest, public ::testing::WithParamInterface<FSheetMaterialCase>
{
};

const FSheetMaterialCase SheetMaterials[] = {
    {"castle hero", "/Game/Trip/M_HamsterSheet", "CastleHeroSheet.png"},
    {"walk loop", "/Game/Trip/M_HamsterSprite", "HamsterSprite.png"},
    {"ghost", "/Game/Trip/M_HamsterGhost", "HamsterGhost.png"},
};

// The prepared levels are filtered differently from the ones built from the PNG as it loads (those are
// plain 2 x 2 means, as glGenerateMipmap makes them; the prepared ones weigh colour by alpha, so edges
// keep their colour, and share odd sides' texels by area), but the picture must be the one the game
// always had: on average within a few steps of 255, the larger differences along outlines only. (Levels
// uploaded as plain RGB instead of sRGB, say, are 30 to 40 steps off nearly everywhere.)
TEST_P(PreparedSheet, FarSpritesLookAsTheyDoLoadedFromThePng)
{
    const FSheetMaterialCase& Case = GetParam();
    ASSERT_TRUE(std::filesystem::exists(
        SheetMipsPath((std::filesystem::path(GameContentDir()) / "Sheets" / Case.Sheet).string())))
        << "the content build prepares every sheet's levels";
    const FMaterialId FromPng = MaterialWithSheet(Case.Material, PngOnly(Case.Sheet, "png"));

    const std::vector<uint8_t> Prepared = Render(FarSprites(GameMaterial(Case.Material)));
    const std::vector<uint8_t> Before = Render(FarSprites(FromPng));

    // Over the pixels either picture shows a sprite in.
    double Sum = 0;
    int Far = 0, Shown = 0;
    for (size_t Index = 0; Index < Before.size(); Index += 4)
    {
        const auto Brightness = [Index](const std::vector<uint8_t>& Pixels)
        { return Pixels[Index] + Pixels[Index + 1] + Pixels[Index + 2]; };
        if (std::max(Brightness(Prepared), Brightness(Before)) <= 30)
        {
            continue;
        }
        ++Shown;
        int Worst = 0;
        for (size_t Channel = 0; Channel < 3; ++Channel)
        {
            const int Difference = std::abs(int(Prepared[Index + Channel]) - int(Before[Index + Channel]));
            Sum += Difference;
            Worst = std::max(Worst, Difference);
        }
        Far += Worst > 24 ? 1 : 0;
    }
    ASSERT_GT(Shown, 1500) << "the sprites are there to compare";
    EXPECT_LT(Sum / (3.0 * Shown), 4.0) << "mean difference of a channel, in steps of 255";
    EXPECT_LT(Far, Shown / 25) << "pixels more than 24 steps off";
}

INSTANTIATE_TEST_SUITE_P(Sheets, PreparedSheet, ::testing::ValuesIn(SheetMaterials), FCaseName());

// Damaged prepared levels are reported once and the PNG used instead, as for a sheet without them.
TEST_F(SheetTextureTest, DamagedPreparedLevelsFallBackToThePng)
{
    const std::filesystem::path Png = PngOnly("CastleHeroSheet.png", "damaged");
    const std::string Game =
        SheetMipsPath((std::filesystem::path(GameContentDir()) / "Sheets" / "CastleHeroSheet.png").string());
    std::filesystem::copy_file(Game, SheetMipsPath(Png.string()));
    std::filesystem::resize_file(SheetMipsPath(Png.string()), std::filesystem::file_size(Game) - 1);
    const FMaterialId Damaged = MaterialWithSheet("/Game/Trip/M_HamsterSheet", Png);
    const FMaterialId FromPng =
        MaterialWithSheet("/Game/Trip/M_HamsterSheet", PngOnly("CastleHeroSheet.png", "png"));

    ::testing::internal::CaptureStderr();
    const std::vector<uint8_t> First = Render(FarSprites(Damaged));
    const std::vector<uint8_t> Second = Render(FarSprites(Damaged));
    const std::string Log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(Log, "prepared levels of " + Png.string()), 1) << Log;
    EXPECT_EQ(First, Render(FarSprites(FromPng)));
    EXPECT_EQ(Second, First);
}

struct FUnreadableCase
{
    const char* Name;
    const char* Png;  // nullptr: none
    const char* Mips; // nullptr: none
};

void PrintTo(const FUnreadableCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class UnreadableSheet : public SheetTextureTest, public ::testing::WithParamInterface<FUnreadableCase>
{
};

const FUnreadableCase UnreadableCases[] = {
    {"no file at all", nullptr, nullptr},
    {"a png that is not one", "not a png", nullptr},
    {"damaged levels and no png", nullptr, "ULVOMIPS"},
};

// Reported once however often it is drawn; the sprite samples black, so the unlit walk loop's material
// shows a black square.
TEST_P(UnreadableSheet, IsReportedOnceAndSamplesBlack)
{
    const FUnreadableCase& Case = GetParam();
    const std::filesystem::path Png = Dir / "Unreadable.png";
    if (Case.Png)
    {
        std::ofstream(Png, std::ios::binary) << Case.Png;
    }
    if (Case.Mips)
    {
        std::ofstream(SheetMipsPath(Png.string()), std::ios::binary) << Case.Mips;
    }
    const FMaterialId Material = MaterialWithSheet("/Game/Trip/M_HamsterSprite", Png);

    ::testing::internal::CaptureStderr();
    const FRenderScene Scene = SpriteOnGrey(Material);
    const std::vector<uint8_t> Pixels = Render(Scene);
    EXPECT_EQ(Render(Scene), Pixels);
    const std::string Log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(Log, "cannot read the sprite sheet " + Png.string()), 1) << Log;

    EXPECT_LT(AtWorld(Pixels, Scene.View, 0, 0, 0).Brightness(), 10) << "the sprite's middle";
    EXPECT_LT(AtWorld(Pixels, Scene.View, 600, 0, -400).Brightness(), 10) << "near its corner";
    EXPECT_GT(AtWorld(Pixels, Scene.View, 900, 0, 0).Brightness(), 300) << "the grey beside it";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSheet, ::testing::ValuesIn(UnreadableCases), FCaseName());

} // namespace
} // namespace ulvo::render::test
