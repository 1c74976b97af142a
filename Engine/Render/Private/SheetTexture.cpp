/*
 * Makes a GL texture of a sprite sheet, by one of two routes. LoadSheetTexture first tries the
 * prepared chain, streamed through FSheetMipsReader by UploadPrepared, and when that is absent or
 * fails it has UploadPng decode the image and build the smaller levels. Both routes need a current
 * GL context and leave the new texture bound to GL_TEXTURE_2D.
 */
#include "SheetTexture.h"

#include "MipChain.h"
#include "Render/SheetMips.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace ulvo::render
{
namespace
{

// Levels go up a band of rows at a time, so loading holds at most this much beside the texture.
constexpr size_t UploadPieceBytes = 1 << 20;

// Works on whichever texture is bound. The mipmapped minifying filter needs a complete chain,
// which both uploaders supply.
void SetSheetSampling()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Immutable storage for the whole chain, each level filled from the file band by band.
GLuint UploadPrepared(FSheetMipsReader& Reader, std::string& OutError)
{
    GLuint Texture = 0;
    glGenTextures(1, &Texture);
    glBindTexture(GL_TEXTURE_2D, Texture);
    // GL also halves level sizes rounding down to no less than 1, so the sizes Open has checked
    // fit this storage.
    glTexStorage2D(GL_TEXTURE_2D, Reader.LevelCount(), GL_SRGB8_ALPHA8, Reader.LevelWidth(0),
                   Reader.LevelHeight(0));
    std::vector<uint8_t> Piece;
    for (int Level = 0; Level < Reader.LevelCount(); ++Level)
    {
        const int Width = Reader.LevelWidth(Level);
        const int Height = Reader.LevelHeight(Level);
        const size_t RowBytes = static_cast<size_t>(Width) * 4;
        // A 2048-wide level has rows of 8192 bytes and goes up 128 at a time. The floor of 1 keeps
        // the loop advancing should a row ever outgrow the piece.
        const int BandRows = static_cast<int>(std::max<size_t>(1, UploadPieceBytes / RowBytes));
        for (int Row = 0; Row < Height; Row += BandRows)
        {
            // The last band takes what is left: 300 rows in bands of 128 go as 128, 128 and 44.
            const int Rows = std::min(BandRows, Height - Row);
            Piece.resize(RowBytes * Rows);
            if (!Reader.Read(Piece.data(), Piece.size(), &OutError))
            {
                // A half-filled texture is dropped, and the 0 sends LoadSheetTexture on to the
                // PNG.
                glDeleteTextures(1, &Texture);
                return 0;
            }
            glTexSubImage2D(GL_TEXTURE_2D, Level, 0, Row, Width, Rows, GL_RGBA, GL_UNSIGNED_BYTE,
                            Piece.data());
        }
    }
    SetSheetSampling();
    return Texture;
}

GLuint UploadPng(const std::string& PngPath)
{
    int Width = 0, Height = 0, Channels = 0;
    // The final 4 makes stb expand the image to RGBA whatever the file holds; Channels receives
    // the file's own count.
    stbi_uc* Pixels = stbi_load(PngPath.c_str(), &Width, &Height, &Channels, 4);
    if (!Pixels)
    {
        std::fprintf(stderr, "Render: cannot read the sprite sheet %s: %s\n", PngPath.c_str(),
                     stbi_failure_reason());
        return 0;
    }
    GLuint Texture = 0;
    glGenTextures(1, &Texture);
    glBindTexture(GL_TEXTURE_2D, Texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels);
    const std::vector<FMipLevel> Chain = BuildMipChain(Pixels, Width, Height);
    // The pixels can go now, since GL has copied level 0 and the chain is built.
    stbi_image_free(Pixels);
    for (size_t Level = 0; Level < Chain.size(); ++Level)
    {
        // Chain starts at the first halved level, hence the + 1.
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(Level + 1), GL_SRGB8_ALPHA8, Chain[Level].Width,
                     Chain[Level].Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, Chain[Level].RGBA.data());
    }
    SetSheetSampling();
    return Texture;
}

} // namespace

GLuint LoadSheetTexture(const std::string& PngPath)
{
    const std::string MipsPath = SheetMipsPath(PngPath);
    std::error_code Ignored;
    if (std::filesystem::exists(MipsPath, Ignored))
    {
        FSheetMipsReader Reader;
        std::string Error;
        if (Reader.Open(MipsPath, &Error))
        {
            if (const GLuint Texture = UploadPrepared(Reader, Error))
            {
                return Texture;
            }
        }
        // A sheet without prepared levels goes to its PNG silently; this line is for a file that
        // exists but failed, with Error set by Open or by Read.
        std::fprintf(stderr, "Render: the prepared levels of %s cannot be used (%s); reading its PNG\n",
                     PngPath.c_str(), Error.c_str());
    }
    return UploadPng(PngPath);
}

} // namespace ulvo::render
