# cmake -DBUILD_DIR=... -DWORK_DIR=... -DAPP_ID=... -DICON_SIZES=16;24;... -P InstallCheck.cmake
#
# Installs the build into a fresh prefix under WORK_DIR, checks that every installed file is
# where a desktop looks for it, and starts the installed program headless from another folder
# with relative paths: it must find its resources beside itself, not in the source tree, also
# once the prefix has moved; a folder without the game's files is refused in one line.

set(prefix "${WORK_DIR}/prefix")
set(elsewhere "${WORK_DIR}/elsewhere")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${elsewhere}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

set(expected
    bin/dunewatch
    share/dunewatch/rounds.txt
    share/dunewatch/maps/Cheops.json
    share/dunewatch/sprites/ui/button.svg
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# A short match from another folder: the script and the picture are relative paths.
file(WRITE "${elsewhere}/two-towers.txt" "place Crossbow -3.0 0.5\nplay\nspeed 3\nwait 20\nscreenshot shot.png\nstate\nquit\n")
execute_process(COMMAND "${prefix}/bin/dunewatch" --editor --map Cheops --script two-towers.txt
                        --headless --data-dir data
                WORKING_DIRECTORY "${elsewhere}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "the installed program failed (${rc}):\n${out}\n${err}")
endif()
if(NOT out MATCHES "\"round\":1" OR NOT out MATCHES "\"type\":\"Crossbow\"")
  message(FATAL_ERROR "the installed program did not play the script:\n${out}\n${err}")
endif()
if(NOT err MATCHES "resources from ${prefix}/share/dunewatch")
  message(FATAL_ERROR "the installed program did not use its installed resources:\n${err}")
endif()
if(NOT EXISTS "${elsewhere}/shot.png" OR NOT IS_DIRECTORY "${elsewhere}/data")
  message(FATAL_ERROR "relative paths were not taken against the program's working folder")
endif()

# A folder without the game's files is refused in one line, before anything opens.
execute_process(COMMAND "${prefix}/bin/dunewatch" --resources . --screenshot refused.png
                WORKING_DIRECTORY "${elsewhere}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${err}" err)
if(NOT rc OR NOT err MATCHES "^dunewatch: --resources \\. does not hold the game's resources"
   OR err MATCHES "\n" OR EXISTS "${elsewhere}/refused.png")
  message(FATAL_ERROR "a folder without the game's files was not refused in one line (${rc}):\n${err}")
endif()

# The prefix moved elsewhere still finds its resources beside the program.
set(moved "${WORK_DIR}/moved")
file(RENAME "${prefix}" "${moved}")
execute_process(COMMAND "${moved}/bin/dunewatch" --editor --screenshot moved.png --data-dir data
                WORKING_DIRECTORY "${elsewhere}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(RENAME "${moved}" "${prefix}")
if(rc OR NOT err MATCHES "resources from ${moved}/share/dunewatch" OR NOT EXISTS "${elsewhere}/moved.png")
  message(FATAL_ERROR "the moved prefix did not find its resources (${rc}):\n${err}")
endif()
