# Fails, naming each file and line, when a source or header of game/<FOLDER>
# includes a header of a folder above it, or when game/ has a folder that is
# not in the order. ORDER names the folders lowest first, as the libraries
# link (game/CMakeLists.txt), separated by commas.
#   cmake -DSOURCE_DIR=<repository> -DORDER=a,b,c -DFOLDER=<folder> -P IncludeOrder.cmake
string(REPLACE "," ";" order "${ORDER}")
list(FIND order ${FOLDER} level)
if(level LESS 0)
  message(FATAL_ERROR "game/${FOLDER} is not in the folders' order (${ORDER})")
endif()
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/game ${SOURCE_DIR}/game/*)
foreach(e ${entries})
  if(IS_DIRECTORY ${SOURCE_DIR}/game/${e})
    list(FIND order ${e} known)
    if(known LESS 0)
      message(FATAL_ERROR "game/${e} is a folder the order does not place (${ORDER}): "
                          "add it to tests/layers/CMakeLists.txt where it links")
    endif()
  endif()
endforeach()

math(EXPR first_above "${level} + 1")
list(LENGTH order n)
set(above "")
if(first_above LESS n)
  list(SUBLIST order ${first_above} -1 above)
endif()
set(found "")
if(above)
  list(JOIN above "|" above_re)
  list(JOIN above ", " above_names)
  file(GLOB_RECURSE files ${SOURCE_DIR}/game/${FOLDER}/*.h ${SOURCE_DIR}/game/${FOLDER}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]game/(${above_re})/")
    foreach(line ${lines})
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      string(APPEND found "  ${rel}: ${line}\n")
    endforeach()
  endforeach()
endif()
if(found)
  message(FATAL_ERROR "game/${FOLDER} includes headers of folders above it (${above_names}); "
                      "reach them through a hook the wiring sets, or the in-game screen "
                      "through game/shell/TInGameView.h:\n${found}")
endif()
message(STATUS "game/${FOLDER} includes no header of a folder above it")
