# The Windows build, included by the top level when cross-compiling with
# cmake/MingwW64.cmake: Morvic.exe, MorvicX.exe, MorvicGUI.exe, blank.bmp and,
# with the tests, morvic_gamedata_tests.exe (run under Wine on Linux).
find_package(OpenGL REQUIRED)

# Header-only libraries from the Linux system, seen through a folder that holds
# them alone: the system's include folder itself must never reach the MinGW compiler.
set(MORVIC_WINDOWS_HEADERS ${CMAKE_BINARY_DIR}/linux-headers)
file(MAKE_DIRECTORY ${MORVIC_WINDOWS_HEADERS})
foreach(folder stb nlohmann)
  if(EXISTS /usr/include/${folder} AND NOT EXISTS ${MORVIC_WINDOWS_HEADERS}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${MORVIC_WINDOWS_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${MORVIC_WINDOWS_HEADERS})

# Unicode Win32 entry points (the W functions) unless a file asks for the A ones.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

add_subdirectory(gamedata)
add_subdirectory(viewer)
add_subdirectory(launcher)

if(MORVIC_BUILD_TESTS)
  # GoogleTest built from the sources Debian ships in /usr/src/googletest.
  set(MORVIC_GTEST_SOURCE /usr/src/googletest/googletest)
  add_library(morvic_gtest STATIC ${MORVIC_GTEST_SOURCE}/src/gtest-all.cc ${MORVIC_GTEST_SOURCE}/src/gtest_main.cc)
  target_include_directories(morvic_gtest SYSTEM PUBLIC ${MORVIC_GTEST_SOURCE}/include PRIVATE ${MORVIC_GTEST_SOURCE})
  target_compile_options(morvic_gtest PRIVATE -w)

  # The readers' tests, run under Wine: the real game files and the fuzz corpus they
  # replay as Wine's Z: drive shows the Linux root; without the real files, those tests
  # skip with their message.
  set(MORVIC_WINDOWS_REALDATA_DIR "")
  if(IS_DIRECTORY "${MORVIC_REALDATA_DIR}")
    get_filename_component(MORVIC_REALDATA_REAL "${MORVIC_REALDATA_DIR}" REALPATH)
    set(MORVIC_WINDOWS_REALDATA_DIR "Z:${MORVIC_REALDATA_REAL}")
  endif()
  set(MORVIC_WINDOWS_CORPUS_DIR "Z:${CMAKE_SOURCE_DIR}/tests/fuzz/corpus")
  file(GLOB MORVIC_GAMEDATA_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/gamedata/*.cpp)
  add_executable(morvic_gamedata_tests ${MORVIC_GAMEDATA_TESTS} ${CMAKE_SOURCE_DIR}/tests/support/TempDir.cpp)
  target_link_libraries(morvic_gamedata_tests PRIVATE morvic_gamedata morvic_format_writers morvic_gtest)
  target_compile_definitions(morvic_gamedata_tests PRIVATE MORVIC_REALDATA_DIR="${MORVIC_WINDOWS_REALDATA_DIR}"
    MORVIC_FUZZ_CORPUS_DIR="${MORVIC_WINDOWS_CORPUS_DIR}")

  # Reads the controls and list items of a program's window for the Wine tests.
  add_executable(morvic-window-probe tests/wine/probe/WindowProbe.cpp)
  target_link_libraries(morvic-window-probe PRIVATE morvic_gamedata)
  target_link_options(morvic-window-probe PRIVATE -municode)
endif()
