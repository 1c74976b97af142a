/*
 * Keeps a sheet's mip chain in a file of its own: a header with the magic, version, base size,
 * level count and the size of each level, then the RGBA texels of the levels, largest first and
 * without gaps. WriteSheetMips checks the chain before it touches the disk. FSheetMipsReader::Open
 * checks the header and the file's length and stops at the first texel, so Read simply carries on
 * from there. ReadSheetMips puts the two together to load a whole chain into memory.
 */
#include "Render/SheetMips.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ulvo::render
{
namespace
{

// Listed as characters rather than a string literal, so there is no terminating zero and
// sizeof(Magic) is the 8 bytes that go into the file.
constexpr char Magic[8] = {'U', 'L', 'V', 'O', 'M', 'I', 'P', 'S'};
// Open refuses any other number, so a change of layout needs a new one; Open's error message
// spells the version out by hand.
constexpr uint32_t Version = 1;
// Larger than any sheet the game paints; a header beyond it is damage, not a sheet.
constexpr uint32_t MaxSide = 16384;
constexpr size_t BytesPerTexel = 4;

// Gives false in each case, so a caller can report and return in one statement; OutError may be
// null.
bool Fail(std::string* OutError, const std::string& Message)
{
    if (OutError)
    {
        *OutError = Message;
    }
    return false;
}

// Lowest byte first on any machine: 258 goes out as 2, 1, 0, 0.
void PutWord(std::vector<uint8_t>& Out, uint32_t Value)
{
    for (int Shift = 0; Shift < 32; Shift += 8)
    {
        Out.push_back(static_cast<uint8_t>(Value >> Shift));
    }
}

bool GetWord(std::FILE* File, uint32_t& Value)
{
    uint8_t Bytes[4];
    if (std::fread(Bytes, 1, sizeof(Bytes), File) != sizeof(Bytes))
    {
        return false;
    }
    // Each byte is widened to uint32_t before its shift, since a top byte of 128 or more would not
    // fit a signed int after moving up 24 bits.
    Value =
        uint32_t(Bytes[0]) | uint32_t(Bytes[1]) << 8 | uint32_t(Bytes[2]) << 16 | uint32_t(Bytes[3]) << 24;
    return true;
}

// Halves rounding down but never below 1, so a 5x2 level is followed by 2x1 and then 1x1.
int NextSide(int Side)
{
    return Side > 1 ? Side / 2 : 1;
}

} // namespace

std::string SheetMipsPath(const std::string& PngPath)
{
    return std::filesystem::path(PngPath).replace_extension(".mips").string();
}

// The longer side decides, as the shorter one waits at 1: 5x2 goes 5, 2, 1 and has 3 levels.
int SheetMipLevelCount(int Width, int Height)
{
    int Count = 1;
    for (int Side = Width > Height ? Width : Height; Side > 1; Side /= 2)
    {
        ++Count;
    }
    return Count;
}

bool WriteSheetMips(const std::string& Path, const std::vector<FSheetMipLevel>& Levels, std::string* OutError)
{
    // The empty test has to come first, because the others look at Levels[0].
    if (Levels.empty() || Levels[0].Width < 1 || Levels[0].Height < 1 ||
        static_cast<int>(Levels.size()) != SheetMipLevelCount(Levels[0].Width, Levels[0].Height))
    {
        return Fail(OutError, "not a full mip chain for " + Path);
    }
    std::vector<uint8_t> Header(Magic, Magic + sizeof(Magic));
    PutWord(Header, Version);
    PutWord(Header, static_cast<uint32_t>(Levels[0].Width));
    PutWord(Header, static_cast<uint32_t>(Levels[0].Height));
    PutWord(Header, static_cast<uint32_t>(Levels.size()));
    for (size_t Index = 0; Index < Levels.size(); ++Index)
    {
        const FSheetMipLevel& Level = Levels[Index];
        const bool bRightSize = Index == 0 || (Level.Width == NextSide(Levels[Index - 1].Width) &&
                                               Level.Height == NextSide(Levels[Index - 1].Height));
        // The width is widened before multiplying, so the product is taken in size_t; a 5x3 level
        // must hold 60 bytes.
        if (!bRightSize ||
            Level.RGBA.size() != static_cast<size_t>(Level.Width) * Level.Height * BytesPerTexel)
        {
            return Fail(OutError, "level " + std::to_string(Index) + " of " + Path + " has the wrong size");
        }
        PutWord(Header, static_cast<uint32_t>(Level.Width));
        PutWord(Header, static_cast<uint32_t>(Level.Height));
    }
    // A failure here needs no report of its own: if the directory is really missing, fopen fails
    // next.
    std::error_code Ignored;
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path(), Ignored);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> File(std::fopen(Path.c_str(), "wb"), &std::fclose);
    bool bWritten = File && std::fwrite(Header.data(), 1, Header.size(), File.get()) == Header.size();
    for (const FSheetMipLevel& Level : Levels)
    {
        // Once a write has failed, the rest are skipped; this also keeps a null File from being
        // used, as bWritten then starts false.
        bWritten =
            bWritten && std::fwrite(Level.RGBA.data(), 1, Level.RGBA.size(), File.get()) == Level.RGBA.size();
    }
    // Buffered bytes may reach the disk as late as fclose, so its result counts as part of the
    // write. release() gives up ownership first, or the deleter would close the file a second
    // time.
    if (!File || std::fclose(File.release()) != 0 || !bWritten)
    {
        return Fail(OutError, "cannot write " + Path);
    }
    return true;
}

bool FSheetMipsReader::Open(const std::string& InPath, std::string* OutError)
{
    Path = InPath;
    Sizes.clear();
    File.reset(std::fopen(Path.c_str(), "rb"));
    if (!File)
    {
        return Fail(OutError, "cannot open " + Path);
    }
    // A refused file leaves the reader empty.
    const auto Refuse = [this, OutError](const std::string& Message)
    {
        Sizes.clear();
        File.reset();
        return Fail(OutError, Message);
    };
    char FileMagic[sizeof(Magic)];
    uint32_t FileVersion = 0, Width = 0, Height = 0, Count = 0;
    // The reads run left to right in the order WriteSheetMips put the words, so these conditions
    // cannot be reordered.
    if (std::fread(FileMagic, 1, sizeof(FileMagic), File.get()) != sizeof(FileMagic) ||
        !std::equal(FileMagic, FileMagic + sizeof(Magic), Magic) || !GetWord(File.get(), FileVersion) ||
        FileVersion != Version || !GetWord(File.get(), Width) || !GetWord(File.get(), Height) ||
        !GetWord(File.get(), Count))
    {
        return Refuse(Path + " is not a version 1 mip chain");
    }
    // The range test guards the casts to int that follow it; a side of 16384 asks for 15 levels.
    if (Width < 1 || Height < 1 || Width > MaxSide || Height > MaxSide ||
        Count != static_cast<uint32_t>(SheetMipLevelCount(int(Width), int(Height))))
    {
        return Refuse(Path + " has an impossible size or level count");
    }
    uint64_t TexelBytes = 0;
    int ExpectWidth = int(Width), ExpectHeight = int(Height);
    for (uint32_t Level = 0; Level < Count; ++Level)
    {
        uint32_t LevelWidth = 0, LevelHeight = 0;
        if (!GetWord(File.get(), LevelWidth) || !GetWord(File.get(), LevelHeight) ||
            LevelWidth != uint32_t(ExpectWidth) || LevelHeight != uint32_t(ExpectHeight))
        {
            return Refuse(Path + ": level " + std::to_string(Level) + " is not half the one before");
        }
        Sizes.push_back({ExpectWidth, ExpectHeight});
        TexelBytes += uint64_t(ExpectWidth) * uint64_t(ExpectHeight) * BytesPerTexel;
        ExpectWidth = NextSide(ExpectWidth);
        ExpectHeight = NextSide(ExpectHeight);
    }
    // Magic, four words, then two words for each level. A 4x4 sheet has 3 levels, so 8 + 16 + 24 =
    // 48 header bytes and 64 + 16 + 4 = 84 texel bytes, 132 in all.
    const uint64_t HeaderBytes = sizeof(Magic) + 4 * 4 + uint64_t(Count) * 8;
    std::error_code SizeError;
    const uintmax_t FileBytes = std::filesystem::file_size(Path, SizeError);
    // The length must match exactly, so a file cut short is refused here, before a caller makes
    // room for its texels.
    if (SizeError || FileBytes != HeaderBytes + TexelBytes)
    {
        return Refuse(Path + " does not hold the texels its header promises");
    }
    return true;
}

// There is no seeking: calls must take the levels in order and each from its first row, though the
// pieces may be of any size. After a failed Open it fails too.
bool FSheetMipsReader::Read(uint8_t* Out, size_t Bytes, std::string* OutError)
{
    if (!File || std::fread(Out, 1, Bytes, File.get()) != Bytes)
    {
        return Fail(OutError, "cannot read " + Path);
    }
    return true;
}

// If Open fails, OutLevels is left as it was; if a later read fails, it holds the levels up to and
// including the one that failed.
bool ReadSheetMips(const std::string& Path, std::vector<FSheetMipLevel>& OutLevels, std::string* OutError)
{
    FSheetMipsReader Reader;
    if (!Reader.Open(Path, OutError))
    {
        return false;
    }
    OutLevels.clear();
    for (int Index = 0; Index < Reader.LevelCount(); ++Index)
    {
        FSheetMipLevel& Level = OutLevels.emplace_back();
        Level.Width = Reader.LevelWidth(Index);
        Level.Height = Reader.LevelHeight(Index);
        Level.RGBA.resize(static_cast<size_t>(Level.Width) * Level.Height * BytesPerTexel);
        if (!Reader.Read(Level.RGBA.data(), Level.RGBA.size(), OutError))
        {
            return false;
        }
    }
    return true;
}

} // namespace ulvo::render
