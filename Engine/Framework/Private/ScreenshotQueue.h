#pragma once

#include "CoreMinimal.h"

namespace ulvo::render
{
class IRenderer;
struct FRenderScene;
} // namespace ulvo::render

struct FScreenshotRequest
{
    int64 Frame = 0;
    int32 Width = 0; // 0 x 0: the viewport's size when the frame is drawn
    int32 Height = 0;
    FString Name;
};

// Screenshots waiting for their frame. A request names the frame whose picture it wants (the
// state after that frame's tick); the engine hands each finished frame's scene to TakeDue.
class FScreenshotQueue
{
public:
    // A screenshot name is a plain file name inside Saved/Screenshots, never a path: folders
    // are dropped, unsafe characters become '_', a trailing ".png" goes.
    static FString MakePlainName(const FString& Requested);

    void Add(const FScreenshotRequest& Request);
    // A request refused before it was queued (its reason already logged) still counts as a
    // screenshot asked for and not written.
    void Refuse() { ++Failed; }
    bool HasDue(int64 Frame) const;
    // True when every request due at Frame is at the viewport's size, so the frame's own
    // picture is the screenshot.
    bool AllDueAtSize(int64 Frame, FIntPoint Viewport) const;
    // Renders Scene for each request due at Frame and writes Saved/Screenshots/NAME.png.
    // bFrameDrawn: the renderer has just drawn Scene at the viewport's size, so a shot of that
    // size reads that picture back instead of drawing it again.
    void TakeDue(int64 Frame, ulvo::render::IRenderer* Renderer, const ulvo::render::FRenderScene& Scene,
                 FIntPoint Viewport, bool bFrameDrawn, const FString& SavedDir);

    // Logs one line for each request still waiting; returns how many were asked for and not
    // written (still waiting, or failed).
    int32 ReportNotWritten() const;
    const TArray<FString>& GetWritten() const { return Written; }

private:
    bool Take(const FScreenshotRequest& Request, ulvo::render::IRenderer* Renderer,
              const ulvo::render::FRenderScene& Scene, FIntPoint Viewport, bool bFrameDrawn,
              const FString& SavedDir);

    TArray<FScreenshotRequest> Pending;
    TArray<FString> Written;
    int32 Failed = 0;
};
