#pragma once

#include <string_view>

namespace ulvo::render
{

// Metrics of the engine's "large font": DejaVu Sans Bold at a fixed pixel size. The HUD's text
// measuring and the renderer's canvas text share these, so sizes are deterministic and need no
// GL. A text box is as wide as the sum of its glyph advances (no kerning) and LineHeight tall per
// line ('\n' starts a new line); the first baseline sits Ascent below the top.
// If the font file is missing, one message goes to stderr and fixed-width fallback metrics apply.
class FFontMetrics
{
public:
    static const FFontMetrics& Large();

    static constexpr float LargePixelSize = 26;

    float LineHeight() const { return LineHeightPx; }
    float Ascent() const { return AscentPx; }
    // Advance of one character (Latin-1; others measure as '?').
    float Advance(unsigned char Char) const { return Advances[Char]; }
    void Measure(std::string_view Text, float Scale, float& OutW, float& OutH) const;
    bool IsLoaded() const { return bLoaded; }

private:
    friend class FFontAtlas;
    FFontMetrics() = default;

    float LineHeightPx = 0;
    float AscentPx = 0;
    float Advances[256]{};
    bool bLoaded = false;
};

} // namespace ulvo::render
