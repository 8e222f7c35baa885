# The hardening a Debian package is built with (dpkg-buildflags with hardening=+all), for every
# target, in one place: a stack protector on functions with arrays or address-taken locals,
# checked variants of the string and memory functions where sizes are known, format strings that
# cannot be abused, relocations made read-only and bound at start, and position-independent
# programs, so that each start places them elsewhere. TW_HARDENING=OFF builds without them (a build
# that only reuses a compiler cache filled without them, say); tst_hardening then fails.
option(TW_HARDENING "Build with the hardening of a Debian package" ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(NOT TW_HARDENING)
  return()
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# The checked functions need the optimiser (glibc warns otherwise), and AddressSanitizer replaces
# the same functions with checks of its own.
if(NOT TW_SANITIZE)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
