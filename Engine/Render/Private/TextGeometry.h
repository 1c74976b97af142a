#pragma once

#include "FontAtlas.h"
#include "Render/RenderScene.h"

#include <vector>

namespace ulvo::render
{

struct FCanvasVertex
{
    float X, Y; // target pixels, origin top-left
    float U, V; // font atlas; U < 0 means solid colour
    float Color[4];
};

struct FTextVertex
{
    float Position[3]; // world
    float U, V;
    float Color[4];
};

// Triangles for the canvas, in item order so later items paint over earlier ones. Text uses the
// coverage atlas at the font's own size: at scale 1 glyphs land on whole pixels.
void BuildCanvasGeometry(const std::vector<FCanvasItem>& Items, const FFontAtlas::FBitmap& Coverage,
                         const FFontMetrics& Metrics, std::vector<FCanvasVertex>& Out);

// Triangles for one world text item (see FTextItem for the layout), wound counter-clockwise in
// world numbers as seen from its front.
void BuildWorldTextGeometry(const FTextItem& Text, const FFontAtlas::FBitmap& Distance,
                            const FFontMetrics& Metrics, std::vector<FTextVertex>& Out);

} // namespace ulvo::render
