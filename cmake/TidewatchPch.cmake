# Two sets of precompiled Qt headers, reused by the targets that ask for them: one without Qt
# Widgets for the GUI-free core (and the tests that link nothing more), one with them.
# Off where the compiler cache is in use: a precompiled header is made anew in each build folder and
# differs from one folder to the next, so no file that includes it would ever be served from the
# cache, and a fresh clone (CI's) would compile everything again. Without it, every file is found
# by its own hash, whatever folder built it first.
if(CCACHE_PROGRAM)
  option(TW_PCH "Compile against precompiled Qt headers" OFF)
else()
  option(TW_PCH "Compile against precompiled Qt headers" ON)
endif()
if(TW_PCH)
  add_library(tw_pch_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_link_libraries(tw_pch_core PUBLIC Qt6::Core Qt6::Network QCoro6::Core)
  target_precompile_headers(tw_pch_core PRIVATE
    <QtCore/QtCore>
    <QtNetwork/QtNetwork>
    <memory>
    <vector>
    <functional>)

  add_library(tw_pch_widgets STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_link_libraries(tw_pch_widgets PUBLIC Qt6::Widgets Qt6::Network QCoro6::Core)
  target_precompile_headers(tw_pch_widgets PRIVATE
    <QtCore/QtCore>
    <QtGui/QtGui>
    <QtWidgets/QtWidgets>
    <QtNetwork/QtNetwork>
    <memory>
    <vector>
    <functional>)
endif()

# True in <out> when <target>, or anything it links where the compiler sees it, is a target
# whose name matches <pattern>.
function(tw_links target pattern out)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending item)
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "${pattern}")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    get_target_property(type ${item} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND item STREQUAL target)
      get_target_property(links ${item} LINK_LIBRARIES)
    endif()
    get_target_property(interface_links ${item} INTERFACE_LINK_LIBRARIES)
    # Only what reaches the compiler counts: $<LINK_ONLY:...> and other expressions do not.
    foreach(link IN LISTS links interface_links)
      if(link AND NOT link MATCHES "NOTFOUND$|^\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Reuses the shared precompiled headers for a target built with the same flags: the ones
# without Widgets when nothing the target links brings them.
function(tw_use_pch target)
  if(NOT TW_PCH)
    return()
  endif()
  tw_links(${target} "^Qt6?::Widgets$" widgets)
  if(widgets)
    target_precompile_headers(${target} REUSE_FROM tw_pch_widgets)
  else()
    target_precompile_headers(${target} REUSE_FROM tw_pch_core)
  endif()
endfunction()
