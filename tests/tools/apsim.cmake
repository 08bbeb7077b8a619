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
