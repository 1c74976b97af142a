/*
 * Makes a text from a name through the name's string form.
 */
#include "Internationalization/Text.h"

#include "UObject/NameTypes.h"

FText FText::FromName(const FName& Name)
{
    return FText::FromString(Name.ToString());
}
