# The page server's test (web/serve.py against a temporary site on 127.0.0.1): plain Python, so it runs
# with every native build, browser build or not.
find_program(TP_PYTHON3 NAMES python3)
if(TP_PYTHON3)
  add_test(NAME web_serve COMMAND ${TP_PYTHON3} -m unittest discover -s ${CMAKE_SOURCE_DIR}/web/test -p test_serve.py)
  set_tests_properties(web_serve PROPERTIES TIMEOUT 60)
endif()
