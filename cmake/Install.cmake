# The program finds its assets beside itself, so they stay together and bin/ gets a link.

set(home lib/second-draft)
install(TARGETS second-draft film-decoder DESTINATION ${home})
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets DESTINATION ${home})
install(CODE "
  file(MAKE_DIRECTORY \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin)
  file(CREATE_LINK ../${home}/second-draft \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/second-draft SYMBOLIC)")

add_test(NAME InstalledCopy COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/test_install.sh ${PROJECT_BINARY_DIR})
