#include "RenderTestFixture.h"

#include "Render/FontMetrics.h"

namespace ulvo::render::test
{
namespace
{

class CanvasTextTest : public FRenderTest
{
protected:
    struct FBox
    {
        int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
        bool IsEmpty() const { return Right < 0; }
    };

    // The box around every pixel the text lit; Right and Bottom are one past the last.
    static FBox InkBox(const std::vector<uint8_t>& Pixels, int W, int H)
    {
        FBox Box;
        for (int Y = 0; Y < H; ++Y)
        {
            for (int X = 0; X < W; ++X)
            {
                if (At(Pixels, float(X), float(Y), W).Brightness() > 3 * 60)
                {
                    Box.Left = std::min(Box.Left, X), Box.Top = std::min(Box.Top, Y);
                    Box.Right = std::max(Box.Right, X + 1), Box.Bottom = std::max(Box.Bottom, Y + 1);
                }
            }
        }
        return Box;
    }
};

struct FTextCase
{
    const char* Text;
    float Scale;
};

// Glyphs have side bearings and no glyph fills the whole line height, so the ink sits inside the
// measured box; across a word it spans the width to within a couple of pixels per scale.
TEST_F(CanvasTextTest, DrawnTextFillsTheBoxThatMeasureReports)
{
    const FFontMetrics& Font = FFontMetrics::Large();
    ASSERT_TRUE(Font.IsLoaded()) << "the large font is missing";
    const FTextCase Cases[] = {{"HAMSTER", 1}, {"Wheel 42", 1}, {"LIVES", 2}, {"Ig|", 1.5f}};
    constexpr float Left = 37, Top = 41;
    for (const FTextCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        FRenderScene Scene = DarkScene();
        FCanvasItem Text;
        Text.Kind = FCanvasItem::EKind::Text;
        Text.Text = Case.Text;
        Text.X = Left, Text.Y = Top, Text.Scale = Case.Scale;
        Scene.Canvas.push_back(Text);
        const FBox Ink = InkBox(Render(Scene), Width, Height);
        ASSERT_FALSE(Ink.IsEmpty());

        float W = 0, H = 0;
        Font.Measure(Case.Text, Case.Scale, W, H);
        const float Slack = 2 * Case.Scale + 1;
        EXPECT_NEAR(Ink.Left, Left, Slack);
        EXPECT_NEAR(Ink.Right, Left + W, Slack);
        EXPECT_GE(Ink.Top, Top - Slack);
        EXPECT_LE(Ink.Bottom, Top + H + Slack);
        EXPECT_GT(Ink.Bottom - Ink.Top, 0.6f * H);
    }
}

TEST_F(CanvasTextTest, RectsAndTrianglesFillTheirPixelsInOrder)
{
    FRenderScene Scene = DarkScene();
    FCanvasItem Rect;
    Rect.Kind = FCanvasItem::EKind::Rect;
    Rect.X = 10, Rect.Y = 20, Rect.W = 100, Rect.H = 50;
    Rect.Color[0] = 1, Rect.Color[1] = 0, Rect.Color[2] = 0;
    FCanvasItem Triangle;
    Triangle.Kind = FCanvasItem::EKind::Triangle;
    const float Corners[6] = {60, 10, 150, 90, 60, 90};
    std::copy(Corners, Corners + 6, Triangle.Tri);
    Triangle.Color[0] = 0, Triangle.Color[1] = 0, Triangle.Color[2] = 1;
    Scene.Canvas = {Rect, Triangle};
    const std::vector<uint8_t> Pixels = Render(Scene);

    EXPECT_GT(At(Pixels, 20, 30).R, 250); // rect only
    EXPECT_GT(At(Pixels, 70, 60).B, 250); // the triangle covers the rect there
    EXPECT_LT(At(Pixels, 70, 60).R, 5);
    EXPECT_LT(At(Pixels, 140, 30).Brightness(), 5); // outside both
    EXPECT_LT(At(Pixels, 20, 75).Brightness(), 5);  // just below the rect
}

} // namespace
} // namespace ulvo::render::test
