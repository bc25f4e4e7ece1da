// The entry point through which the platform reads this module's resources.
#include "StringTable.h"

#define VELMORRA_API __attribute__((visibility("default")))

extern "C" VELMORRA_API const QelvaneResourceTable* QelvaneResources()
{
    static const QelvaneResourceTable resources{
        sizeof(QelvaneResourceTable), velmorra::strings().data(), velmorra::strings().size()};
    return &resources;
}
