// The entry point through which the platform reads this module's resources.
#include "Resources.h"
#include "StringTable.h"

#define VELMORRA_API __attribute__((visibility("default")))

// C linkage keeps the exported name unmangled, so it can be looked up by that plain name.
extern "C" VELMORRA_API const QelvaneResourceTable* QelvaneResources()
{
    // Built once, on the first call; the pointers stay valid because the tables are static. The
    // size is that of the extended struct, which tells a reader of the base that more tables
    // follow.
    static const QelvaneResourceTableEx resources{
        {sizeof(QelvaneResourceTableEx), velmorra::strings().data(), velmorra::strings().size()},
        velmorra::dialogs().data(),
        velmorra::dialogs().size(),
        velmorra::menus().data(),
        velmorra::menus().size(),
        velmorra::icons().data(),
        velmorra::icons().size(),
        velmorra::bitmaps().data(),
        velmorra::bitmaps().size(),
        velmorra::cursors().data(),
        velmorra::cursors().size()};
    return &resources.base;
}
