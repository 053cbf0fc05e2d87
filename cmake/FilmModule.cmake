# The only part of the game that links FFmpeg. The engine loads it from beside the program when a film first plays.

pkg_check_modules(FILM_LIBRARIES REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)

file(GLOB film_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/engine/video/module/*.cpp)
add_library(film-decoder MODULE ${film_sources})
set_target_properties(film-decoder PROPERTIES PREFIX "")
target_include_directories(film-decoder PRIVATE ${PROJECT_BINARY_DIR}/include/engine)
target_link_libraries(film-decoder PRIVATE PkgConfig::FILM_LIBRARIES)
add_dependencies(engine film-decoder)
