# What keeps the builds quick: precompiled headers, and test code built with less optimisation
# than the program. Neither changes how the program's own code is compiled.
option(QV_PRECOMPILED_HEADERS "Precompile the Windows, C++ and GoogleTest headers" ON)
set(QV_TEST_OPTIMIZATION "-Og" CACHE STRING "Optimisation of test-only code in Release builds")

# The compiler cache would miss on every file compiled with a precompiled header unless it may
# trust the header's time stamps and macros, and GCC must show it the header it uses.
if(QV_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND
   NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "CCACHE_SLOPPINESS")
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
    endif()
endif()

# qv_precompile(target header...): the target's files start with the given headers, precompiled.
# Windows builds only: the native build is small.
function(qv_precompile target)
    if(QV_PRECOMPILED_HEADERS AND WIN32)
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# qv_precompile_like(target other): the target uses the other's precompiled headers (same flags).
function(qv_precompile_like target other)
    if(QV_PRECOMPILED_HEADERS AND WIN32)
        target_precompile_headers(${target} REUSE_FROM ${other})
    endif()
endfunction()

# qv_test_code(target [PCH_FROM other]): the target is test code: its own optimisation, and the
# precompiled headers of another test target, built once for all.
function(qv_test_code target)
    cmake_parse_arguments(ARG "" "PCH_FROM" "" ${ARGN})
    if(CMAKE_BUILD_TYPE STREQUAL "Release" AND QV_TEST_OPTIMIZATION)
        target_compile_options(${target} PRIVATE ${QV_TEST_OPTIMIZATION})
    endif()
    if(ARG_PCH_FROM)
        qv_precompile_like(${target} ${ARG_PCH_FROM})
    endif()
endfunction()
