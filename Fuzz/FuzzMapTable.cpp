// The map table is the game's own content, but a broken edit must give an error, not a crash.
#include "Engine/MapTable.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FMapTable Table;
    FString Error;
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    if (!Table.Parse(FString(Text), Error) && Error.IsEmpty())
    {
        __builtin_trap();
    }
    for (const FMapEntry& Entry : Table.GetMaps())
    {
        Table.Find(Entry.LongName);
        Table.Find(FMapTable::ShortName(Entry.LongName));
    }
    return 0;
}
