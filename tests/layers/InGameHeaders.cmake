# Fails, naming each file and line, when a source or header of game/dog,
# game/care or game/contests includes a header of the in-game screen
# (TMainGame.h, or its location tasks' TLocationTask.h).
#   cmake -DSOURCE_DIR=<repository> -P InGameHeaders.cmake
set(screen_headers "TMainGame\\.h|TLocationTask\\.h")
set(found "")
foreach(folder dog care contests)
  file(GLOB files ${SOURCE_DIR}/game/${folder}/*.h ${SOURCE_DIR}/game/${folder}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?(${screen_headers})[\">]")
    foreach(line ${lines})
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      string(APPEND found "  ${rel}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The in-game screen's headers, included below it (use game/shell/TInGameView.h):\n${found}")
endif()
message(STATUS "game/dog, game/care and game/contests include no header of the in-game screen")
