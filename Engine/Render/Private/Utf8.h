#pragma once

#include <string_view>

namespace ulvo::render
{

// The font covers Latin-1. Walks UTF-8 text and hands each character to Visit as a Latin-1 byte:
// code points past 0xFF and malformed bytes become '?'.
template <typename FVisit>
void ForEachLatin1(std::string_view Text, FVisit&& Visit)
{
    size_t I = 0;
    while (I < Text.size())
    {
        const unsigned char Lead = static_cast<unsigned char>(Text[I]);
        int Extra = 0;
        unsigned CodePoint = Lead;
        if (Lead >= 0xF0)
        {
            Extra = 3, CodePoint = Lead & 0x07;
        }
        else if (Lead >= 0xE0)
        {
            Extra = 2, CodePoint = Lead & 0x0F;
        }
        else if (Lead >= 0xC0)
        {
            Extra = 1, CodePoint = Lead & 0x1F;
        }
        else if (Lead >= 0x80)
        {
            Extra = -1; // a stray continuation byte
        }
        ++I;
        bool bValid = Extra >= 0;
        for (int K = 0; K < Extra; ++K, ++I)
        {
            if (I >= Text.size() || (static_cast<unsigned char>(Text[I]) & 0xC0) != 0x80)
            {
                bValid = false;
                break;
            }
            CodePoint = (CodePoint << 6) | (static_cast<unsigned char>(Text[I]) & 0x3F);
        }
        Visit(static_cast<unsigned char>(bValid && CodePoint <= 0xFF ? CodePoint : '?'));
    }
}

} // namespace ulvo::render
