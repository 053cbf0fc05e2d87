# The program finds its assets beside itself, so they stay together and bin/ gets a link. The desktop gets an entry
# for its menu, the icon in the sizes that menus, task bars and window switchers ask for, and the metadata that
# software centres show.

set(home lib/second-draft)
install(TARGETS second-draft film-decoder DESTINATION ${home})
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets DESTINATION ${home})
install(CODE "
  file(MAKE_DIRECTORY \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin)
  file(CREATE_LINK ../${home}/second-draft \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/second-draft SYMBOLIC)")

# The window's class and the desktop entry's name are the same, so that the desktop knows the window for the game's.
set(APPLICATION_ID com.orvworks.SecondDraft)
set(desktop ${CMAKE_CURRENT_LIST_DIR}/desktop)
set(ICON_SIZES 16 24 32 48 64 128 256 512)
# The window shows this one; the desktop scales it to what it needs.
set(WINDOW_ICON_SIZE 128)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icons)
foreach(size IN LISTS ICON_SIZES)
  set(icon ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${APPLICATION_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${desktop}/second-draft.svg
    DEPENDS ${desktop}/second-draft.svg
    VERBATIM)
  list(APPEND icons ${icon})
endforeach()
set(window_icon ${PROJECT_BINARY_DIR}/icon.png)
add_custom_command(OUTPUT ${window_icon}
  COMMAND ${CMAKE_COMMAND} -E copy
          ${PROJECT_BINARY_DIR}/icons/hicolor/${WINDOW_ICON_SIZE}x${WINDOW_ICON_SIZE}/apps/${APPLICATION_ID}.png
          ${window_icon}
  DEPENDS ${icons}
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${icons} ${window_icon})
add_dependencies(second-draft icons)
set_property(SOURCE src/engine/platform/Window.cpp APPEND PROPERTY COMPILE_DEFINITIONS APPLICATION_ID="${APPLICATION_ID}")

install(FILES ${window_icon} DESTINATION ${home})
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/hicolor DESTINATION share/icons)
install(FILES ${desktop}/second-draft.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${APPLICATION_ID}.svg)
install(FILES ${desktop}/${APPLICATION_ID}.metainfo.xml DESTINATION share/metainfo)
# The entry names the program by its full path, so that it starts wherever the game was installed, on the PATH or not.
install(CODE "
  file(READ ${desktop}/${APPLICATION_ID}.desktop entry)
  string(REGEX REPLACE \"\\nExec=[^\\n]*\" \"\\nExec=\\\"\${CMAKE_INSTALL_PREFIX}/bin/second-draft\\\"\" entry \"\${entry}\")
  file(WRITE \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${APPLICATION_ID}.desktop \"\${entry}\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${APPLICATION_ID}.desktop\")")

add_test(NAME InstalledCopy COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/test_install.sh ${PROJECT_BINARY_DIR})
