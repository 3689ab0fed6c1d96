include(GoogleTest)

set(LUMVALE_WARNINGS -Wall -Wextra -Wpedantic -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports false -Wrestrict overlaps inside std::string concatenation at -O3.
    list(APPEND LUMVALE_WARNINGS -Wno-restrict)
endif()

# lumvale_library(<name> [DEPS <targets>...] [TEST_DEPS <targets>...])
# Builds every .cpp in the calling folder into library <name>. When the mirror folder under tests/
# holds .cpp files they join the test binary of the library's layer (see lumvale_test_group), named
# in LUMVALE_TEST_TARGET for the caller. Test suites named *IntegrationTest, *RenderTest or *SlowTest
# are labelled integration, render and slow; the rest are unit.
function(lumvale_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
    file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(_sources)
        add_library(${name} STATIC ${_sources})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
        target_compile_options(${name} PRIVATE ${LUMVALE_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        lumvale_precompile(${name} CODE)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()

    file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
    file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${_rel}/*.cpp")
    if(_tests AND NOT LUMVALE_FUZZ)
        lumvale_test_group(${_rel} _group)
        target_sources(${_group} PRIVATE ${_tests})
        target_link_libraries(${_group} PRIVATE ${name} ${ARG_TEST_DEPS})
        set(LUMVALE_TEST_TARGET ${_group} PARENT_SCOPE)
    endif()
endfunction()

# The test binary of a library folder under src/: one per layer, platform_tests, services_tests and
# lumvale_tests for the game above them. A sanitizer binary carries the debug info of everything it
# links, so one binary per library filled the disk and spent the build on links.
function(lumvale_test_group rel out)
    string(REGEX MATCH "^[^/]+" _layer "${rel}")
    if(_layer STREQUAL "platform" OR _layer STREQUAL "services")
        set(_group ${_layer}_tests)
    else()
        set(_group lumvale_tests)
    endif()
    if(NOT TARGET ${_group})
        lumvale_test_binary(${_group})
    endif()
    set(${out} ${_group} PARENT_SCOPE)
endfunction()

function(lumvale_test_binary name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_compile_options(${name} PRIVATE ${LUMVALE_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} lumvale_test_support lumvale_test_main GTest::gmock GTest::gtest)
    # Linked at a fixed address: the relocations of a position-independent sanitizer binary's check
    # data took a third of its size.
    target_link_options(${name} PRIVATE -no-pie)
    lumvale_precompile(${name} TEST)
    # Tests find their fixtures and the built tools through these two paths.
    target_compile_definitions(${name} PRIVATE
        LUMVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" LUMVALE_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(LUMVALE_TEST_HOOKS)
        target_compile_definitions(${name} PRIVATE LUMVALE_TEST_HOOKS)
    endif()
    # A cold run has no measured times, so COST starts the long tests first and they do not set the
    # pace of the whole run. Listing a layer's sanitizer binary on a busy machine can take longer
    # than the default 5 s.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "*IntegrationTest.*"
        PROPERTIES LABELS integration TIMEOUT 120 COST 100)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "*RenderTest.*"
        PROPERTIES LABELS render TIMEOUT 120 COST 10)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "*SlowTest.*"
        PROPERTIES LABELS slow TIMEOUT 600 COST 1000)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        TEST_FILTER "-*IntegrationTest.*:*RenderTest.*:*SlowTest.*"
        PROPERTIES LABELS unit TIMEOUT 120)
endfunction()

# lumvale_bench(<name> <source> LIBS <targets>...); the target lumvale_benchmarks builds them all.
function(lumvale_bench name source)
    if(NOT TARGET lumvale_benchmarks)
        add_custom_target(lumvale_benchmarks)
    endif()
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    # Sanitizer builds compile the benchmarks so they cannot rot, but do not link them: each linked
    # sanitizer benchmark is hundreds of megabytes that nothing runs. The release build links them.
    if(LUMVALE_SANITIZE)
        add_library(${name} OBJECT ${source})
    else()
        add_executable(${name} ${source})
    endif()
    target_compile_options(${name} PRIVATE ${LUMVALE_WARNINGS})
    # Test worlds read their data from the source tree; the composed game's server serves the
    # packed bundles, as the play command's does.
    target_compile_definitions(${name} PRIVATE LUMVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        LUMVALE_PACKED_DIR="${CMAKE_BINARY_DIR}/packed")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
    lumvale_precompile(${name} CODE)
    add_dependencies(lumvale_benchmarks ${name})
endfunction()
