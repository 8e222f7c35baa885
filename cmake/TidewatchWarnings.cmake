# The warnings every target of ours is built with. CI (scripts/test with CI=true) adds
# -DTW_WERROR=ON, so a new warning fails the build there.
option(TW_WERROR "Treat compiler warnings as errors" OFF)
if(NOT TARGET tw_warnings)
  add_library(tw_warnings INTERFACE)
  target_compile_options(tw_warnings INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual>
    # The ...Fields structs are named arguments with defaults: a designated initializer leaves
    # out what keeps its default, which GCC 12 still reports as missing.
    $<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers>
    $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<BOOL:${TW_WERROR}>>:-Werror>)
endif()
