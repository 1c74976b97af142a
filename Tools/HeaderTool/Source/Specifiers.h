#pragma once

#include "HeaderModel.h"
#include "HeaderParser.h"

#include <vector>

// What each markup specifier means: flags and metadata. Unknown specifiers are errors, as in the engine.
namespace Specifiers
{
void ApplyToProperty(const std::vector<FSpecifier>& Items, FPropertyDecl& Property);
void ApplyToFunction(const std::vector<FSpecifier>& Items, FFunctionDecl& Function);
void ApplyToClass(const std::vector<FSpecifier>& Items, FClassDecl& Class);
void ApplyToStruct(const std::vector<FSpecifier>& Items, FStructDecl& Struct);
void ApplyToEnum(const std::vector<FSpecifier>& Items, FEnumDecl& Enum);
} // namespace Specifiers
