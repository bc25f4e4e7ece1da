# Build conventions shared by every target: staged output, hidden symbols,
# libraries named after their module (no "lib" prefix), warnings as errors.

set(QELVANE_STAGE_DIR "${CMAKE_BINARY_DIR}/stage")
set(QELVANE_BIN_DIR "${QELVANE_STAGE_DIR}/bin")
set(QELVANE_LANG_DIR "${QELVANE_STAGE_DIR}/Lang")

function(qelvane_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    # Without -fno-gnu-unique a library may carry "unique" symbols, which keep the
    # loader from ever unloading it, so FreeLibrary would not run its teardown.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fno-gnu-unique)
    else()
        # The framework's window classes give Create its own arguments per class, as MFC
        # does, hiding the base's on purpose.
        target_compile_options(${target} PRIVATE -Wno-overloaded-virtual)
    endif()
    # GCC 12 reports overlapping copies inside std::string at -O3 where there are
    # none (its bug 105329).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        POSITION_INDEPENDENT_CODE ON)
endfunction()

# A shared library staged as stage/bin/<name>.so, finding its neighbours
# beside itself as a Windows DLL finds them in its own folder.
function(qelvane_shared_library target)
    cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "" ${ARGN})
    add_library(${target} SHARED ${ARG_UNPARSED_ARGUMENTS})
    qelvane_target_defaults(${target})
    if(NOT ARG_OUTPUT_DIRECTORY)
        set(ARG_OUTPUT_DIRECTORY "${QELVANE_BIN_DIR}")
    endif()
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}"
        BUILD_RPATH "$ORIGIN;$ORIGIN/../bin"
        INSTALL_RPATH "$ORIGIN")
    # Clang links the sanitizer runtime into programs only, so there a library's
    # sanitizer calls are left to the program.
    if(NOT (QELVANE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    # A library calls its own exported functions directly, as a DLL does: the loader looks up
    # fewer symbols when loading it, and another library's function of the same name never
    # stands in for its own.
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
endfunction()

# A static library that is built into each deliverable that uses it
# (each deliverable then carries its own copy, as with static linking on Windows).
function(qelvane_static_library target)
    add_library(${target} STATIC ${ARGN})
    qelvane_target_defaults(${target})
endfunction()

function(qelvane_executable target)
    add_executable(${target} ${ARGN})
    qelvane_target_defaults(${target})
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY "${QELVANE_BIN_DIR}"
        BUILD_RPATH "$ORIGIN")
endfunction()

# A GoogleTest executable; its tests are listed when ctest runs. Libraries that
# start when loaded read the registry before any test runs, so even that first
# read goes to a platform root inside the build tree, never the user's. Each variable
# comes by its own property: a discovered test's properties cannot carry a list.
function(qelvane_test target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    qelvane_target_defaults(${target})
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} qelvane_test_support GTest::gtest
                                            GTest::gmock GTest::gtest_main)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
        BUILD_RPATH "${QELVANE_BIN_DIR}")
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
        PROPERTIES
            ENVIRONMENT "QELVANE_STAGE_DIR=${QELVANE_STAGE_DIR}"
            ENVIRONMENT_MODIFICATION "QELVANE_PLATFORM_ROOT=set:${CMAKE_BINARY_DIR}/test-platform-root")
endfunction()
