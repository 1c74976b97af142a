#pragma once

#include "Render/Renderer.h"

namespace ulvo::render
{

// Headless stand-in: no GL, no pixels. Keeps the item count so frame logs still make sense.
class FNullRenderer final : public IRenderer
{
public:
    void RenderFrame(const FRenderScene& Scene, int Width, int Height) override;
    bool RenderToImage(const FRenderScene& Scene, int Width, int Height,
                       std::vector<uint8_t>& OutRGBA) override;
    bool ReadLastFrame(std::vector<uint8_t>& OutRGBA, int& OutWidth, int& OutHeight) override;
    void SetSettings(const FRenderSettings& InSettings) override { Settings = InSettings; }
    FRenderSettings GetSettings() const override { return Settings; }
    FRenderStats GetStats() const override { return Stats; }
    std::string GetDescription() const override { return "null"; }
    bool IsNull() const override { return true; }
    int GetMaxImageSize() const override { return 0; }

private:
    FRenderStats Stats;
    FRenderSettings Settings;
};

} // namespace ulvo::render
