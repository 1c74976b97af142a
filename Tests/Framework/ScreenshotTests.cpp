// Screenshots show the frame they name: the picture after that frame's tick, from the scene the
// frame itself drew. A console HighResShot shows the next finished frame.
#include "Engine/GameEngine.h"
#include "GameTestWorld.h"
#include "Render/RenderScene.h"
#include "Render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace
{
constexpr float Step = 1.f / 60.f;

// Draws nothing; remembers what it was asked to draw.
class FRecordingRenderer : public ulvo::render::IRenderer
{
public:
    struct FImage
    {
        float Time = 0; // the scene's world time: which frame it shows
        int Width = 0, Height = 0;
    };

    void RenderFrame(const ulvo::render::FRenderScene& Scene, int Width, int Height) override
    {
        FrameTimes.push_back(Scene.Time);
        LastWidth = Width, LastHeight = Height;
    }
    bool RenderToImage(const ulvo::render::FRenderScene& Scene, int Width, int Height,
                       std::vector<uint8_t>& OutRGBA) override
    {
        Images.push_back(FImage{Scene.Time, Width, Height});
        OutRGBA.assign(static_cast<size_t>(Width) * Height * 4, 128);
        return true;
    }
    // Like the GL renderer when bReadsBack: the picture RenderFrame drew last.
    bool ReadLastFrame(std::vector<uint8_t>& OutRGBA, int& OutWidth, int& OutHeight) override
    {
        OutWidth = LastWidth, OutHeight = LastHeight;
        OutRGBA.assign(static_cast<size_t>(LastWidth) * LastHeight * 4, 64);
        ReadBacks += bReadsBack ? 1 : 0;
        return bReadsBack && LastWidth > 0;
    }
    void SetSettings(const ulvo::render::FRenderSettings& Settings) override {}
    ulvo::render::FRenderSettings GetSettings() const override { return {}; }
    int GetMaxImageSize() const override { return 4096; }
    ulvo::render::FRenderStats GetStats() const override { return {}; }
    std::string GetDescription() const override { return "recording"; }
    bool IsNull() const override { return false; }

    std::vector<float> FrameTimes;
    std::vector<FImage> Images;
    bool bReadsBack = false;
    int ReadBacks = 0;
    int LastWidth = 0, LastHeight = 0;
};

class FScreenshotFrames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FGameTestWorld::InitProcess();
        SavedDir =
            std::filesystem::temp_directory_path() /
            ("ulvo-shots-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(SavedDir);
        Engine = NewObject<UGameEngine>();
        FMapEntry Entry;
        Entry.LongName = TEXT("/Game/Test/ShotMap");
        Engine->GetMapTable().Add(Entry);
        UGameEngine::FSettings Settings;
        Settings.ViewportWidth = 64;
        Settings.ViewportHeight = 36;
        Settings.SavedDir = FString(SavedDir.string());
        Engine->Init(Settings, &Renderer);
        FString Error;
        ASSERT_TRUE(Engine->LoadMap(Entry.LongName, Error)) << *Error;
    }
    void TearDown() override
    {
        Engine->Shutdown();
        DestroyObject(Engine);
        std::filesystem::remove_all(SavedDir);
    }
    void Tick(int32 Frames)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            Engine->Tick(Step);
        }
    }
    bool Written(const char* Name) const { return std::filesystem::exists(SavedDir / "Screenshots" / Name); }

    std::filesystem::path SavedDir;
    FRecordingRenderer Renderer;
    UGameEngine* Engine = nullptr;
};
} // namespace

TEST_F(FScreenshotFrames, AShotShowsTheStateAfterItsFramesTickTheFirstAndTheLastIncluded)
{
    // A run of three frames: 0, 1 and 2. After frame F's tick the world has run (F + 1) steps.
    Engine->RequestScreenshot(0, 0, 0, TEXT("First"));
    Engine->RequestScreenshot(2, 0, 0, TEXT("Last"));
    Tick(3);
    ASSERT_EQ(Renderer.Images.size(), 2u);
    EXPECT_FLOAT_EQ(Renderer.Images[0].Time, 1 * Step);
    EXPECT_FLOAT_EQ(Renderer.Images[1].Time, 3 * Step);
    EXPECT_EQ(Renderer.Images[1].Width, 64);
    EXPECT_EQ(Renderer.Images[1].Height, 36);
    EXPECT_TRUE(Written("First.png"));
    EXPECT_TRUE(Written("Last.png"));
    EXPECT_EQ(Engine->ReportScreenshotsNotWritten(), 0);
    // With no window to present to, a shot frame is drawn once, as the shot.
    ASSERT_EQ(Renderer.FrameTimes.size(), 1u);
    EXPECT_FLOAT_EQ(Renderer.FrameTimes[0], 2 * Step);
}

TEST_F(FScreenshotFrames, WithAWindowAShotAtItsSizeIsTheFrameItPresentsReadBackNotDrawnAgain)
{
    Renderer.bReadsBack = true;
    int32 Presented = 0;
    Engine->SetPresent([&Presented] { ++Presented; });
    Engine->RequestScreenshot(1, 0, 0, TEXT("Windowed"));
    Engine->RequestScreenshot(1, 32, 18, TEXT("Smaller"));
    Tick(3);
    EXPECT_EQ(Presented, 3);
    ASSERT_EQ(Renderer.FrameTimes.size(), 3u);
    EXPECT_EQ(Renderer.ReadBacks, 1);      // the shot at the window's size
    ASSERT_EQ(Renderer.Images.size(), 1u); // only the other size is drawn for its shot
    EXPECT_EQ(Renderer.Images[0].Width, 32);
    EXPECT_FLOAT_EQ(Renderer.Images[0].Time, 2 * Step);
    EXPECT_TRUE(Written("Windowed.png"));
    EXPECT_TRUE(Written("Smaller.png"));
}

TEST_F(FScreenshotFrames, AConsoleShotShowsTheNextFinishedFrameAtItsSize)
{
    // Queued during frame 0, run at its end: the picture is frame 1's.
    Engine->QueueConsoleCommand(TEXT("HighResShot 32x18 filename=Console Shot"));
    Tick(2);
    ASSERT_EQ(Renderer.Images.size(), 1u);
    EXPECT_FLOAT_EQ(Renderer.Images[0].Time, 2 * Step);
    EXPECT_EQ(Renderer.Images[0].Width, 32);
    EXPECT_EQ(Renderer.Images[0].Height, 18);
    EXPECT_TRUE(Written("Console Shot.png"));
}

TEST_F(FScreenshotFrames, ShotsTheRunDidNotReachOrCouldNotTakeAreCounted)
{
    Engine->RequestScreenshot(5, 0, 0, TEXT("TooLate"));
    Engine->RequestScreenshot(0, 5000, 10, TEXT("TooWide"));
    Engine->QueueConsoleCommand(TEXT("HighResShot 32xabc filename=NotASize"));
    Tick(2);
    EXPECT_TRUE(Renderer.Images.empty());
    EXPECT_EQ(Engine->ReportScreenshotsNotWritten(), 3);
    EXPECT_FALSE(std::filesystem::exists(SavedDir / "Screenshots"));
}
