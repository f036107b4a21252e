# Installs the build tree into a scratch root (as the package would lay it out under /usr) and runs the
# installed-files test on it. Called by CTest with BUILD, ROOT and TEST set.
file(REMOVE_RECURSE "${ROOT}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${ROOT}/usr" --strip
    RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
    message(FATAL_ERROR "cmake --install into ${ROOT} failed: ${rc}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "QUILLO_INSTALL_ROOT=${ROOT}" "${TEST}" RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${ROOT}")
if(rc)
    message(FATAL_ERROR "the installed files are not where the program looks for them")
endif()
