// Spheres drawn by their stand-ins against the same spheres drawn as meshes: outline, depth and
// light; and anti-aliased edges.

#include "RenderTestFixture.h"

#include <cstdlib>

namespace ulvo::render::test
{
namespace
{

constexpr int ImageW = 512, ImageH = 384;
constexpr float NarrowFOV = 60; // little perspective stretch, so a 280 px squash still fits
constexpr float CameraDistance = 3000;

const float Orange[3] = {0.9f, 0.45f, 0.12f};
const float Blue[3] = {0.12f, 0.25f, 0.9f};
const float White[3] = {0.95f, 0.92f, 0.85f};

enum class EClass : uint8_t
{
    Background,
    Orange,
    Blue,
    White,
    Mixed // an edge pixel between two of them
};

class StandInTest : public FRenderTest
{
protected:
    void TearDown() override
    {
        if (Renderer)
        {
            Renderer->SetSettings(FRenderSettings{});
        }
    }

    static FView NarrowView()
    {
        FView View = SideView(CameraDistance);
        View.HorizontalFOVDegrees = NarrowFOV;
        return View;
    }

    static float Focal()
    {
        return 0.5f * ImageW / std::tan(NarrowFOV * 0.5f * std::numbers::pi_v<float> / 180);
    }

    static FDrawItem Sphere(float X, float Z, const float (&Scale)[3], const float (&Colour)[3])
    {
        FDrawItem Item = Shape(EMesh::Sphere, X, 0, Z);
        Item.World[0] = Scale[0], Item.World[5] = Scale[1], Item.World[10] = Scale[2];
        Tint(Item, Colour[0], Colour[1], Colour[2]);
        return Item;
    }

    static std::vector<uint8_t> RenderWith(const FRenderScene& Scene, bool bStandIns, int Samples = 4)
    {
        FRenderSettings Settings;
        Settings.bStandIns = bStandIns;
        Settings.Samples = Samples;
        Renderer->SetSettings(Settings);
        return Render(Scene, ImageW, ImageH);
    }

    // bWhite: tell white from orange (otherwise a highlight on orange is just an edge-like mix).
    static EClass Classify(const FPixel& P, bool bWhite)
    {
        if (P.Brightness() < 30)
        {
            return EClass::Background;
        }
        if (P.R > 40 && P.R > P.B + 30 && P.R > P.G + 15)
        {
            return EClass::Orange;
        }
        if (P.B > P.R + 60)
        {
            return EClass::Blue;
        }
        if (bWhite && P.R > 150 && P.G > 150 && P.B > 120 && std::abs(P.R - P.B) < 70)
        {
            return EClass::White;
        }
        return EClass::Mixed;
    }

    static std::vector<EClass> Classes(const std::vector<uint8_t>& Pixels, bool bWhite = false)
    {
        std::vector<EClass> Result(ImageW * ImageH);
        for (int Y = 0; Y < ImageH; ++Y)
        {
            for (int X = 0; X < ImageW; ++X)
            {
                Result[Y * ImageW + X] = Classify(At(Pixels, float(X), float(Y), ImageW), bWhite);
            }
        }
        return Result;
    }

    // Whether Class is found within Reach pixels of (X, Y).
    static bool Near(const std::vector<EClass>& Map, int X, int Y, EClass Class, int Reach)
    {
        for (int DY = -Reach; DY <= Reach; ++DY)
        {
            for (int DX = -Reach; DX <= Reach; ++DX)
            {
                const int NX = X + DX, NY = Y + DY;
                if (NX >= 0 && NY >= 0 && NX < ImageW && NY < ImageH && Map[NY * ImageW + NX] == Class)
                {
                    return true;
                }
            }
        }
        return false;
    }

    // Every pixel of one picture is within Reach pixels of a pixel of the same kind in the other,
    // both ways: their outlines and their depth boundaries lie within Reach of each other.
    static void ExpectSameShapes(const std::vector<EClass>& A, const std::vector<EClass>& B, int Reach)
    {
        int Far = 0;
        for (int Y = 0; Y < ImageH; ++Y)
        {
            for (int X = 0; X < ImageW; ++X)
            {
                const EClass InA = A[Y * ImageW + X], InB = B[Y * ImageW + X];
                if (InA != EClass::Mixed && !Near(B, X, Y, InA, Reach))
                {
                    ++Far;
                }
                if (InB != EClass::Mixed && !Near(A, X, Y, InB, Reach))
                {
                    ++Far;
                }
            }
        }
        EXPECT_EQ(Far, 0) << "pixels further than " << Reach << " px from their like in the other picture";
    }

    // Away from every boundary the two pictures show the same colours.
    static void ExpectSameColours(const std::vector<uint8_t>& A, const std::vector<uint8_t>& B,
                                  const std::vector<EClass>& Map, int MaxDifference, double MaxMeanDifference)
    {
        int Worst = 0, Compared = 0;
        double Sum = 0;
        for (int Y = 0; Y < ImageH; ++Y)
        {
            for (int X = 0; X < ImageW; ++X)
            {
                const EClass Class = Map[Y * ImageW + X];
                bool bInterior = Class != EClass::Background && Class != EClass::Mixed;
                for (EClass Other :
                     {EClass::Background, EClass::Orange, EClass::Blue, EClass::White, EClass::Mixed})
                {
                    bInterior = bInterior && (Other == Class || !Near(Map, X, Y, Other, 3));
                }
                if (!bInterior)
                {
                    continue;
                }
                const FPixel PA = At(A, float(X), float(Y), ImageW), PB = At(B, float(X), float(Y), ImageW);
                const int Difference =
                    std::max({std::abs(PA.R - PB.R), std::abs(PA.G - PB.G), std::abs(PA.B - PB.B)});
                Worst = std::max(Worst, Difference);
                Sum += Difference;
                ++Compared;
            }
        }
        ASSERT_GT(Compared, 20);
        EXPECT_LE(Worst, MaxDifference);
        EXPECT_LE(Sum / Compared, MaxMeanDifference);
    }

    // The first and last pixel of Class along row (or column) Line; -1 when there is none.
    static void Extent(const std::vector<EClass>& Map, EClass Class, bool bRows, int Line, int& OutFirst,
                       int& OutLast)
    {
        OutFirst = -1, OutLast = -1;
        const int Count = bRows ? ImageW : ImageH;
        for (int I = 0; I < Count; ++I)
        {
            const EClass At = bRows ? Map[Line * ImageW + I] : Map[I * ImageW + Line];
            if (At == Class)
            {
                OutLast = I;
                OutFirst = OutFirst < 0 ? I : OutFirst;
            }
        }
    }
};

struct FSquashCase
{
    const char* Name;
    float Scale[3]; // of the sphere, before it is sized to the case's pixels
    float Pixels;   // diameter on screen of the unscaled sphere
};

std::string CaseName(const FSquashCase& Case)
{
    return std::string(Case.Name) + " at " + std::to_string(int(Case.Pixels)) + " px";
}

// A squashed or stretched sphere, in front of a blue slab that cuts through its front on the
// right: left of centre its outline shows against the background, right of centre the slab
// hides all of it but the cap in front of it, so the boundary there is set by depth per pixel.
TEST_F(StandInTest, SphereStandInMatchesItsMeshAtEverySizeAndSquash)
{
    const FSquashCase Cases[] = {
        {"round", {1, 1, 1}, 20},
        {"round", {1, 1, 1}, 60},
        {"round", {1, 1, 1}, 200},
        {"squashed", {1.4f, 1, 0.6f}, 20},
        {"squashed", {1.4f, 1, 0.6f}, 60},
        {"squashed", {1.4f, 1, 0.6f}, 200},
        {"stretched", {0.6f, 1, 1.4f}, 20},
        {"stretched", {0.6f, 1, 1.4f}, 60},
        {"stretched", {0.6f, 1, 1.4f}, 200},
    };
    for (const FSquashCase& Case : Cases)
    {
        SCOPED_TRACE(CaseName(Case));
        // An unscaled sphere of diameter 100 k at distance D shows about 100 k f / D pixels.
        const float K = Case.Pixels * CameraDistance / (100 * Focal());
        const float Scale[3] = {Case.Scale[0] * K, Case.Scale[1] * K, Case.Scale[2] * K};
        const float A = 50 * Scale[0], B = 50 * Scale[1], C = 50 * Scale[2]; // semi-axes

        FRenderScene Scene;
        Scene.View = NarrowView();
        std::fill(std::begin(Scene.ClearColor), std::end(Scene.ClearColor), 0.0f);
        LightFromCamera(Scene);
        FDirectionalLight
            Fill; // from below, so no edge of the sphere is too dark to tell from the background
        Fill.Direction[0] = -0.2f, Fill.Direction[1] = -1, Fill.Direction[2] = 0.6f;
        Fill.Intensity = 1.5f;
        Scene.DirectionalLights.push_back(Fill);
        FPointLight Lamp; // from the upper left, close: its light changes across the sphere
        Lamp.Position[0] = -1.2f * A, Lamp.Position[1] = 1.5f * B, Lamp.Position[2] = 1.2f * C;
        Lamp.Color[0] = 1, Lamp.Color[1] = 0.8f, Lamp.Color[2] = 0.6f;
        Lamp.AttenuationRadius = 6 * std::max({A, B, C});
        Lamp.Intensity = 6000;
        Scene.PointLights.push_back(Lamp);
        Scene.Items.push_back(Sphere(0, 0, Scale, Orange));
        // The slab's front face half-way between the sphere's centre and its front, from x = 0.3 a
        // rightwards: 10 a wide, 0.1 b thick, 4 c high (the cube is 100 on a side).
        FDrawItem Slab = Shape(EMesh::Cube, 0.3f * A + 5 * A, 0.5f * B - 0.05f * B, 0);
        Slab.World[0] = A / 10, Slab.World[5] = B / 1000, Slab.World[10] = C / 25;
        Tint(Slab, Blue[0], Blue[1], Blue[2]);
        Scene.Items.push_back(Slab);

        const std::vector<uint8_t> Mesh = RenderWith(Scene, false);
        const std::vector<uint8_t> StandIn = RenderWith(Scene, true);
        const std::vector<EClass> MeshMap = Classes(Mesh), StandInMap = Classes(StandIn);
        ExpectSameShapes(MeshMap, StandInMap, 2);
        ExpectSameColours(Mesh, StandIn, MeshMap, 24, 3.0);
        // Without anti-aliasing the picture is drawn another way (straight into the output): the
        // same picture, edges aside.
        const std::vector<uint8_t> Aliased = RenderWith(Scene, true, 1);
        ExpectSameShapes(MeshMap, Classes(Aliased), 2);
        ExpectSameColours(Mesh, Aliased, MeshMap, 24, 3.0);

        // The outline where the camera's projection puts it: seen from distance D along the
        // ellipsoid's b axis, its outline spans f a / sqrt(D^2 - b^2) either side across and
        // f c / sqrt(D^2 - b^2) up and down.
        const float Stretch = Focal() / std::sqrt(CameraDistance * CameraDistance - B * B);
        int Left = 0, Right = 0, Top = 0, Bottom = 0;
        Extent(StandInMap, EClass::Orange, true, ImageH / 2, Left, Right);
        Extent(StandInMap, EClass::Orange, false, ImageW / 2 - 1, Top, Bottom);
        EXPECT_NEAR(ImageW / 2.0f - Left, A * Stretch, 1.5f);
        EXPECT_NEAR(ImageH / 2.0f - Top, C * Stretch, 1.5f);
        EXPECT_NEAR(Bottom + 1 - ImageH / 2.0f, C * Stretch, 1.5f);
    }
}

// Two spheres, the second centred on the first's outline as seen from the camera, half its
// radius: where it is inside the first it is hidden. Along the row through both centres the
// front surfaces meet where the spheres' intersection circle lies, at x = R - r^2 / (2 R) =
// 0.875 R, at depth sqrt(R^2 - x^2) toward the camera; a flat stand-in would instead show the
// small sphere from x = R - r = 0.5 R.
TEST_F(StandInTest, ASphereHalfInsideAnotherShowsOnlyItsOuterPart)
{
    for (const bool bStandIns : {true, false})
    {
        SCOPED_TRACE(bStandIns ? "stand-ins" : "meshes");
        constexpr float R = 600, SmallR = 300;
        FRenderScene Scene;
        Scene.View = NarrowView();
        std::fill(std::begin(Scene.ClearColor), std::end(Scene.ClearColor), 0.0f);
        LightFromCamera(Scene);
        const float Big[3] = {R / 50, R / 50, R / 50}, Small[3] = {SmallR / 50, SmallR / 50, SmallR / 50};
        Scene.Items.push_back(Sphere(0, 0, Big, Orange));
        Scene.Items.push_back(Sphere(R, 0, Small, White));
        const std::vector<EClass> Map = Classes(RenderWith(Scene, bStandIns), true);

        const float MeetX = R - SmallR * SmallR / (2 * R);
        const float Meet[3] = {MeetX, std::sqrt(R * R - MeetX * MeetX), 0};
        const float OuterEdge[3] = {R + SmallR, 0, 0};
        float MeetPX = 0, EdgePX = 0, RowY = 0;
        Project(Scene.View, ImageW, ImageH, Meet, MeetPX, RowY);
        Project(Scene.View, ImageW, ImageH, OuterEdge, EdgePX, RowY);
        const int Row = ImageH / 2;
        int First = 0, Last = 0;
        Extent(Map, EClass::White, true, Row, First, Last);
        EXPECT_NEAR(First, MeetPX, 2.0f);
        EXPECT_NEAR(Last + 1, EdgePX, 3.0f); // the small sphere's outline, a little stretched
        int OrangeFirst = 0, OrangeLast = 0;
        Extent(Map, EClass::Orange, true, Row, OrangeFirst, OrangeLast);
        EXPECT_NEAR(OrangeLast + 1, MeetPX, 2.0f);
    }
}

// A cube face tilted by 10 degrees in the picture: its top edge is a straight line across the
// pixels, and each pixel along it shows the fraction of its area inside the face (4 samples a
// pixel by default), blended in the encoded colour the picture stores. Without anti-aliasing
// every pixel would be all face or all background.
TEST_F(StandInTest, EdgesAreAntiAliasedByDefault)
{
    FRenderScene Scene;
    Scene.View = NarrowView();
    std::fill(std::begin(Scene.ClearColor), std::end(Scene.ClearColor), 0.0f);
    FDirectionalLight Light; // straight from the camera: the face is evenly lit
    Light.Direction[0] = 0, Light.Direction[1] = -1, Light.Direction[2] = 0;
    Scene.DirectionalLights.push_back(Light);
    constexpr float Tilt = 10 * std::numbers::pi_v<float> / 180;
    constexpr float Size = 20; // the cube is 2000 across
    FDrawItem Face = Shape(EMesh::Cube, 0, 0, -700);
    // A turn about the view axis (Y), scaled.
    Face.World[0] = Size * std::cos(Tilt), Face.World[2] = -Size * std::sin(Tilt);
    Face.World[8] = Size * std::sin(Tilt), Face.World[10] = Size * std::cos(Tilt);
    Face.World[5] = 0.1f;
    Tint(Face, 0.5f, 0.5f, 0.5f);
    Scene.Items.push_back(Face);
    const std::vector<uint8_t> Pixels = Render(Scene, ImageW, ImageH);

    // The top edge's line in pixels, from two of its points: the corners of the front face's top.
    float Edge[2][2];
    for (int End = 0; End < 2; ++End)
    {
        const float U = End == 0 ? -50.0f : 50.0f, V = 50;
        const float World[3] = {Face.World[0] * U + Face.World[8] * V, 5,
                                Face.World[2] * U + Face.World[10] * V - 700};
        Project(Scene.View, ImageW, ImageH, World, Edge[End][0], Edge[End][1]);
    }
    const float Slope = (Edge[1][1] - Edge[0][1]) / (Edge[1][0] - Edge[0][0]);
    const auto EdgeY = [&](float X) { return Edge[0][1] + (X - Edge[0][0]) * Slope; };
    // The exact share of pixel (X, Y) below the line, integrated finely.
    const auto Coverage = [&](int X, int Y)
    {
        constexpr int Steps = 64;
        int Inside = 0;
        for (int SY = 0; SY < Steps; ++SY)
        {
            for (int SX = 0; SX < Steps; ++SX)
            {
                const float PX = X + (SX + 0.5f) / Steps, PY = Y + (SY + 0.5f) / Steps;
                Inside += PY > EdgeY(PX) ? 1 : 0;
            }
        }
        return Inside / float(Steps * Steps);
    };

    double ErrorSum = 0;
    int Measured = 0, Partial = 0;
    float WorstError = 0;
    const int FirstColumn = int(Edge[0][0]) + 10, LastColumn = int(Edge[1][0]) - 10;
    ASSERT_GT(LastColumn - FirstColumn, 200);
    for (int X = FirstColumn; X <= LastColumn; ++X)
    {
        // The face a little below the edge, in this column: its highlight shifts along it.
        const FPixel Inside = At(Pixels, float(X), EdgeY(X + 0.5f) + 10, ImageW);
        ASSERT_GT(Inside.G, 100);
        const int Middle = int(EdgeY(X + 0.5f));
        for (int Y = Middle - 2; Y <= Middle + 2; ++Y)
        {
            const float Expected = Coverage(X, Y);
            const float Shown = At(Pixels, float(X), float(Y), ImageW).G / float(Inside.G);
            WorstError = std::max(WorstError, std::abs(Shown - Expected));
            ErrorSum += std::abs(Shown - Expected);
            ++Measured;
            Partial += Shown > 0.15f && Shown < 0.85f ? 1 : 0;
        }
    }
    EXPECT_LE(WorstError, 0.3f);
    EXPECT_LE(ErrorSum / Measured, 0.08);
    EXPECT_GT(Partial, (LastColumn - FirstColumn) / 2) << "most columns have a partly covered pixel";
}

// The frame the window shows and its read-back are one picture: the screenshot of a frame is
// that frame, anti-aliasing and all, without drawing it again.
TEST_F(StandInTest, TheLastFrameReadsBackAsTheSamePictureRenderToImageMakes)
{
    FRenderScene Scene;
    Scene.View = NarrowView();
    LightFromCamera(Scene);
    const float Squash[3] = {6, 4, 3};
    Scene.Items.push_back(Sphere(-200, 100, Squash, Orange));
    Scene.Items.push_back(Shape(EMesh::Cylinder, 300, 0, -100, 4));
    const std::vector<uint8_t> Image = Render(Scene, ImageW, ImageH);

    Renderer->RenderFrame(Scene, ImageW, ImageH);
    std::vector<uint8_t> Last;
    int W = 0, H = 0;
    ASSERT_TRUE(Renderer->ReadLastFrame(Last, W, H));
    EXPECT_EQ(W, ImageW);
    EXPECT_EQ(H, ImageH);
    EXPECT_EQ(Last, Image);
}

} // namespace
} // namespace ulvo::render::test
