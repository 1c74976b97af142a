// The castle hero's sprite sheet: its clips and, for every frame, where the drawn paw holds the cross.
// The content generator paints the sheet from these same tables, so the paws are where the game puts
// the cross. Plain data on purpose: nothing here needs more than the core types.
#pragma once

#include "CoreTypes.h"

// One clip of the sheet: FrameCount frames from FirstFrame, played at Fps, looping or holding its last
// frame.
struct FCastleSheetClip
{
    int32 FirstFrame;
    int32 FrameCount;
    float Fps;
    bool bLoop;
};

// Where the cross sits in one frame: U from the left and V from the top of the frame's square cell
// (0..1), its tilt in degrees and its glow size factor. Frames that draw no cross in the paws are not
// shown.
struct FCastleCrossPose
{
    bool bShown;
    float U;
    float V;
    float AngleDeg;
    float Size;
};

namespace CastleSheet
{
inline constexpr int32 ClipCount = 37;
// Every clip owns this many frame slots: the sheet's frame number is FramesPerClip x clip + index.
inline constexpr int32 FramesPerClip = 16;
inline constexpr int32 FrameCount = ClipCount * FramesPerClip;

// The clips the pawn plays by their roles; the others are on the sheet but never chosen.
enum EClip : int32
{
    Idle = 0,
    Run = 1,
    Sprint = 2,
    Rise = 3,
    Apex = 4,
    Fall = 5,
    Hurt = 9,
    Collapse = 10,
    HurtIdle = 11,
    RelievedIdle = 12,
    StartRun = 14,
    TakeOff = 17,
    SoftLanding = 18,
    HardLanding = 20,
    Stop = 21,
    GetUp = 25,
    SitDown = 26,
    StandUp = 27,
    Reach = 28,
    RaiseCross = 35
};

} // namespace CastleSheet

// By clip number.
extern const FCastleSheetClip CastleSheetClips[CastleSheet::ClipCount];

// By frame number; the rows past a clip's FrameCount are empty (not shown).
extern const FCastleCrossPose* const CastleCrossPoses;
