#include "Misc/FileHelper.h"

#include <fstream>
#include <sstream>

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename)
{
    Result = FString();
    std::ifstream File(Filename, std::ios::binary);
    if (!File)
    {
        return false;
    }
    std::stringstream Buffer;
    Buffer << File.rdbuf();
    if (File.bad())
    {
        return false;
    }
    Result = FString(Buffer.str().c_str());
    return true;
}
