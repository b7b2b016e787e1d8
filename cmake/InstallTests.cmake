# CTest: the install target into a temporary prefix (kept until the next run), then the two
# desktop validators on the installed desktop entry and metainfo. A validator that is not on
# the machine leaves its test unregistered, said once at configure time (scripts/install-deps
# --test installs both).

set(dw_install_work ${PROJECT_BINARY_DIR}/install-check)
add_test(NAME install.prefix
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DWORK_DIR=${dw_install_work}
                 -DAPP_ID=${DW_APP_ID} "-DICON_SIZES=${DW_ICON_SIZES}"
                 -P ${PROJECT_SOURCE_DIR}/cmake/InstallCheck.cmake)
set_tests_properties(install.prefix PROPERTIES FIXTURES_SETUP dw_installed)
set(dw_installed_share ${dw_install_work}/prefix/${CMAKE_INSTALL_DATADIR})

find_program(DW_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(DW_APPSTREAMCLI appstreamcli)
if(DW_DESKTOP_FILE_VALIDATE)
  add_test(NAME install.desktop_entry
           COMMAND ${DW_DESKTOP_FILE_VALIDATE} ${dw_installed_share}/applications/${DW_APP_ID}.desktop)
  set_tests_properties(install.desktop_entry PROPERTIES FIXTURES_REQUIRED dw_installed)
else()
  message(STATUS "desktop-file-validate not found: the desktop entry test is not registered")
endif()
if(DW_APPSTREAMCLI)
  add_test(NAME install.metainfo
           COMMAND ${DW_APPSTREAMCLI} validate --no-net
                   ${dw_installed_share}/metainfo/${DW_APP_ID}.metainfo.xml)
  set_tests_properties(install.metainfo PROPERTIES FIXTURES_REQUIRED dw_installed)
else()
  message(STATUS "appstreamcli not found: the metainfo test is not registered")
endif()
