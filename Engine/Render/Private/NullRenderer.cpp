/*
 * Answers the renderer interface without drawing: a frame resets the statistics and counts the
 * scene's items, and both image reads report failure with an empty buffer.
 */
#include "NullRenderer.h"

namespace ulvo::render
{

void FNullRenderer::RenderFrame(const FRenderScene& Scene, int Width, int Height)
{
    Stats = FRenderStats{};
    Stats.Items = static_cast<int>(Scene.Items.size());
}

bool FNullRenderer::RenderToImage(const FRenderScene& Scene, int Width, int Height,
                                  std::vector<uint8_t>& OutRGBA)
{
    // Still counts the items, though the call reports failure.
    RenderFrame(Scene, Width, Height);
    OutRGBA.clear();
    return false;
}

bool FNullRenderer::ReadLastFrame(std::vector<uint8_t>& OutRGBA, int& OutWidth, int& OutHeight)
{
    OutRGBA.clear();
    OutWidth = OutHeight = 0;
    return false;
}

std::unique_ptr<IRenderer> CreateNullRenderer()
{
    return std::make_unique<FNullRenderer>();
}

} // namespace ulvo::render
