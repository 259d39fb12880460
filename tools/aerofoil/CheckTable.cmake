# Makes one aerofoil table again and checks that the shipped file is the same, byte for byte.
execute_process(COMMAND ${TOOL} --section ${SECTION} ${ARGS} --out ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "aerofoil-table failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SHIPPED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${SHIPPED} differs from what aerofoil-table makes (${OUT}): "
                      "make it again with `cmake --build <build> --target aerofoil-tables`")
endif()
