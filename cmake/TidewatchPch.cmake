# One set of precompiled Qt headers, reused by the targets that ask for it.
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

# Reuses the shared precompiled headers for a target built with the same flags.
function(tw_use_pch target)
  target_precompile_headers(${target} REUSE_FROM tw_pch_widgets)
endfunction()
