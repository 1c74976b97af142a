/*
 * Turns canvas items and world text into triangles on the CPU, then draws each batch with a single
 * GL call. Init must succeed before drawing: it builds the canvas program, uploads the coverage
 * atlas and sets up both vertex streams, while the world text programs and distance atlas wait for
 * the first text. Each draw refills a reused vertex vector, uploads it to its own buffer and sets
 * the GL state it depends on. Every GL call here, the destructor's too, needs the context current.
 */
#include "TextRenderer.h"

#include "ShaderSources.h"

#include <cstddef>
#include <cstdio>

namespace ulvo::render
{
namespace
{

// Position, then UV, then colour, all floats, from the start of each vertex.
void DescribeStream(GLuint VertexArray, GLuint Buffer, int PositionSize, GLsizei Stride, size_t UVOffset,
                    size_t ColorOffset)
{
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, Buffer);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so the buffer must be bound first
    // and draws later need only the vertex array. For FCanvasVertex the position has 2 floats, UV
    // starts at byte 8, colour at 16 and the stride is 32; for FTextVertex these are 3, 12, 20 and
    // 36.
    glVertexAttribPointer(0, PositionSize, GL_FLOAT, GL_FALSE, Stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<void*>(UVOffset));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<void*>(ColorOffset));
    glBindVertexArray(0);
}

template <typename TVertex>
void Upload(GLuint Buffer, const std::vector<TVertex>& Vertices)
{
    glBindBuffer(GL_ARRAY_BUFFER, Buffer);
    // Respecifies the whole store under the same buffer name, so the size may change per frame and
    // the attribute setup stays valid.
    glBufferData(GL_ARRAY_BUFFER, Vertices.size() * sizeof(TVertex), Vertices.data(), GL_STREAM_DRAW);
}

} // namespace

FTextRenderer::~FTextRenderer()
{
    for (GLuint Texture : {CoverageTexture, DistanceTexture})
    {
        if (Texture)
        {
            glDeleteTextures(1, &Texture);
        }
    }
    for (FStream* Stream : {&Canvas, &World})
    {
        // GL ignores the name 0, so streams that Init never reached need no check.
        glDeleteVertexArrays(1, &Stream->VertexArray);
        glDeleteBuffers(1, &Stream->Buffer);
    }
}

bool FTextRenderer::Init(const std::string& FrameBlockSource, std::string& OutError)
{
    // Kept because WorldText compiles its programs long after Init has returned.
    FrameBlock = FrameBlockSource;
    if (!CanvasProgram.Build("canvas", "", shaders::CanvasVertex,
                             std::string(shaders::ColourFunctions) + shaders::CanvasFragment, OutError))
    {
        return false;
    }
    CanvasProgram.BindSampler("uFont", 0);
    CoverageTexture = UploadAtlas(FFontAtlas::Large().Coverage());
    for (FStream* Stream : {&Canvas, &World})
    {
        glGenVertexArrays(1, &Stream->VertexArray);
        glGenBuffers(1, &Stream->Buffer);
    }
    DescribeStream(Canvas.VertexArray, Canvas.Buffer, 2, sizeof(FCanvasVertex), offsetof(FCanvasVertex, U),
                   offsetof(FCanvasVertex, Color));
    DescribeStream(World.VertexArray, World.Buffer, 3, sizeof(FTextVertex), offsetof(FTextVertex, U),
                   offsetof(FTextVertex, Color));
    return true;
}

GLuint FTextRenderer::UploadAtlas(const FFontAtlas::FBitmap& Atlas)
{
    GLuint Texture = 0;
    glGenTextures(1, &Texture);
    glBindTexture(GL_TEXTURE_2D, Texture);
    // Rows are packed one byte per pixel, but GL assumes rows padded to 4 bytes: a width of 510
    // would be read as 512 and shear the image. The default is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Atlas.Width, Atlas.Height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 Atlas.Pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return Texture;
}

// World text is rare, so its programs wait for the first use.
const FShaderProgram* FTextRenderer::WorldText(bool bFinished)
{
    FShaderProgram& Program = WorldTextPrograms[bFinished ? 1 : 0];
    if (!WorldTextTried[bFinished ? 1 : 0])
    {
        // Set before building, so a failed shader is reported once and not recompiled every frame;
        // later calls just return null.
        WorldTextTried[bFinished ? 1 : 0] = true;
        std::string Error;
        if (Program.Build("world text", (bFinished ? "#define OUTPUT_LDR\n" : "") + FrameBlock,
                          shaders::WorldTextVertex,
                          std::string(shaders::ColourFunctions) + shaders::WorldTextFragment, Error))
        {
            Program.BindBlock("FrameBlock", 0);
            Program.BindSampler("uFont", 0);
        }
        else
        {
            std::fprintf(stderr, "Render: %s; world text will not be drawn\n", Error.c_str());
        }
    }
    return Program.IsValid() ? &Program : nullptr;
}

int FTextRenderer::DrawCanvas(const std::vector<FCanvasItem>& Items, int Width, int Height)
{
    CanvasVertices.clear();
    FFontAtlas& Atlas = FFontAtlas::Large();
    BuildCanvasGeometry(Items, Atlas.Coverage(), Atlas.Metrics(), CanvasVertices);
    if (CanvasVertices.empty())
    {
        return 0;
    }
    Upload(Canvas.Buffer, CanvasVertices);
    CanvasProgram.Use();
    glUniform2f(CanvasProgram.Uniform("uTargetSize"), float(Width), float(Height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, CoverageTexture);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends; the picture stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindVertexArray(Canvas.VertexArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(CanvasVertices.size()));
    glDisable(GL_BLEND);
    return 1;
}

int FTextRenderer::DrawWorldText(const std::vector<FTextItem>& Texts, bool bViewMirrors, bool bFinished)
{
    const FShaderProgram* Program = Texts.empty() ? nullptr : WorldText(bFinished);
    if (!Program)
    {
        return 0;
    }
    TextVertices.clear();
    FFontAtlas& Atlas = FFontAtlas::Large();
    bool bAtlasChanged = false;
    for (const FTextItem& Text : Texts)
    {
        // The call stands left of the || so that it runs for every text; the other way round, the
        // first change would skip the glyphs of all later texts.
        bAtlasChanged = Atlas.PrepareDistanceGlyphs(Text.Text) || bAtlasChanged;
        BuildWorldTextGeometry(Text, Atlas.Distance(), Atlas.Metrics(), TextVertices);
    }
    // Comes before the empty check because the change flag is local: returning first would lose it
    // and leave the texture stale. A texture still at 0 is uploaded even when no glyph is new.
    if (bAtlasChanged || !DistanceTexture)
    {
        if (DistanceTexture)
        {
            glDeleteTextures(1, &DistanceTexture);
        }
        DistanceTexture = UploadAtlas(Atlas.Distance());
    }
    if (TextVertices.empty())
    {
        return 0;
    }
    Upload(World.Buffer, TextVertices);
    Program->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, DistanceTexture);
    glEnable(GL_DEPTH_TEST);
    // Text is hidden by nearer scene depth but writes none, so the transparent parts of its quads
    // cannot block what is drawn later.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    // A mirroring view turns counter-clockwise triangles clockwise on screen, so the front face
    // follows it; otherwise culling would keep the backs.
    glFrontFace(bViewMirrors ? GL_CW : GL_CCW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindVertexArray(World.VertexArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(TextVertices.size()));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return 1;
}

} // namespace ulvo::render
