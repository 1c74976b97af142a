/*
 * Grows a 2D box to include a point; the first point sets both corners.
 */
#include "Math/Box2D.h"

FBox2D& FBox2D::operator+=(const FVector2D& Point)
{
    if (bIsValid)
    {
        Min = Min.ComponentMin(Point);
        Max = Max.ComponentMax(Point);
    }
    else
    {
        Min = Max = Point;
        bIsValid = true;
    }
    return *this;
}
