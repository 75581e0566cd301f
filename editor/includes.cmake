# Refuses an include in one layer of the editor that could reach a folder the layer does not see.
# A quoted include is looked up beside the including file before the include path, so a path with
# ".." (or an absolute one) would escape the folder of links the layer is built with.
#   cmake -DLAYER=model -DSEES="model;view3d" -DSOURCES="a.cpp;a.h" -DSTAMP=file -P includes.cmake
# Allowed: <system header>, "morvane/..." (the library's public headers), "common/...", a file of
# the layer's own folder by bare name, and "<seen layer>/...".
cmake_policy(SET CMP0057 NEW)
set(allowed ${SEES} common morvane)
set(refusals "")
foreach(source ${SOURCES})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)[\">]")
      list(APPEND refusals "${source}: an include that names no file: ${line}")
      continue()
    endif()
    set(quote ${CMAKE_MATCH_1})
    set(path ${CMAKE_MATCH_2})
    if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/" OR path MATCHES "\\\\")
      list(APPEND refusals "${source}: \"${path}\" leaves the layer's folders")
    elseif(quote STREQUAL "\"" AND path MATCHES "^([^/]+)/")
      if(NOT CMAKE_MATCH_1 IN_LIST allowed)
        list(APPEND refusals "${source}: \"${path}\": layer ${LAYER} sees only ${SEES}")
      endif()
    endif()
  endforeach()
endforeach()
if(refusals)
  list(JOIN refusals "\n" message)
  message(FATAL_ERROR "${message}")
endif()
file(TOUCH ${STAMP})
