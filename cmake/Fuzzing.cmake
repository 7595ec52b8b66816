# VELMIRA_FUZZ: builds the libFuzzer targets of tests/fuzz (fuzz_<name>) with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer. Every library is
# instrumented for coverage so that libFuzzer sees into Velmira's own code.
# Only scripts/fuzz configures a build this way (in build-fuzz/); the normal
# build runs the same targets over their fixed corpus as ordinary tests.
option(VELMIRA_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(VELMIRA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VELMIRA_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
