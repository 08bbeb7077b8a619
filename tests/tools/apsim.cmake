# The access point simulator's own tests (Python, standard library only) and
# the end-to-end tests that run the console's code against it.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND AND NOT NORVANE_FUZZ)
  add_test(NAME tools_apsim_py
    COMMAND ${Python3_EXECUTABLE} -m unittest -v test_apsim
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(tools_apsim_py PROPERTIES
    ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1"
    TIMEOUT 600
    LABELS tools)
endif()

# The console's HELM client and TFTP server against the simulator. Linked
# with helm alone, so it builds while the upper layers are being written.
if(NOT NORVANE_FUZZ)
  add_executable(tools_e2e_apsim ${CMAKE_CURRENT_LIST_DIR}/e2e_apsim.cpp)
  target_link_libraries(tools_e2e_apsim PRIVATE testsupport helm)
  add_test(NAME tools_e2e_apsim COMMAND tools_e2e_apsim --gtest_color=no)
  set_tests_properties(tools_e2e_apsim PROPERTIES
    ENVIRONMENT "${NORVANE_TEST_ENV}"
    TIMEOUT 600
    LABELS tools)
endif()
