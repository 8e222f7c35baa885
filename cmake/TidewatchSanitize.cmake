# An opt-in build under AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize):
# every target of ours is instrumented, and an undefined-behaviour report ends the test.
option(TW_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TW_SANITIZE)
  set(tw_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${tw_sanitize_flags})
  add_link_options(-fsanitize=address,undefined)
endif()
