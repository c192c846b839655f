# drawgame_module(NAME FOLDER [DEPS targets...])
# A module is one folder of a layer: every .cpp in FOLDER (not recursive) builds the
# static library NAME, and every .cpp in tests/FOLDER builds the test program test_NAME.
# A folder with no sources yet gives an interface library, so the layer's shape stays visible.
# DRAWGAME_SHARED_MODULES builds the modules as shared libraries instead (the test build does, so
# its many test programs do not each carry a copy of every layer).
#
# DEPS names the modules whose headers the module includes (and outside libraries). A module
# sees only its own folder and those of the modules it names, directly or through them: its
# include root holds one link, FOLDER, to the source folder, so `#include "engine/core/scene.h"`
# resolves only where engine_core is a dependency. Modules are declared in layer order and may
# name only modules declared before them, so a later layer's header never builds into an
# earlier one.
function(drawgame_module NAME FOLDER)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  foreach(dep ${M_DEPS})
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${NAME} (${FOLDER}) names '${dep}', which is not a module or library declared "
                          "before it; a module may use only earlier modules of its own or earlier layers")
    endif()
  endforeach()
  drawgame_include_root(root ${NAME} ${FOLDER} ${FOLDER})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${FOLDER}/*.cpp")
  if(srcs)
    add_library(${NAME} ${DRAWGAME_MODULE_KIND} ${srcs})
    target_include_directories(${NAME} PUBLIC ${root})
    target_link_libraries(${NAME} PUBLIC ${M_DEPS})
  else()
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE ${root})
    target_link_libraries(${NAME} INTERFACE ${M_DEPS})
  endif()
  if(DRAWGAME_TESTS)
    file(GLOB tsrcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${FOLDER}/*.cpp")
    if(tsrcs)
      add_executable(test_${NAME} ${tsrcs})
      target_link_libraries(test_${NAME} PRIVATE ${NAME} drawgame_testing GTest::gtest GTest::gmock)
      gtest_discover_tests(test_${NAME} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "DRAWGAME_CONTENT_DIR=${DRAWGAME_CONTENT_DIR}")
    endif()
  endif()
endfunction()

# drawgame_include_root(OUT NAME LINK TARGET_FOLDER): makes build/include/NAME with one symbolic
# link LINK pointing at the source folder TARGET_FOLDER, and sets OUT to the root's path.
function(drawgame_include_root OUT NAME LINK TARGET_FOLDER)
  set(root "${CMAKE_BINARY_DIR}/include/${NAME}")
  get_filename_component(parent "${LINK}" DIRECTORY)
  file(MAKE_DIRECTORY "${root}/${parent}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${TARGET_FOLDER}" "${root}/${LINK}" SYMBOLIC)
  set(${OUT} "${root}" PARENT_SCOPE)
endfunction()
