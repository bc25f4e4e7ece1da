// A small library that the module tests load and unload.
#define TEST_MODULE_API __attribute__((visibility("default")))

extern "C" TEST_MODULE_API int testModuleAnswer()
{
    return 42;
}
