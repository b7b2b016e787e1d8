# The install target: the program, its resources, the desktop entry, the icon (SVG and the
# usual hicolor PNG sizes, rasterised at build time from resources/icon.svg, which the window
# also shows) and the AppStream metainfo, laid out with GNUInstallDirs so
# `cmake --install BUILD --prefix P` gives a game the desktop finds. The program finds its resources relative to its own folder, so the prefix can move.

set(DW_ICON_SIZES 16 24 32 48 64 128 256 512)

# A prefix the installer cannot write is said once, before any file is copied.
install(CODE [[
  set(dw_target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(dw_dir "${dw_target}")
  while(NOT EXISTS "${dw_dir}" AND NOT dw_dir STREQUAL "/" AND NOT dw_dir STREQUAL "")
    get_filename_component(dw_dir "${dw_dir}" DIRECTORY)
  endwhile()
  execute_process(COMMAND test -w "${dw_dir}" RESULT_VARIABLE dw_unwritable)
  if(dw_unwritable)
    message(FATAL_ERROR "no write access to ${dw_dir}: run as root, or give --prefix")
  endif()
]])

install(TARGETS dunewatch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dunewatch)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${DW_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${DW_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${DW_APP_ID}.svg)

add_executable(dw_icon_png ${PROJECT_SOURCE_DIR}/dist/icon_png.cpp)
target_link_libraries(dw_icon_png PRIVATE dw_sdl)
set(icon_pngs "")
foreach(size IN LISTS DW_ICON_SIZES)
  set(dir ${PROJECT_BINARY_DIR}/icons/${size}x${size})
  set(png ${dir}/${DW_APP_ID}.png)
  # A sanitizer build of the tool must not fail the build over the SDL libraries' own leaks.
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:dw_icon_png>
            ${PROJECT_SOURCE_DIR}/resources/icon.svg ${size} ${png}
    DEPENDS dw_icon_png ${PROJECT_SOURCE_DIR}/resources/icon.svg
    COMMENT "Icon ${size}x${size}"
    VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(dw_icons ALL DEPENDS ${icon_pngs})
# Whatever built the program (scripts/play builds only it) also made what installing it needs.
add_dependencies(dunewatch dw_icons)
