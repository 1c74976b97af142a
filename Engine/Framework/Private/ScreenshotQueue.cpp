/*
 * Holds screenshot requests until their frame comes, then turns them into PNG files under
 * SavedDir/Screenshots. Add cleans the name and queues the request; TakeDue pulls one frame's
 * requests out of Pending and hands them to Take, which reads back the picture just drawn or
 * renders the scene again. Successes go into Written and failures raise Failed, so
 * ReportNotWritten can add Failed to what still waits when the run ends.
 */
#include "ScreenshotQueue.h"

#include "Render/PngWriter.h"
#include "Render/RenderScene.h"
#include "Render/Renderer.h"

#include <filesystem>

DEFINE_LOG_CATEGORY_STATIC(LogScreenshot, Log, All);

namespace
{
bool IsPlainNameChar(char Char)
{
    return (Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z') || (Char >= '0' && Char <= '9') ||
           Char == '_' || Char == '-' || Char == '.' || Char == ' ';
}

// The HUD was laid out for the viewport; a shot of another size gets it scaled onto it.
void ScaleCanvas(ulvo::render::FRenderScene& Scene, float ScaleX, float ScaleY)
{
    for (ulvo::render::FCanvasItem& Item : Scene.Canvas)
    {
        Item.X *= ScaleX;
        Item.Y *= ScaleY;
        Item.W *= ScaleX;
        Item.H *= ScaleY;
        // Scale is one factor for both directions, so it follows the height: going from 1280x720
        // to 2560x720 doubles W but leaves Scale as it was.
        Item.Scale *= ScaleY;
        for (int32 Corner = 0; Corner < 3; ++Corner)
        {
            Item.Tri[Corner * 2] *= ScaleX;
            Item.Tri[Corner * 2 + 1] *= ScaleY;
        }
    }
}

FIntPoint SizeOf(const FScreenshotRequest& Request, FIntPoint Viewport)
{
    // Both sides must be positive: a request of 800x0 counts as having no size and gets the
    // viewport's.
    return Request.Width > 0 && Request.Height > 0 ? FIntPoint(Request.Width, Request.Height) : Viewport;
}
} // namespace

// The steps build on each other: "shots/My:Map.png " loses its folder, becomes "My_Map.png ", then
// drops the blank and last the suffix, which leaves "My_Map".
FString FScreenshotQueue::MakePlainName(const FString& Requested)
{
    std::string Name = Requested.ToStdString();
    const size_t Slash = Name.find_last_of("/\\");
    if (Slash != std::string::npos)
    {
        Name = Name.substr(Slash + 1);
    }
    for (char& Char : Name)
    {
        if (!IsPlainNameChar(Char))
        {
            Char = '_';
        }
    }
    // No hidden files, and no names that begin or end in blanks.
    const size_t First = Name.find_first_not_of(". ");
    // A name made only of dots and blanks becomes empty here and ends up as "ScreenShot".
    Name = First == std::string::npos ? std::string() : Name.substr(First);
    while (!Name.empty() && Name.back() == ' ')
    {
        Name.pop_back();
    }
    // Trailing blanks are already gone, so the suffix is really at the end. The comparison is
    // case-sensitive: "a.PNG" keeps its ending.
    if (Name.size() > 4 && Name.compare(Name.size() - 4, 4, ".png") == 0)
    {
        Name.erase(Name.size() - 4);
    }
    return Name.empty() ? FString(TEXT("ScreenShot")) : FString(Name);
}

void FScreenshotQueue::Add(const FScreenshotRequest& Request)
{
    FScreenshotRequest Plain = Request;
    Plain.Name = MakePlainName(Request.Name);
    Pending.Add(Plain);
}

bool FScreenshotQueue::HasDue(int64 Frame) const
{
    for (const FScreenshotRequest& Request : Pending)
    {
        if (Request.Frame == Frame)
        {
            return true;
        }
    }
    return false;
}

bool FScreenshotQueue::AllDueAtSize(int64 Frame, FIntPoint Viewport) const
{
    for (const FScreenshotRequest& Request : Pending)
    {
        if (Request.Frame == Frame && SizeOf(Request, Viewport) != Viewport)
        {
            return false;
        }
    }
    return true;
}

void FScreenshotQueue::TakeDue(int64 Frame, ulvo::render::IRenderer* Renderer,
                               const ulvo::render::FRenderScene& Scene, FIntPoint Viewport, bool bFrameDrawn,
                               const FString& SavedDir)
{
    TArray<FScreenshotRequest> Due;
    // Due requests leave Pending before the first one is taken, so a failed shot is not tried
    // again and is counted once, through Failed. The frame must match exactly; a request whose
    // frame has passed stays in Pending until ReportNotWritten lists it.
    Pending.RemoveAll(
        [&](const FScreenshotRequest& Request)
        {
            if (Request.Frame != Frame)
            {
                return false;
            }
            Due.Add(Request);
            return true;
        });
    for (const FScreenshotRequest& Request : Due)
    {
        if (!Take(Request, Renderer, Scene, Viewport, bFrameDrawn, SavedDir))
        {
            ++Failed;
        }
    }
}

bool FScreenshotQueue::Take(const FScreenshotRequest& Request, ulvo::render::IRenderer* Renderer,
                            const ulvo::render::FRenderScene& Scene, FIntPoint Viewport, bool bFrameDrawn,
                            const FString& SavedDir)
{
    if (!Renderer || Renderer->IsNull())
    {
        UE_LOG(LogScreenshot, Warning, TEXT("Screenshot %s not taken: nothing is rendered in this run"),
               *Request.Name);
        return false;
    }
    const FIntPoint Size = SizeOf(Request, Viewport);
    std::vector<uint8_t> Pixels;
    bool bRendered = false;
    int32 ReadWidth = 0, ReadHeight = 0;
    // The tests run left to right, so the read-back is tried only for a drawn frame of the right
    // size. If it fails or returns another size, the next branch renders the scene again.
    if (Size == Viewport && bFrameDrawn && Renderer->ReadLastFrame(Pixels, ReadWidth, ReadHeight) &&
        FIntPoint(ReadWidth, ReadHeight) == Size)
    {
        bRendered = true;
    }
    else if (Size == Viewport)
    {
        bRendered = Renderer->RenderToImage(Scene, Size.X, Size.Y, Pixels);
    }
    else
    {
        // Scaling works on a copy, as Scene is const and serves the other due requests too. The
        // casts keep the ratio fractional: 1920 over 1280 gives 1.5, where integer division would
        // give 1.
        ulvo::render::FRenderScene Scaled = Scene;
        ScaleCanvas(Scaled, static_cast<float>(Size.X) / Viewport.X, static_cast<float>(Size.Y) / Viewport.Y);
        bRendered = Renderer->RenderToImage(Scaled, Size.X, Size.Y, Pixels);
    }
    if (!bRendered)
    {
        UE_LOG(LogScreenshot, Warning, TEXT("Screenshot %s failed: the %dx%d frame could not be read back"),
               *Request.Name, Size.X, Size.Y);
        return false;
    }
    const std::filesystem::path Dir = std::filesystem::path(SavedDir.ToStdString()) / "Screenshots";
    const std::string File = (Dir / (Request.Name.ToStdString() + ".png")).string();
    std::string Error;
    if (!ulvo::render::WritePNG(File, Size.X, Size.Y, Pixels, &Error))
    {
        UE_LOG(LogScreenshot, Warning, TEXT("Screenshot %s could not be written: %s"), *Request.Name,
               Error.c_str());
        return false;
    }
    UE_LOG(LogScreenshot, Log, TEXT("Screenshot written: %s (frame %lld)"), File.c_str(),
           static_cast<long long>(Request.Frame));
    Written.Add(FString(File));
    return true;
}

int32 FScreenshotQueue::ReportNotWritten() const
{
    for (const FScreenshotRequest& Request : Pending)
    {
        UE_LOG(LogScreenshot, Warning, TEXT("Screenshot %s of frame %lld not taken: the run ended before it"),
               *Request.Name, static_cast<long long>(Request.Frame));
    }
    // Two requests still waiting and one failed give 3. Nothing is cleared, so a second call logs
    // the same lines again.
    return Pending.Num() + Failed;
}
