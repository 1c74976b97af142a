#pragma once

// A sprite sheet's whole mip chain, made when the content is built, so the renderer uploads the levels
// as they are instead of decoding a PNG and having the driver build the smaller levels at first draw.
//
// The file lies beside the sheet's PNG ("Sheets/Name.mips" for "Sheets/Name.png"). All numbers are
// little-endian 32-bit unsigned:
//   "ULVOMIPS"                        8 bytes
//   Version (1), Width, Height, LevelCount
//   LevelCount x (Width, Height)      each level half the one before, rounded down, at least 1,
//                                     down to 1 x 1 (the chain OpenGL expects)
//   the levels' texels, level 0 first: RGBA8, sRGB colour with straight alpha, top row first,
//                                     rows tightly packed; nothing follows the last level

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ulvo::render
{

struct FSheetMipLevel
{
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> RGBA; // Width x Height texels
};

// The prepared chain's file for a sheet's PNG: the same name with ".mips" for its extension.
std::string SheetMipsPath(const std::string& PngPath);

// How many levels a full chain from Width x Height down to 1 x 1 has.
int SheetMipLevelCount(int Width, int Height);

// Writes a full chain (level 0 first); fails on a chain whose levels are not the sizes above.
bool WriteSheetMips(const std::string& Path, const std::vector<FSheetMipLevel>& Levels,
                    std::string* OutError);

// Reads a prepared chain in order, a piece at a time, so a loader never holds more than the piece it
// is uploading. Open checks the whole header and that the file holds exactly the texels it promises.
class FSheetMipsReader
{
public:
    bool Open(const std::string& Path, std::string* OutError);

    int LevelCount() const { return static_cast<int>(Sizes.size()); }
    int LevelWidth(int Level) const { return Sizes[Level].Width; }
    int LevelHeight(int Level) const { return Sizes[Level].Height; }

    // The next Bytes of texels, in file order.
    bool Read(uint8_t* Out, size_t Bytes, std::string* OutError);

private:
    struct FSize
    {
        int Width, Height;
    };
    struct FCloser
    {
        void operator()(std::FILE* File) const { std::fclose(File); }
    };
    std::unique_ptr<std::FILE, FCloser> File;
    std::vector<FSize> Sizes;
    std::string Path;
};

// Reads a whole chain at once (for tools and tests; the renderer reads piece by piece).
bool ReadSheetMips(const std::string& Path, std::vector<FSheetMipLevel>& OutLevels, std::string* OutError);

} // namespace ulvo::render
