// ulvo-contentgen: synthesises the game's sounds and music and paints its sprite sheets into a
// Content folder, each sheet with its mip chain beside it (Render/SheetMips.h).
// Run by the build; output depends only on this code (fixed seeds), so builds are reproducible.

#include "BossMusic.h"
#include "CastleHeroSheet.h"
#include "HamsterGhost.h"
#include "HamsterSheet.h"
#include "HamsterSprite.h"
#include "ImageFile.h"
#include "SheetMipChain.h"
#include "SoundEffects.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{

struct FGeneratedFile
{
    const char* RelativePath;
    ulvo::contentgen::FClip (*Make)();
};

// Names are fixed: "/Game/Sounds/Boss_roar.Boss_roar" is found at Content/Sounds/Boss_roar.wav.
constexpr FGeneratedFile kFiles[] = {
    {"Sounds/Boss_roar.wav", &ulvo::contentgen::MakeBossRoar},
    {"Sounds/Damage_Received_SFX.wav", &ulvo::contentgen::MakeDamageThump},
    {"Sounds/Attack_SFX.wav", &ulvo::contentgen::MakeWhipCrack},
    {"Music/Ultimate_Boss_Music.wav", &ulvo::contentgen::MakeBossMusic},
};

// A sheet as the renderer reads it: the PNG, and the prepared mip chain beside it.
template <typename TSheet>
bool WriteSheet(const std::string& Path, std::string* OutError)
{
    std::vector<uint8_t> Pixels = TSheet::Paint().Pixels;
    return ulvo::contentgen::WritePng(Path, TSheet::Width, TSheet::Height, Pixels, OutError) &&
           ulvo::render::WriteSheetMips(
               ulvo::render::SheetMipsPath(Path),
               ulvo::contentgen::MakeMipChain(TSheet::Width, TSheet::Height, std::move(Pixels)), OutError);
}

struct FGeneratedSheet
{
    const char* RelativePath;
    bool (*Write)(const std::string& Path, std::string* OutError);
};

constexpr FGeneratedSheet kSheets[] = {
    // The sheet the hamster materials of Content/Materials.ini name.
    {"Sheets/HamsterSheet.png", &WriteSheet<ulvo::contentgen::FHamsterSheet>},
    // The trip-room pawn's walk loop.
    {"Sheets/HamsterSprite.png", &WriteSheet<ulvo::contentgen::FHamsterSprite>},
    // The castle hero's clips.
    {"Sheets/CastleHeroSheet.png", &WriteSheet<ulvo::contentgen::FCastleHeroSheet>},
    // The theatre's ghostly spectators.
    {"Sheets/HamsterGhost.png", &WriteSheet<ulvo::contentgen::FHamsterGhost>},
};

} // namespace

int main(int ArgCount, char** Args)
{
    if (ArgCount != 2)
    {
        std::fprintf(stderr, "usage: %s <content-dir>\n", Args[0]);
        return 2;
    }
    const std::string ContentDir = Args[1];
    std::string Error;
    for (const FGeneratedFile& File : kFiles)
    {
        const std::string Path = ContentDir + "/" + File.RelativePath;
        if (!ulvo::contentgen::WriteWav16(Path, File.Make(), &Error))
        {
            std::fprintf(stderr, "ulvo-contentgen: %s\n", Error.c_str());
            return 1;
        }
    }
    for (const FGeneratedSheet& Sheet : kSheets)
    {
        if (!Sheet.Write(ContentDir + "/" + Sheet.RelativePath, &Error))
        {
            std::fprintf(stderr, "ulvo-contentgen: %s\n", Error.c_str());
            return 1;
        }
    }
    return 0;
}
