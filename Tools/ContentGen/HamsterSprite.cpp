#include "HamsterSprite.h"

#include "BlobPainter.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace ulvo::contentgen
{
namespace
{

using namespace HamsterColours;

// The hamster is designed in cells 128 high (and 190.4 wide), then painted at the sheet's size.
constexpr float DesignHeight = 128;
constexpr float Scale = FHamsterSprite::CellHeight / DesignHeight;
constexpr int Frames = FHamsterSprite::Columns * FHamsterSprite::Rows;
// Two strides a loop.
constexpr float FramesPerStride = 16;
constexpr float StrideReach = 7;
constexpr float FootLift = 2.5f;
constexpr float BodyBob = 1.5f;
constexpr float TailWag = 1.5f;
// The eyes are shut in these cells.
constexpr int BlinkFirst = 27;
constexpr int BlinkLast = 28;
// Where the game hangs the cross, and where the arm that holds it out starts on the chest.
constexpr float PawX = 173, PawY = 74;
constexpr float ShoulderX = 114, ShoulderY = 86;
constexpr float ArmThickness = 5;

std::vector<FBlob> Blobs(int Frame)
{
    const float Stride = 2 * std::numbers::pi_v<float> * Frame / FramesPerStride;
    const float Lift = -BodyBob * (1 - std::cos(2 * Stride));
    const float FrontFoot = StrideReach * std::sin(Stride);
    const float FrontLift = -FootLift * std::fmax(0.f, std::cos(Stride));
    const float BackLift = -FootLift * std::fmax(0.f, -std::cos(Stride));
    const float Tail = TailWag * std::sin(Stride);
    const float Ear = -0.25f + 0.08f * std::sin(2 * Stride + 1);

    std::vector<FBlob> Result = {
        {61, 73 + Lift + Tail, 6, 6, Fur},             // tail
        {79 - FrontFoot, 101 + BackLift, 9, 5, Paw},   // back foot
        {95, 73 + Lift, 36, 28, Fur},                  // body
        {105, 81 + Lift, 22, 16, Cream, false},        // belly
        {123 + FrontFoot, 101 + FrontLift, 8, 5, Paw}, // front foot
        {113, 36 + Lift, 9, 12, Fur, true, Ear},       // ear
        {124, 57 + Lift, 24, 23, Fur},                 // head
        {113, 37 + Lift, 5, 7, Pink, false, Ear},      // inner ear
        {139, 66 + Lift, 12, 10, Cream, false},        // muzzle
        {130, 68 + Lift, 5, 4, Blush, false},          // cheek
        {148, 62 + Lift, 3.5f, 3, Pink, false},        // nose
    };
    if (Frame >= BlinkFirst && Frame <= BlinkLast)
    {
        Result.push_back({132, 54 + Lift, 5, 1.2f, Eye, false});
    }
    else
    {
        Result.push_back({132, 53 + Lift, 5, 5.5f, Eye, false});
        Result.push_back({133.5f, 51 + Lift, 1.8f, 1.8f, White, false});
    }
    // The arm reaches from the bobbing chest to the paw, which stays put under the cross.
    const float ArmX = PawX - ShoulderX, ArmY = PawY - (ShoulderY + Lift);
    const float ArmLength = std::sqrt(ArmX * ArmX + ArmY * ArmY);
    Result.push_back({ShoulderX + 0.5f * ArmX, ShoulderY + Lift + 0.5f * ArmY, 0.5f * ArmLength, ArmThickness,
                      Fur, true, std::atan2(ArmY, ArmX)});
    Result.push_back({PawX, PawY, 6.5f, 5.5f, Paw});
    return Result;
}

} // namespace

FHamsterSprite FHamsterSprite::Paint()
{
    FHamsterSprite Sheet;
    Sheet.Pixels.assign(static_cast<size_t>(Width) * Height * 4, 0);
    for (int Frame = 0; Frame < Frames; ++Frame)
    {
        PaintBlobs(
            Blobs(Frame),
            {Width, Frame % Columns * CellWidth, Frame / Columns * CellHeight, CellWidth, CellHeight, Scale},
            Sheet.Pixels);
    }
    return Sheet;
}

} // namespace ulvo::contentgen
