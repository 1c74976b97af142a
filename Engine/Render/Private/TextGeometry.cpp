/*
 * Turns HUD items and world text into triangle lists, appended to Out without clearing it. Both
 * text builders walk the string with ForEachLatin1, look each character up in an atlas, scale its
 * box from atlas pixels to the font's, and move a pen by Metrics.Advance. Canvas y grows
 * downwards, while world text is laid out with y up and then carried through the item's World
 * transform.
 */
#include "TextGeometry.h"

#include "RenderMath.h"
#include "Utf8.h"

#include <cmath>
#include <string_view>

namespace ulvo::render
{
namespace
{

void CanvasQuad(float X0, float Y0, float X1, float Y1, float U0, float V0, float U1, float V1,
                const float* Color, std::vector<FCanvasVertex>& Out)
{
    const FCanvasVertex A{X0, Y0, U0, V0, {Color[0], Color[1], Color[2], Color[3]}};
    const FCanvasVertex B{X1, Y0, U1, V0, {Color[0], Color[1], Color[2], Color[3]}};
    const FCanvasVertex C{X1, Y1, U1, V1, {Color[0], Color[1], Color[2], Color[3]}};
    const FCanvasVertex D{X0, Y1, U0, V1, {Color[0], Color[1], Color[2], Color[3]}};
    // Two triangles sharing the diagonal from A to C.
    Out.insert(Out.end(), {A, B, C, A, C, D});
}

// Item.Y is the top of the first line, so the first baseline lies one ascent below it.
void CanvasText(const FCanvasItem& Item, const FFontAtlas::FBitmap& Coverage, const FFontMetrics& Metrics,
                std::vector<FCanvasVertex>& Out)
{
    const float Scale = Item.Scale;
    // At scale 1 the pen snaps to whole pixels so glyphs map texel for texel.
    const bool bSnap = Scale == 1.0f;
    // Glyph boxes are in pixels of the size the atlas was baked at. With a line height of 20, a
    // PixelSize of 40 and a Scale of 2, the factor is 1.
    const float GlyphScale = Scale * Metrics.LineHeight() / Coverage.PixelSize;
    float PenX = Item.X;
    float Baseline = Item.Y + Metrics.Ascent() * Scale;
    ForEachLatin1(Item.Text,
                  [&](unsigned char Char)
                  {
                      if (Char == '\n')
                      {
                          PenX = Item.X;
                          Baseline += Metrics.LineHeight() * Scale;
                          return;
                      }
                      const FFontAtlas::FGlyph& G = Coverage.Glyphs[Char];
                      // A character without ink, such as a space, adds no vertices but still moves
                      // the pen below.
                      if (G.bHasInk)
                      {
                          float X0 = PenX + G.X0 * GlyphScale, Y0 = Baseline + G.Y0 * GlyphScale;
                          if (bSnap)
                          {
                              // Rounds to the nearest pixel, 10.5 going to 11. PenX keeps its
                              // fraction, so rounding errors do not add up along a line, and X1
                              // and Y1 follow from the rounded corner, so the glyph keeps its
                              // size.
                              X0 = std::floor(X0 + 0.5f), Y0 = std::floor(Y0 + 0.5f);
                          }
                          const float X1 = X0 + (G.X1 - G.X0) * GlyphScale,
                                      Y1 = Y0 + (G.Y1 - G.Y0) * GlyphScale;
                          CanvasQuad(X0, Y0, X1, Y1, G.U0, G.V0, G.U1, G.V1, Item.Color, Out);
                      }
                      PenX += Metrics.Advance(Char) * Scale;
                  });
}

} // namespace

// Vertices follow the order of Items, so an item listed later comes later in the buffer.
void BuildCanvasGeometry(const std::vector<FCanvasItem>& Items, const FFontAtlas::FBitmap& Coverage,
                         const FFontMetrics& Metrics, std::vector<FCanvasVertex>& Out)
{
    for (const FCanvasItem& Item : Items)
    {
        switch (Item.Kind)
        {
        case FCanvasItem::EKind::Rect:
            // Plain shapes have no glyph to point at, so their texture coordinates are all -1; the
            // triangle below does the same.
            CanvasQuad(Item.X, Item.Y, Item.X + Item.W, Item.Y + Item.H, -1, -1, -1, -1, Item.Color, Out);
            break;
        case FCanvasItem::EKind::Triangle:
            for (int Corner = 0; Corner < 3; ++Corner)
            {
                // Tri holds x and y in pairs: corner 2 reads elements 4 and 5.
                Out.push_back({Item.Tri[Corner * 2],
                               Item.Tri[Corner * 2 + 1],
                               -1,
                               -1,
                               {Item.Color[0], Item.Color[1], Item.Color[2], Item.Color[3]}});
            }
            break;
        case FCanvasItem::EKind::Text:
            CanvasText(Item, Coverage, Metrics, Out);
            break;
        }
    }
}

void BuildWorldTextGeometry(const FTextItem& Text, const FFontAtlas::FBitmap& Distance,
                            const FFontMetrics& Metrics, std::vector<FTextVertex>& Out)
{
    // The line height is a divisor just below, so a font without one yields no geometry.
    if (Text.Text.empty() || Text.WorldSize <= 0 || Metrics.LineHeight() <= 0)
    {
        return;
    }
    // Layout happens in the font's pixels (x right, y up), then scales to local units.
    const float ToLocal = Text.WorldSize / Metrics.LineHeight();
    const float GlyphScale = Metrics.LineHeight() / Distance.PixelSize;
    float BoxW = 0, BoxH = 0;
    Metrics.Measure(Text.Text, 1, BoxW, BoxH);
    // The height of the block's top above the origin. For a block 40 high, 1 gives 20 and centres
    // it, 2 gives 40 and stands it on the origin, and anything else hangs it below.
    const float Top = Text.VAlign == 1 ? BoxH * 0.5f : (Text.VAlign == 2 ? BoxH : 0);

    // The side the text faces, local +X in world space. A mirroring transform reverses the cross
    // product, which the sign of the determinant undoes.
    const FVec3 Facing =
        Cross(Column(Text.World, 1), Column(Text.World, 2)) * (Determinant3(Text.World) < 0 ? -1.0f : 1.0f);
    const auto ToWorld = [&](float X, float Y) {
        // The text lies in the local plane x = 0, with its right along -Y and its up along +Z.
        return TransformPoint(Text.World, FVec3{0, -X * ToLocal, Y * ToLocal});
    };

    std::string_view Remaining = Text.Text;
    float Baseline = Top - Metrics.Ascent();
    while (true)
    {
        const size_t Break = Remaining.find('\n');
        // Without a further newline Break is npos, and substr then takes all that remains.
        const std::string_view Line = Remaining.substr(0, Break);
        float LineW = 0, LineH = 0;
        Metrics.Measure(Line, 1, LineW, LineH);
        float PenX = Text.HAlign == 1 ? -LineW * 0.5f : (Text.HAlign == 2 ? -LineW : 0);
        ForEachLatin1(
            Line,
            [&](unsigned char Char)
            {
                const FFontAtlas::FGlyph& G = Distance.Glyphs[Char];
                if (G.bHasInk)
                {
                    const float X0 = PenX + G.X0 * GlyphScale, X1 = PenX + G.X1 * GlyphScale;
                    // Glyph boxes measure y downwards from the baseline, so the offsets are
                    // subtracted here; V0 accordingly goes with the upper corners.
                    const float YTop = Baseline - G.Y0 * GlyphScale, YBottom = Baseline - G.Y1 * GlyphScale;
                    FTextVertex A{{}, G.U0, G.V1, {}}, B{{}, G.U1, G.V1, {}}, C{{}, G.U1, G.V0, {}},
                        D{{}, G.U0, G.V0, {}};
                    const FVec3 PA = ToWorld(X0, YBottom), PB = ToWorld(X1, YBottom), PC = ToWorld(X1, YTop),
                                PD = ToWorld(X0, YTop);
                    for (auto [Vertex, P] :
                         {std::pair{&A, PA}, std::pair{&B, PB}, std::pair{&C, PC}, std::pair{&D, PD}})
                    {
                        Vertex->Position[0] = P.X, Vertex->Position[1] = P.Y, Vertex->Position[2] = P.Z;
                        std::copy(Text.Color, Text.Color + 4, Vertex->Color);
                    }
                    // Picks the winding whose normal agrees with Facing, so mirrored text keeps
                    // its front. With an identity World, A to B runs along -Y and the normal comes
                    // out as -X against a Facing of +X, so the second order is used.
                    if (Dot(Cross(PB - PA, PC - PA), Facing) >= 0)
                    {
                        Out.insert(Out.end(), {A, B, C, A, C, D});
                    }
                    else
                    {
                        Out.insert(Out.end(), {A, C, B, A, D, C});
                    }
                }
                // The pen stays in font pixels, as ToWorld does the scaling.
                PenX += Metrics.Advance(Char);
            });
        if (Break == std::string_view::npos)
        {
            break;
        }
        // The + 1 drops the newline too. After a trailing newline an empty line remains, which
        // adds nothing, and the loop then ends.
        Remaining.remove_prefix(Break + 1);
        Baseline -= Metrics.LineHeight();
    }
}

} // namespace ulvo::render
