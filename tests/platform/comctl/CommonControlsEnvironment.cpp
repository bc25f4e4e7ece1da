// Like any program that makes common controls, the tests ask for their classes first; that
// also loads the library that has them, which the tests otherwise name only by class.
#include <commctrl.h>

#include <gtest/gtest.h>

namespace
{
class CommonControlsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof(controls);
        controls.dwICC = ICC_WIN95_CLASSES;
        ASSERT_TRUE(InitCommonControlsEx(&controls));
    }
};

testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new CommonControlsEnvironment);
} // namespace
