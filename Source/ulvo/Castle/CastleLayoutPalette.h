// The castle's colours, shared by the builders' tables.
#pragma once

#include "Math/Color.h"

namespace CastlePalette
{
// Walls, main floors, merlons, pillars, the gargoyle's perch, the end room.
inline constexpr FLinearColor DarkStone(0.16f, 0.15f, 0.19f, 1.f);
// Ramps, ledges, steps, the garden arch.
inline constexpr FLinearColor LightStone(0.24f, 0.22f, 0.27f, 1.f);
// The barriers the plates open.
inline constexpr FLinearColor BarrierBrown(0.28f, 0.24f, 0.2f, 1.f);
// The gate the wheel rams.
inline constexpr FLinearColor GateRed(0.45f, 0.06f, 0.1f, 1.f);
// Posts, the altar panel, torch holders, wheel pedestals.
inline constexpr FLinearColor Brass(0.35f, 0.27f, 0.1f, 1.f);
// The great back wall; scaled, the columns and the end room's back panel.
inline constexpr FLinearColor NightWall(0.05f, 0.045f, 0.07f, 1.f);
// Every silhouette of the garden.
inline constexpr FLinearColor GardenBlack(0.f, 0.f, 0.f, 1.f);
// Torches and the launch pad's light.
inline constexpr FLinearColor WarmTorch(1.f, 0.55f, 0.2f, 1.f);
} // namespace CastlePalette
