/*
 * Measures multi-line text from the advances and line height held by the large font's atlas. Sizes
 * are gathered in font pixels and scaled at the end.
 */
#include "Render/FontMetrics.h"

#include "FontAtlas.h"
#include "Utf8.h"

#include <algorithm>

namespace ulvo::render
{

const FFontMetrics& FFontMetrics::Large()
{
    return FFontAtlas::Large().Metrics();
}

void FFontMetrics::Measure(std::string_view Text, float Scale, float& OutW, float& OutH) const
{
    float Widest = 0, Line = 0;
    // Empty text has no height, while "A\n" counts as two lines because each newline opens
    // another.
    int Lines = Text.empty() ? 0 : 1;
    ForEachLatin1(Text,
                  [&](unsigned char Char)
                  {
                      if (Char == '\n')
                      {
                          Widest = std::max(Widest, Line);
                          Line = 0;
                          ++Lines;
                          return;
                      }
                      Line += Advances[Char];
                  });
    OutW = std::max(Widest, Line) * Scale;
    OutH = Lines * LineHeightPx * Scale;
}

} // namespace ulvo::render
