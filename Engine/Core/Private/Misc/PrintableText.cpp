/*
 * Turns arbitrary bytes into text that can be shown: printable ASCII and well-formed UTF-8 pass
 * through, and other bytes become \xNN. Escape walks the input once and asks Utf8SequenceLength
 * about bytes from 0x80 up. A zero answer escapes a single byte, so decoding resumes at the very
 * next one.
 */
#include "Misc/PrintableText.h"

#include <cstdio>

namespace
{
// Length of the well-formed UTF-8 sequence starting at Bytes[Index], 0 when there is none.
size_t Utf8SequenceLength(const std::string& Bytes, size_t Index)
{
    const auto Lead = static_cast<unsigned char>(Bytes[Index]);
    size_t Length = 0;
    unsigned int Min = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
    if (Lead >= 0xC2 && Lead <= 0xDF)
    {
        Length = 2, Min = 0x80;
    }
    else if (Lead >= 0xE0 && Lead <= 0xEF)
    {
        Length = 3, Min = 0x800;
    }
    else if (Lead >= 0xF0 && Lead <= 0xF4)
    {
        Length = 4, Min = 0x10000;
    }
    if (Length == 0 || Index + Length > Bytes.size())
    {
        return 0;
    }
    // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07. For E2 82 AC the value
    // goes 0x2, 0x82, 0x20AC.
    unsigned int CodePoint = Lead & (0x7F >> Length);
    for (size_t Offset = 1; Offset < Length; ++Offset)
    {
        const auto Next = static_cast<unsigned char>(Bytes[Index + Offset]);
        if ((Next & 0xC0) != 0x80)
        {
            return 0;
        }
        CodePoint = (CodePoint << 6) | (Next & 0x3F);
    }
    const bool bSurrogate = CodePoint >= 0xD800 && CodePoint <= 0xDFFF;
    // Min rejects overlong forms, such as E0 80 80, which decodes to 0, below 0x800.
    return CodePoint >= Min && CodePoint <= 0x10FFFF && !bSurrogate ? Length : 0;
}
} // namespace

FString FPrintableText::Escape(const std::string& Bytes)
{
    std::string Out;
    Out.reserve(Bytes.size());
    for (size_t Index = 0; Index < Bytes.size();)
    {
        const auto Byte = static_cast<unsigned char>(Bytes[Index]);
        if (Byte >= 0x20 && Byte < 0x7F)
        {
            Out += static_cast<char>(Byte);
            ++Index;
            continue;
        }
        if (const size_t Length = Byte >= 0x80 ? Utf8SequenceLength(Bytes, Index) : 0)
        {
            Out.append(Bytes, Index, Length);
            Index += Length;
            continue;
        }
        // Room for the backslash, the x, two hex digits and the terminator.
        char Escaped[5];
        std::snprintf(Escaped, sizeof(Escaped), "\\x%02X", Byte);
        Out += Escaped;
        ++Index;
    }
    return FString(std::move(Out));
}
