# VELMIRA_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer on every
# target of the build (scripts/test --sanitize builds this way in
# build-sanitize/). Undefined behaviour is fatal, not just reported, so a
# finding fails the test that ran into it.
option(VELMIRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(VELMIRA_SANITIZE)
    set(VELMIRA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${VELMIRA_SANITIZER_FLAGS})
    add_link_options(${VELMIRA_SANITIZER_FLAGS})
endif()
