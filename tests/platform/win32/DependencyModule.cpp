// A library that DependentModule's library needs.
#define TEST_MODULE_API __attribute__((visibility("default")))

extern "C" TEST_MODULE_API int dependencyAnswer()
{
    return 7;
}
