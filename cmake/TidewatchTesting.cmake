# tw_add_test(<name> SOURCES <files> [LIBS <targets>] [KEYRING] [UNPRIVILEGED] [TIMEOUT <s>]
#             [ENVIRONMENT <VAR=value>...] [LABELS <labels>...])
# One Qt Test program per test class, run headless with its own HOME and XDG folders;
# KEYRING runs it inside a private D-Bus session with an unlocked keyring; UNPRIVILEGED runs it as
# nobody when the tests run as root, for what only a user's run does.
# Labels (ctest -L / -LE): gui (links Qt Widgets), keyring, webengine (links Qt WebEngine),
# standin (talks to the stand-in backend: LABELS standin, which also builds the stand-in first), and
# unit for a test that needs none of these.
# What every test of the sanitizer build runs with: leaks inside Qt's and the desktop libraries' own
# caches are theirs, not ours, and an undefined behaviour ends the test.
set(TW_SANITIZER_TEST_ENVIRONMENT
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(tw_add_test name)
  cmake_parse_arguments(ARG "KEYRING;UNPRIVILEGED" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tw_test_support Qt6::Test ${ARG_LIBS})
  tw_use_pch(${name})
  set(runner ${CMAKE_SOURCE_DIR}/tests/support/run_test.sh)
  set(labels ${ARG_LABELS})
  if("standin" IN_LIST labels AND TARGET tidewatch-standin)
    add_dependencies(${name} tidewatch-standin)
  endif()
  set(runner_options)
  if(ARG_KEYRING)
    list(APPEND runner_options --keyring)
    list(APPEND labels keyring)
  endif()
  if(ARG_UNPRIVILEGED)
    list(APPEND runner_options --unprivileged)
  endif()
  add_test(NAME ${name} COMMAND ${runner} ${runner_options} $<TARGET_FILE:${name}>)
  tw_links(${name} "^Qt6?::Widgets$" gui)
  if(gui)
    list(APPEND labels gui)
  endif()
  tw_links(${name} "^Qt6?::WebEngine" webengine)
  if(webengine)
    list(APPEND labels webengine)
  endif()
  if(NOT labels)
    set(labels unit)
  endif()
  set_property(TEST ${name} APPEND PROPERTY LABELS ${labels})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(TW_SANITIZE)
    list(APPEND ARG_ENVIRONMENT ${TW_SANITIZER_TEST_ENVIRONMENT})
    if(webengine)
      # The web engine frees some of its own objects through a smaller base type; the reports
      # stand wholly in its frames. Every other check stays on for these tests.
      list(APPEND ARG_ENVIRONMENT "ASAN_OPTIONS=new_delete_type_mismatch=0")
    endif()
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TIDEWATCH_SOURCE_DIR=${CMAKE_SOURCE_DIR};${ARG_ENVIRONMENT}")
  tw_check_nothing_left_after(${name})
endfunction()

# The folders of the helpers that tests of several folders share, beside tests/support.
set(TW_TEST_HELPER_DIRS ${CMAKE_SOURCE_DIR}/tests/utils ${CMAKE_SOURCE_DIR}/tests/UI/auth
    ${CMAKE_SOURCE_DIR}/tests/view_model/documentLists)

# tw_add_app_test(NAME <name> SOURCES <files> [COMPONENTS <component>...] [LIBS <targets>] [TIMEOUT <s>]
#                 [ENVIRONMENT <VAR=value>...] [LABELS <labels>...])
# A test of the application library: it links app and the named platform components (secure_storage,
# pdf, permissions, qr_code, connectivity, webview: each tw_<component>_plugin), sees the components'
# headers and the shared test helpers; with secure_storage it runs with its own keyring and gets the
# signed-in database's fixtures (tests/support/signed_in_database.h).
function(tw_add_app_test)
  cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "SOURCES;COMPONENTS;LIBS;ENVIRONMENT;LABELS" ${ARGN})
  set(options)
  set(libs app)
  foreach(component ${ARG_COMPONENTS})
    list(APPEND libs tw_${component}_plugin)
    if(component STREQUAL "secure_storage")
      list(APPEND libs tw_app_test_support)
      list(APPEND options KEYRING)
    endif()
  endforeach()
  if(ARG_TIMEOUT)
    list(APPEND options TIMEOUT ${ARG_TIMEOUT})
  endif()
  tw_add_test(${ARG_NAME} SOURCES ${ARG_SOURCES} LIBS ${libs} ${ARG_LIBS} ${options}
              ENVIRONMENT ${ARG_ENVIRONMENT} LABELS ${ARG_LABELS})
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/plugins ${TW_TEST_HELPER_DIRS})
endfunction()

# The check that ends every run of the suite, however few of its tests run
# (tests/support/leftovers.sh): each test requires it as its cleanup, through tw_add_test or, for a
# test added otherwise, tw_check_nothing_left_after(<test>).
add_test(NAME nothing_left_running COMMAND ${CMAKE_SOURCE_DIR}/tests/support/leftovers.sh)
set_tests_properties(nothing_left_running PROPERTIES FIXTURES_CLEANUP tw_suite LABELS unit TIMEOUT 60)
function(tw_check_nothing_left_after)
  set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED tw_suite)
endfunction()
