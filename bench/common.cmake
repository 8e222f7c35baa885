# What every benchmark shares: it is built by its run.sh only (not part of the product build),
# against the app library and the components of an existing build in TW_BUILD_DIR.
#
#   tw_add_bench(NAME name SOURCES files... [LIBS tw_engine tw_x_plugin...] [QT Network...])
set(TW_BUILD_DIR "" CACHE PATH "A build of tidewatch whose bin/data/app.so the benchmark uses")
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_AUTOMOC ON)
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Gui Network)
find_package(QCoro6 REQUIRED COMPONENTS Core)
add_compile_definitions(QT_NO_KEYWORDS QT_NO_FOREACH)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/TidewatchWarnings.cmake)

set(TW_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
add_library(tw_app SHARED IMPORTED)
set_target_properties(tw_app PROPERTIES IMPORTED_LOCATION ${TW_BUILD_DIR}/bin/data/app.so)

function(tw_add_bench)
  cmake_parse_arguments(BENCH "" "NAME" "SOURCES;LIBS;QT" ${ARGN})
  set(libraries tw_app Qt6::Widgets QCoro6::Core)
  foreach(library ${BENCH_LIBS})
    find_library(${library}_path NAMES ${library} PATHS ${TW_BUILD_DIR}/bin/lib NO_DEFAULT_PATH REQUIRED)
    list(APPEND libraries ${${library}_path})
  endforeach()
  foreach(module ${BENCH_QT})
    list(APPEND libraries Qt6::${module})
  endforeach()
  add_executable(${BENCH_NAME} ${BENCH_SOURCES})
  target_include_directories(${BENCH_NAME} PRIVATE ${TW_SOURCE_DIR}/app ${TW_SOURCE_DIR}/plugins/include
                             ${TW_SOURCE_DIR}/plugins ${TW_SOURCE_DIR}/engine ${TW_SOURCE_DIR}/engine/include
                             ${TW_SOURCE_DIR}/engine/native_window/include ${TW_SOURCE_DIR}/tests/support)
  target_link_libraries(${BENCH_NAME} PRIVATE ${libraries} tw_warnings)
  target_link_options(${BENCH_NAME} PRIVATE "LINKER:-rpath,${TW_BUILD_DIR}/bin/data:${TW_BUILD_DIR}/bin/lib"
                      "LINKER:-rpath-link,${TW_BUILD_DIR}/bin/lib")
endfunction()
