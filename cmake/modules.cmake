# drawgame_module(NAME FOLDER [DEPS targets...])
# A module is one folder of a layer: every .cpp in FOLDER (not recursive) builds the
# static library NAME, and every .cpp in tests/FOLDER builds the test program test_NAME.
# A folder with no sources yet gives an interface library, so the layer's shape stays visible.
function(drawgame_module NAME FOLDER)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${FOLDER}/*.cpp")
  if(srcs)
    add_library(${NAME} STATIC ${srcs})
    target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${NAME} PUBLIC ${M_DEPS})
  else()
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${NAME} INTERFACE ${M_DEPS})
  endif()
  if(DRAWGAME_TESTS)
    file(GLOB tsrcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${FOLDER}/*.cpp")
    if(tsrcs)
      add_executable(test_${NAME} ${tsrcs})
      target_link_libraries(test_${NAME} PRIVATE ${NAME} drawgame_testing GTest::gtest GTest::gmock)
      target_include_directories(test_${NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
      gtest_discover_tests(test_${NAME} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "DRAWGAME_CONTENT_DIR=${DRAWGAME_CONTENT_DIR}")
    endif()
  endif()
endfunction()

# drawgame_layer(NAME modules...): the layer's library, the sum of its modules.
function(drawgame_layer NAME)
  add_library(${NAME} INTERFACE)
  target_link_libraries(${NAME} INTERFACE ${ARGN})
endfunction()
