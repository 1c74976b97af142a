#include "CastleHeroSheet.h"

#include "BlobPainter.h"
#include "Castle/CastlePawnSheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ulvo::contentgen
{
namespace
{

using namespace HamsterColours;

// Designed in cells of 128, painted at the sheet's cell size.
constexpr float Design = 128;
constexpr float Scale = FCastleHeroSheet::CellSize / Design;
constexpr float FeetY = Design * 227 / 256;
constexpr float Tau = 2 * std::numbers::pi_v<float>;

enum class EEyes
{
    Open,
    Shut,
    Happy,
    Dazed
};

// One frame's body: how far it rises, leans forward (upper body), squashes (> 1 wider and lower),
// where its feet are and how its eyes look. Lying, the body is a flattened heap on the feet line.
struct FBodyPose
{
    float Lift = 0;
    float Lean = 0;
    float Squash = 1;
    float FrontFoot = 0, BackFoot = 0;
    float FrontLift = 0, BackLift = 0;
    float HeadBack = 0;
    float Lying = 0;
    EEyes Eyes = EEyes::Open;
};

float Lerp(float A, float B, float T)
{
    return A + (B - A) * T;
}

// The body's motion through each clip, by its role; t is 0..1 through a clip that plays once, the
// phase 0..1 of a loop.
FBodyPose BodyFor(int Clip, int Index, int Frames)
{
    const float T = Frames > 1 ? float(Index) / float(Frames - 1) : 0.f;
    const float Phase = Tau * float(Index) / float(Frames);
    FBodyPose Pose;
    switch (Clip)
    {
    case 0: // idle: breathing, a blink near the end
    case 13:
        Pose.Lift = 1.2f * std::sin(Phase);
        Pose.Eyes = Index == 12 || Index == 13 ? EEyes::Shut : EEyes::Open;
        break;
    case 1: // run: two strides a loop
    case 14:
    case 15:
    case 21:
    {
        const float Stride = Clip == 1 ? Phase : Tau * T * 0.5f;
        Pose.Lean = Clip == 21 ? Lerp(4, -2, T) : 4;
        Pose.Lift = 2.5f * std::fabs(std::sin(Stride));
        Pose.FrontFoot = 9 * std::sin(Stride);
        Pose.BackFoot = -9 * std::sin(Stride);
        Pose.FrontLift = 4 * std::max(0.f, std::cos(Stride));
        Pose.BackLift = 4 * std::max(0.f, -std::cos(Stride));
        break;
    }
    case 2: // sprint: longer strides, further forward
        Pose.Lean = 8;
        Pose.Squash = 1.06f;
        Pose.Lift = 4 * std::fabs(std::sin(Phase));
        Pose.FrontFoot = 13 * std::sin(Phase);
        Pose.BackFoot = -13 * std::sin(Phase);
        Pose.FrontLift = 6 * std::max(0.f, std::cos(Phase));
        Pose.BackLift = 6 * std::max(0.f, -std::cos(Phase));
        break;
    case 3: // rise: stretched, feet trailing
    case 17:
        Pose.Squash = Lerp(0.92f, 0.9f, T);
        Pose.Lift = 2;
        Pose.FrontLift = 6, Pose.BackLift = 3;
        Pose.BackFoot = -5;
        break;
    case 4: // apex: round, feet tucked
    case 6:
    case 7:
    case 16:
        Pose.Lift = 6;
        Pose.FrontLift = 8, Pose.BackLift = 8;
        break;
    case 5: // fall: feet reaching down
        Pose.Squash = 0.94f;
        Pose.Lift = 4 + std::sin(Phase);
        Pose.FrontFoot = 3, Pose.BackFoot = -3;
        break;
    case 8:
    case 22:
    case 23:
    case 24:
        Pose.Lift = 1.5f * std::sin(Tau * T * 0.5f);
        break;
    case 9: // hurt: thrown back, dazed
        Pose.Lean = -6 * std::sin(std::numbers::pi_v<float> * std::min(1.f, T * 1.5f));
        Pose.HeadBack = 4;
        Pose.Squash = 1.05f;
        Pose.Eyes = EEyes::Dazed;
        break;
    case 10: // collapse: sinks to a heap and stays
        Pose.Lying = std::min(1.f, T * 1.3f);
        Pose.Eyes = T < 0.3f ? EEyes::Dazed : EEyes::Shut;
        break;
    case 11: // hurt idle: drooping, slow breath
        Pose.Lift = -1.5f + 0.8f * std::sin(Phase);
        Pose.HeadBack = 2;
        Pose.Eyes = Index >= 10 && Index <= 12 ? EEyes::Shut : EEyes::Dazed;
        break;
    case 12: // relieved idle: a small happy bounce
        Pose.Lift = 2 + 2 * std::sin(Phase);
        Pose.Eyes = EEyes::Happy;
        break;
    case 18: // landings: squashed, then back up
    case 19:
        Pose.Squash = Lerp(1.12f, 1.f, T);
        break;
    case 20:
        Pose.Squash = Lerp(1.25f, 1.f, T);
        Pose.Eyes = T < 0.5f ? EEyes::Shut : EEyes::Open;
        break;
    case 25: // get up: from the heap back onto the feet
        Pose.Lying = std::max(0.f, 1.f - T * 1.2f);
        Pose.Eyes = T < 0.4f ? EEyes::Shut : EEyes::Open;
        break;
    case 26: // sit down, and stand up again
    case 27:
    {
        const float Seat = Clip == 26 ? T : 1 - T;
        Pose.Lift = -6 * Seat;
        Pose.Squash = Lerp(1.f, 1.1f, Seat);
        Pose.FrontFoot = 8 * Seat;
        Pose.FrontLift = 3 * Seat;
        break;
    }
    case 28: // reach for the cross, and the gestures around it
    case 29:
    case 30:
        Pose.Lean = Lerp(1, 6, Clip == 30 ? 1 - T : T);
        Pose.Lift = 1;
        break;
    case 31:
    case 32:
    case 33:
    case 34:
        Pose.HeadBack = 3 * std::sin(std::numbers::pi_v<float> * T);
        Pose.Lift = 2 * std::sin(std::numbers::pi_v<float> * T);
        break;
    case 35: // raise the cross: stretching up, head back to look at it
    case 36:
    {
        const float Up = Clip == 35 ? T : 1 - T;
        Pose.Lift = 4 * Up;
        Pose.Squash = Lerp(1.f, 0.92f, Up);
        Pose.HeadBack = 7 * Up;
        Pose.Eyes = EEyes::Happy;
        break;
    }
    default:
        break;
    }
    return Pose;
}

// The lying heap: the hamster on its side, eyes shut, paws limp.
void AddLying(std::vector<FBlob>& Out, float Amount, const FBodyPose& Pose)
{
    const float Drop = 18 * Amount;
    const float Flat = 1 + 0.35f * Amount;
    Out.push_back({20 + 6 * Amount, 96 + Drop * 0.5f, 6, 6, Fur});
    Out.push_back({50, 84 + Drop, 32 * Flat, 28 / Flat, Fur});
    Out.push_back({58, 90 + Drop, 20 * Flat, 16 / Flat, Cream, false});
    Out.push_back({62 + 20 * Amount, 46 + Drop * 2.4f, 21, 21, Fur});
    Out.push_back({48 + 26 * Amount, 26 + Drop * 3.f, 8, 11, Fur, true, -0.3f - 1.2f * Amount});
    Out.push_back({78 + 18 * Amount, 54 + Drop * 2.4f, 10, 8, Cream, false});
    Out.push_back({87 + 18 * Amount, 51 + Drop * 2.4f, 3, 2.6f, Pink, false});
    const float EyeX = 68 + 20 * Amount, EyeY = 42 + Drop * 2.4f;
    if (Pose.Eyes == EEyes::Shut)
    {
        Out.push_back({EyeX, EyeY + 1, 4.5f, 1.1f, Eye, false});
    }
    else
    {
        Out.push_back({EyeX, EyeY, 4, 4.5f, Eye, false});
    }
    Out.push_back({76 + 10 * Amount, 104 + 4 * Amount, 7, 4.5f, Paw});
}

std::vector<FBlob> Blobs(int Clip, int Index, int Frames)
{
    const FBodyPose Pose = BodyFor(Clip, Index, Frames);
    std::vector<FBlob> Out;
    if (Pose.Lying > 0.f)
    {
        AddLying(Out, Pose.Lying, Pose);
        return Out;
    }
    const float S = Pose.Squash;
    // Body: its bottom stays on the feet line however it squashes, the upper body leans.
    const float BodyRY = 28 / S, BodyRX = 32 * S;
    const float BodyY = FeetY - 2 - BodyRY - Pose.Lift;
    const float Up = Pose.Lean * 0.5f;
    const float HeadX = 60 + Pose.Lean - Pose.HeadBack, HeadY = BodyY - 38 / S + 2 * (S - 1) * 10;
    Out.push_back({18 - Up, BodyY + 6, 6, 6, Fur});                              // tail
    Out.push_back({36 + Pose.BackFoot, FeetY - 2 - Pose.BackLift, 9, 5, Paw});   // back foot
    Out.push_back({50 + Up, BodyY, BodyRX, BodyRY, Fur});                        // body
    Out.push_back({58 + Up, BodyY + 6, 20 * S, 16 / S, Cream, false});           // belly
    Out.push_back({70 + Pose.FrontFoot, FeetY - 2 - Pose.FrontLift, 8, 5, Paw}); // front foot
    Out.push_back({HeadX - 12, HeadY - 19, 8, 11, Fur, true, -0.3f});            // ear
    Out.push_back({HeadX, HeadY, 21, 21, Fur});                                  // head
    Out.push_back({HeadX - 12, HeadY - 18, 4.5f, 6.5f, Pink, false, -0.3f});     // inner ear
    Out.push_back({HeadX + 16, HeadY + 8, 10, 8, Cream, false});                 // muzzle
    Out.push_back({HeadX + 8, HeadY + 11, 4.5f, 3.5f, Blush, false});            // cheek
    Out.push_back({HeadX + 25, HeadY + 5, 3, 2.6f, Pink, false});                // nose
    const float EyeX = HeadX + 7, EyeY = HeadY - 4;
    switch (Pose.Eyes)
    {
    case EEyes::Open:
        Out.push_back({EyeX, EyeY, 4, 4.5f, Eye, false});
        Out.push_back({EyeX + 1.3f, EyeY - 1.6f, 1.5f, 1.5f, White, false});
        break;
    case EEyes::Shut:
        Out.push_back({EyeX, EyeY + 1, 4.5f, 1.1f, Eye, false});
        break;
    case EEyes::Happy:
        Out.push_back({EyeX, EyeY, 4.5f, 2.2f, Eye, false});
        Out.push_back({EyeX, EyeY + 1.3f, 4.5f, 1.6f, Fur, false});
        break;
    case EEyes::Dazed:
        Out.push_back({EyeX, EyeY, 3.2f, 3.2f, Eye, false});
        Out.push_back({EyeX, EyeY, 1.6f, 1.6f, White, false});
        break;
    }
    // The front paw: where the pose table holds the cross, else resting on the chest.
    const FCastleCrossPose& Cross = CastleCrossPoses[CastleSheet::FramesPerClip * Clip + Index];
    const float ShoulderX = 64 + Up, ShoulderY = BodyY - 8;
    const float PawX = Cross.bShown ? Cross.U * Design : ShoulderX + 6;
    const float PawY = Cross.bShown ? Cross.V * Design : ShoulderY + 16;
    const float ArmX = PawX - ShoulderX, ArmY = PawY - ShoulderY;
    const float ArmLength = std::sqrt(ArmX * ArmX + ArmY * ArmY);
    Out.push_back({ShoulderX + 0.5f * ArmX, ShoulderY + 0.5f * ArmY, 0.5f * ArmLength + 2, 5, Fur, true,
                   std::atan2(ArmY, ArmX)});
    Out.push_back({PawX, PawY, 6, 5.5f, Paw});
    return Out;
}

} // namespace

FCastleHeroSheet FCastleHeroSheet::Paint()
{
    FCastleHeroSheet Sheet;
    Sheet.Pixels.assign(static_cast<size_t>(Width) * Height * 4, 0);
    for (int Clip = 0; Clip < CastleSheet::ClipCount; ++Clip)
    {
        const FCastleSheetClip& Info = CastleSheetClips[Clip];
        for (int Index = 0; Index < Info.FrameCount; ++Index)
        {
            PaintBlobs(Blobs(Clip, Index, Info.FrameCount),
                       {Width, Index * CellSize, Clip * CellSize, CellSize, CellSize, Scale}, Sheet.Pixels);
        }
    }
    return Sheet;
}

} // namespace ulvo::contentgen
