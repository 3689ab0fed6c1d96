include(GoogleTest)

set(LUMVALE_WARNINGS -Wall -Wextra -Wpedantic -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports false -Wrestrict overlaps inside std::string concatenation at -O3.
    list(APPEND LUMVALE_WARNINGS -Wno-restrict)
endif()

# lumvale_library(<name> [DEPS <targets>...] [TEST_DEPS <targets>...])
# Builds every .cpp in the calling folder into library <name>. When the mirror folder under tests/
# holds .cpp files they become the test binary <name>_tests. Test suites named *IntegrationTest,
# *RenderTest or *SlowTest are labelled integration, render and slow; the rest are unit.
function(lumvale_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
    file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(_sources)
        add_library(${name} STATIC ${_sources})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
        target_compile_options(${name} PRIVATE ${LUMVALE_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()

    file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
    file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${_rel}/*.cpp")
    if(_tests)
        lumvale_test_binary(${name}_tests ${_tests} LIBS ${name} ${ARG_TEST_DEPS})
    endif()
endfunction()

function(lumvale_test_binary name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_compile_options(${name} PRIVATE ${LUMVALE_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} lumvale_test_support lumvale_test_main GTest::gmock GTest::gtest)
    # Tests find their fixtures and the built tools through these two paths.
    target_compile_definitions(${name} PRIVATE
        LUMVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" LUMVALE_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(LUMVALE_TEST_HOOKS)
        target_compile_definitions(${name} PRIVATE LUMVALE_TEST_HOOKS)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "*IntegrationTest.*"
        PROPERTIES LABELS integration TIMEOUT 120)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "*RenderTest.*"
        PROPERTIES LABELS render TIMEOUT 120)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "*SlowTest.*"
        PROPERTIES LABELS slow TIMEOUT 600)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        TEST_FILTER "-*IntegrationTest.*:*RenderTest.*:*SlowTest.*"
        PROPERTIES LABELS unit TIMEOUT 120)
endfunction()

# lumvale_bench(<name> <source> LIBS <targets>...)
function(lumvale_bench name source)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE ${LUMVALE_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
