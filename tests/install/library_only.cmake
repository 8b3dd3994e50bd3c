# The README's install command on a machine with only what the library needs:
# GoogleTest and Google Benchmark hidden, the configuration must succeed, say
# that it skips the tests and benchmarks, and generate neither; asked for
# explicitly, the tests must stop it with a clear message.
file(REMOVE_RECURSE ${WORK_DIR})
set(hide -DORV_GTEST_SOURCE=${WORK_DIR}/no-googletest -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
         -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT_DIR} -B ${WORK_DIR}/auto ${hide}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the default configuration failed without GoogleTest:\n${out}${err}")
endif()
foreach(what "the tests" "the benchmarks")
  if(NOT out MATCHES "Skipping ${what}: ")
    message(FATAL_ERROR "no word that ${what} are skipped:\n${out}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/auto --target help OUTPUT_VARIABLE targets)
if(targets MATCHES "test_core|_bench|gtest" OR NOT targets MATCHES "orvcalckit_rt")
  message(FATAL_ERROR "unexpected targets without GoogleTest:\n${targets}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT_DIR} -B ${WORK_DIR}/on ${hide} -DORV_BUILD_TESTS=ON
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "ORV_BUILD_TESTS=ON but GoogleTest not found")
  message(FATAL_ERROR "ORV_BUILD_TESTS=ON without GoogleTest did not stop the configuration:\n${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
