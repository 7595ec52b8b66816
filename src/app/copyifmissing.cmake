# cmake -DSOURCE=<file> -DTARGET=<file> -P copyifmissing.cmake
# Puts a file in place only when none is there: the user's own copy (a changed
# password store) is never replaced, whether by a rebuild or a reinstall.
if(NOT EXISTS "${TARGET}")
    get_filename_component(folder "${TARGET}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
