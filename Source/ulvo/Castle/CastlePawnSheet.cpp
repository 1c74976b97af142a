/*
 * Builds two lookup tables for the sprite sheet: where each clip's frames lie, and where the cross
 * sits in each frame. The second is computed once, at start-up, by walking each clip's frames
 * along its row in PawPaths and writing a pose per frame. Rows in PawPaths and CastleSheetClips
 * are paired by clip number alone, so both must stay in the same order. After start-up the tables
 * are only read: a frame number picked from the first is the index into the second.
 */
#include "Castle/CastlePawnSheet.h"

#include <array>
#include <cmath>

namespace
{
// Shared by the whole sheet: at this rate a clip of three frames lasts 0.2 seconds and one of
// sixteen a little over a second.
constexpr float SheetFps = 15.f;
constexpr float CrossSize = 0.32f;

// Clip 14 with three frames starts at 16 x 14 = 224 and uses frames 224 to 226; slots 227 to 239
// stay unused. Frames must not exceed FramesPerClip, or the clip would run into the slots of the
// next one.
constexpr FCastleSheetClip MakeClip(int32 Clip, int32 Frames, bool bLoop)
{
    return {CastleSheet::FramesPerClip * Clip, Frames, SheetFps, bLoop};
}

// How the paw moves through one clip: from the first pose to the last for a clip that plays once,
// around the first pose (by SwayU across and SwayV down, once a loop) for a looping one. Clips whose
// paws hold no cross have bShown false.
struct FPawPath
{
    // Which of the fields below count is decided by bLoop in CastleSheetClips, not by this row: a
    // looping clip ignores the second pose, a clip that plays once ignores the sways. Changing a
    // clip's bLoop therefore means rewriting its path too.
    bool bShown;
    float U0, V0, Angle0;
    float U1, V1, Angle1;
    // SwayU and SwayAngle are amplitudes to both sides of the first pose. SwayV is the full travel
    // to one side of it, so a negative value lifts the paw instead of lowering it.
    float SwayU, SwayV, SwayAngle;
};

// By clip, in the sheet's order; the painter draws the paw on these same paths.
constexpr FPawPath PawPaths[CastleSheet::ClipCount] = {
    {true, 0.6533f, 0.5191f, 15.f, 0, 0, 0, 0.010f, 0.020f, 3.f},      // 0 idle
    {true, 0.7607f, 0.6059f, -30.f, 0, 0, 0, 0.030f, 0.030f, 8.f},     // 1 run
    {true, 0.8200f, 0.6100f, -45.f, 0, 0, 0, 0.040f, 0.035f, 10.f},    // 2 sprint
    {true, 0.6800f, 0.4600f, 15.f, 0.6700f, 0.4200f, 25.f, 0, 0, 0},   // 3 rise
    {true, 0.6700f, 0.4200f, 25.f, 0.6900f, 0.4400f, 15.f, 0, 0, 0},   // 4 apex
    {true, 0.7000f, 0.4000f, 30.f, 0, 0, 0, 0.010f, 0.015f, 4.f},      // 5 fall
    {true, 0.6500f, 0.5200f, 15.f, 0.6800f, 0.5000f, 20.f, 0, 0, 0},   // 6
    {true, 0.6800f, 0.5000f, 20.f, 0.6500f, 0.5200f, 15.f, 0, 0, 0},   // 7
    {true, 0.6500f, 0.5200f, 15.f, 0.7000f, 0.5600f, 0.f, 0, 0, 0},    // 8
    {false, 0, 0, 0, 0, 0, 0, 0, 0, 0},                                // 9 hurt
    {false, 0, 0, 0, 0, 0, 0, 0, 0, 0},                                // 10 collapse
    {true, 0.6000f, 0.6300f, 0.f, 0, 0, 0, 0.005f, 0.020f, 2.f},       // 11 hurt idle
    {true, 0.6000f, 0.6666f, 0.f, 0, 0, 0, 0.010f, -0.030f, 5.f},      // 12 relieved idle
    {true, 0.6500f, 0.5300f, 15.f, 0, 0, 0, 0.010f, 0.020f, 3.f},      // 13
    {true, 0.6533f, 0.5191f, 15.f, 0.7607f, 0.6059f, -30.f, 0, 0, 0},  // 14 start to run
    {true, 0.7607f, 0.6059f, -30.f, 0.6533f, 0.5191f, 15.f, 0, 0, 0},  // 15
    {true, 0.6533f, 0.5191f, 15.f, 0.6800f, 0.4600f, 15.f, 0, 0, 0},   // 16
    {true, 0.6533f, 0.5600f, 0.f, 0.6800f, 0.4600f, 15.f, 0, 0, 0},    // 17 take-off
    {true, 0.6900f, 0.4800f, 20.f, 0.6533f, 0.5191f, 15.f, 0, 0, 0},   // 18 soft landing
    {true, 0.6900f, 0.4800f, 20.f, 0.6533f, 0.5600f, 10.f, 0, 0, 0},   // 19
    {true, 0.7200f, 0.5800f, -20.f, 0.6533f, 0.5191f, 15.f, 0, 0, 0},  // 20 hard landing
    {true, 0.7607f, 0.6059f, -30.f, 0.6533f, 0.5191f, 15.f, 0, 0, 0},  // 21 stop
    {true, 0.6533f, 0.5191f, 15.f, 0.6300f, 0.5400f, 5.f, 0, 0, 0},    // 22
    {true, 0.6300f, 0.5400f, 5.f, 0.6533f, 0.5191f, 15.f, 0, 0, 0},    // 23
    {true, 0.6533f, 0.5191f, 15.f, 0.6700f, 0.5000f, 25.f, 0, 0, 0},   // 24
    {false, 0, 0, 0, 0, 0, 0, 0, 0, 0},                                // 25 get up
    {true, 0.6533f, 0.5191f, 15.f, 0.5800f, 0.6400f, 0.f, 0, 0, 0},    // 26 sit down
    {true, 0.5800f, 0.6400f, 0.f, 0.6533f, 0.5191f, 15.f, 0, 0, 0},    // 27 stand up
    {true, 0.6000f, 0.6666f, 0.f, 0.7400f, 0.5500f, -15.f, 0, 0, 0},   // 28 reach
    {true, 0.7400f, 0.5500f, -15.f, 0.8744f, 0.5000f, -60.f, 0, 0, 0}, // 29
    {true, 0.8744f, 0.5000f, -60.f, 0.7400f, 0.5500f, -15.f, 0, 0, 0}, // 30
    {true, 0.6533f, 0.5191f, 15.f, 0.4415f, 0.4500f, 95.f, 0, 0, 0},   // 31
    {true, 0.4415f, 0.4500f, 95.f, 0.6533f, 0.5191f, 15.f, 0, 0, 0},   // 32
    {true, 0.6533f, 0.5191f, 15.f, 0.6000f, 0.4000f, 0.f, 0, 0, 0},    // 33
    {true, 0.6000f, 0.4000f, 0.f, 0.6533f, 0.5191f, 15.f, 0, 0, 0},    // 34
    {true, 0.7840f, 0.6237f, -30.f, 0.6000f, 0.3619f, 0.f, 0, 0, 0},   // 35 raise the cross
    {true, 0.6000f, 0.3619f, 0.f, 0.6533f, 0.5191f, 15.f, 0, 0, 0},    // 36
};

// Fills the frames that clips really use and leaves the rest as they were created. It reads
// CastleSheetClips, which is defined further down but is already filled when this runs: its
// entries are constant expressions, set before any start-up code executes.
std::array<FCastleCrossPose, CastleSheet::FrameCount> MakePoses()
{
    // The empty braces zero every pose, which makes bShown false for unused slots and for clips
    // skipped below.
    std::array<FCastleCrossPose, CastleSheet::FrameCount> Poses{};
    for (int32 Clip = 0; Clip < CastleSheet::ClipCount; ++Clip)
    {
        const FPawPath& Path = PawPaths[Clip];
        const FCastleSheetClip& Info = CastleSheetClips[Clip];
        if (!Path.bShown)
        {
            continue;
        }
        for (int32 Index = 0; Index < Info.FrameCount; ++Index)
        {
            // Indexed by sheet frame, not by a running count, so the gaps between clips are kept.
            FCastleCrossPose& Pose = Poses[Info.FirstFrame + Index];
            Pose.bShown = true;
            Pose.Size = CrossSize;
            if (Info.bLoop)
            {
                // Divided by FrameCount, not FrameCount - 1: the step after the last frame is a
                // full turn, which is frame 0 again, so the loop closes without showing one pose
                // twice.
                const float Phase =
                    6.2831855f * static_cast<float>(Index) / static_cast<float>(Info.FrameCount);
                Pose.U = Path.U0 + Path.SwayU * std::sin(Phase);
                // Half of 1 - cos runs from 0 to 1 and back, once a loop. In clip 0, frame 4 is a
                // quarter turn: U 0.6633, V 0.5291, 18 degrees. At frame 8 V reaches its furthest,
                // 0.5391, while U and the angle are back at their start.
                Pose.V = Path.V0 + Path.SwayV * 0.5f * (1.f - std::cos(Phase));
                Pose.AngleDeg = Path.Angle0 + Path.SwayAngle * std::sin(Phase);
            }
            else
            {
                // Divided by FrameCount - 1 so that the last frame lands exactly on the second
                // pose, where the clip may hold. Clip 14 gets 0, 0.5 and 1, so its angle goes 15,
                // -7.5, -30. A clip of one frame would divide by zero and takes the first pose
                // instead.
                const float Along = Info.FrameCount > 1
                                        ? static_cast<float>(Index) / static_cast<float>(Info.FrameCount - 1)
                                        : 0.f;
                Pose.U = Path.U0 + (Path.U1 - Path.U0) * Along;
                Pose.V = Path.V0 + (Path.V1 - Path.V0) * Along;
                Pose.AngleDeg = Path.Angle0 + (Path.Angle1 - Path.Angle0) * Along;
            }
        }
    }
    return Poses;
}
} // namespace

// The first argument must equal the entry's place in the list, since readers index this table by
// clip number and derive the frame from FirstFrame.
const FCastleSheetClip CastleSheetClips[CastleSheet::ClipCount] = {
    MakeClip(0, 16, true),  MakeClip(1, 10, true),  MakeClip(2, 9, true),    MakeClip(3, 3, false),
    MakeClip(4, 3, false),  MakeClip(5, 4, true),   MakeClip(6, 3, false),   MakeClip(7, 3, false),
    MakeClip(8, 4, false),  MakeClip(9, 6, false),  MakeClip(10, 12, false), MakeClip(11, 16, true),
    MakeClip(12, 16, true), MakeClip(13, 16, true), MakeClip(14, 3, false),  MakeClip(15, 3, false),
    MakeClip(16, 2, false), MakeClip(17, 2, false), MakeClip(18, 3, false),  MakeClip(19, 2, false),
    MakeClip(20, 3, false), MakeClip(21, 2, false), MakeClip(22, 2, false),  MakeClip(23, 2, false),
    MakeClip(24, 2, false), MakeClip(25, 6, false), MakeClip(26, 6, false),  MakeClip(27, 4, false),
    MakeClip(28, 4, false), MakeClip(29, 6, false), MakeClip(30, 5, false),  MakeClip(31, 6, false),
    MakeClip(32, 6, false), MakeClip(33, 2, false), MakeClip(34, 2, false),  MakeClip(35, 3, false),
    MakeClip(36, 3, false)};

// The array is a static local of the lambda, so it outlives the call and the pointer stays valid
// for the rest of the program. It is set by start-up code, so other static initialisers should not
// rely on it being ready.
const FCastleCrossPose* const CastleCrossPoses = []
{
    static const std::array<FCastleCrossPose, CastleSheet::FrameCount> Poses = MakePoses();
    return Poses.data();
}();
