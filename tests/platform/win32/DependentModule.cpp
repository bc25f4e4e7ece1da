// A library that needs DependencyModule's library, found only in its own folder.
#define TEST_MODULE_API __attribute__((visibility("default")))

extern "C" int dependencyAnswer();

extern "C" TEST_MODULE_API int dependentAnswer()
{
    return 6 * dependencyAnswer();
}
