#pragma once

#include "GL.h"
#include "ShaderProgram.h"
#include "TextGeometry.h"

#include <string>
#include <vector>

namespace ulvo::render
{

// Draws the HUD canvas and world-space text with the large font.
class FTextRenderer
{
public:
    FTextRenderer() = default;
    ~FTextRenderer();
    FTextRenderer(const FTextRenderer&) = delete;
    FTextRenderer& operator=(const FTextRenderer&) = delete;

    // Builds the canvas program; false with OutError if it cannot.
    bool Init(const std::string& FrameBlockSource, std::string& OutError);

    // Into the bound framebuffer, over everything. Returns the draw calls made.
    int DrawCanvas(const std::vector<FCanvasItem>& Items, int Width, int Height);
    // Into the bound scene target with its depth; the frame block must be bound. bFinished: the
    // scene holds finished (graded, tone mapped, encoded) colour. Returns the draw calls made.
    int DrawWorldText(const std::vector<FTextItem>& Texts, bool bViewMirrors, bool bFinished);

private:
    struct FStream
    {
        GLuint VertexArray = 0;
        GLuint Buffer = 0;
    };

    static GLuint UploadAtlas(const FFontAtlas::FBitmap& Atlas);
    const FShaderProgram* WorldText(bool bFinished);

    FShaderProgram CanvasProgram;
    FShaderProgram WorldTextPrograms[2]; // linear, finished
    bool WorldTextTried[2] = {};
    std::string FrameBlock;
    GLuint CoverageTexture = 0;
    GLuint DistanceTexture = 0;
    FStream Canvas;
    FStream World;
    std::vector<FCanvasVertex> CanvasVertices;
    std::vector<FTextVertex> TextVertices;
};

} // namespace ulvo::render
