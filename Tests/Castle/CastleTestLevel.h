#pragma once

#include "Castle/CastleLevel.h"
#include "GameTestWorld.h"

#include <gtest/gtest.h>

// A running world holding one castle level with its shape assets loaded and no solids yet: each test
// builds the few boxes it needs.
class CastleTestLevel : public ::testing::Test
{
protected:
    CastleTestLevel()
    {
        Level = Game.Spawn<ACastleLevel>();
        if (Level)
        {
            Level->LoadShapeAssets();
        }
    }

    void SetUp() override { ASSERT_NE(Level, nullptr); }

    // A box of the given centre, half extents and angle, without a shape.
    FCastleSolid& AddBox(double CenterX, double CenterZ, double HalfX, double HalfZ, float Angle = 0.f)
    {
        FCastleSolid Solid;
        Solid.CenterX = CenterX;
        Solid.CenterZ = CenterZ;
        Solid.HalfX = HalfX;
        Solid.HalfZ = HalfZ;
        Solid.Angle = Angle;
        return Level->Solids.Add_GetRef(Solid);
    }

    FGameTestWorld Game;
    ACastleLevel* Level = nullptr;
};

inline const FLinearColor StoneColor(0.16f, 0.15f, 0.19f, 1.f);
