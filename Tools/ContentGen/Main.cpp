// ulvo-contentgen: synthesises the game's sounds and music and paints its sprite sheets into a
// Content folder.
// Run by the build; output depends only on this code (fixed seeds), so builds are reproducible.

#include "BossMusic.h"
#include "CastleHeroSheet.h"
#include "HamsterGhost.h"
#include "HamsterSheet.h"
#include "HamsterSprite.h"
#include "ImageFile.h"
#include "SoundEffects.h"

#include <cstdio>
#include <string>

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
    // The sheet the hamster materials of Content/Materials.ini name.
    using ulvo::contentgen::FHamsterSheet;
    if (!ulvo::contentgen::WritePng(ContentDir + "/Sheets/HamsterSheet.png", FHamsterSheet::Width,
                                    FHamsterSheet::Height, FHamsterSheet::Paint().Pixels, &Error))
    {
        std::fprintf(stderr, "ulvo-contentgen: %s\n", Error.c_str());
        return 1;
    }
    // The trip-room pawn's walk loop.
    using ulvo::contentgen::FHamsterSprite;
    if (!ulvo::contentgen::WritePng(ContentDir + "/Sheets/HamsterSprite.png", FHamsterSprite::Width,
                                    FHamsterSprite::Height, FHamsterSprite::Paint().Pixels, &Error))
    {
        std::fprintf(stderr, "ulvo-contentgen: %s\n", Error.c_str());
        return 1;
    }
    // The castle hero's clips.
    using ulvo::contentgen::FCastleHeroSheet;
    if (!ulvo::contentgen::WritePng(ContentDir + "/Sheets/CastleHeroSheet.png", FCastleHeroSheet::Width,
                                    FCastleHeroSheet::Height, FCastleHeroSheet::Paint().Pixels, &Error))
    {
        std::fprintf(stderr, "ulvo-contentgen: %s\n", Error.c_str());
        return 1;
    }
    // The theatre's ghostly spectators.
    using ulvo::contentgen::FHamsterGhost;
    if (!ulvo::contentgen::WritePng(ContentDir + "/Sheets/HamsterGhost.png", FHamsterGhost::Width,
                                    FHamsterGhost::Height, FHamsterGhost::Paint().Pixels, &Error))
    {
        std::fprintf(stderr, "ulvo-contentgen: %s\n", Error.c_str());
        return 1;
    }
    return 0;
}
