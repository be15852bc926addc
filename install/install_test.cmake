# Installs BUILD_DIR into WORK_DIR/prefix, configures and builds HOST_SOURCE against it with
# find_package(Brisko), and runs the host program. Run with cmake -P.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

function(step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "failed (${code}): ${ARGN}\n${out}\n${err}")
    endif()
    set(step_output "${out}" PARENT_SCOPE)
endfunction()

step(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file lib/libapp_shell.a lib/libgame_tiles.a lib/libapp_kit.a lib/libengine.a include/brisko/engine/stage/stage.h
        include/brisko/shell/app_delegate.h
        share/brisko/assets/picture/HallScene.json share/brisko/java/brisko_host.jar bin/brisko
        lib/cmake/Brisko/BriskoConfig.cmake)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
step(${CMAKE_COMMAND} -S ${HOST_SOURCE} -B ${WORK_DIR}/host -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix}
     -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=${HOST_FLAGS}")
step(${CMAKE_COMMAND} --build ${WORK_DIR}/host)
# The embedder starts no Java VM and so needs none of its library.
if(OBJDUMP)
    step(${OBJDUMP} -p ${WORK_DIR}/host/first_frame)
    if(step_output MATCHES "NEEDED +libjvm")
        message(FATAL_ERROR "the host program links the Java VM's library")
    endif()
endif()
step(${WORK_DIR}/host/first_frame ${WORK_DIR}/data)
message("${step_output}")
# The installed runner finds the installed assets and host classes beside it.
step(${prefix}/bin/brisko --headless --data-dir ${WORK_DIR}/runner_data --fixed-step --frames 5
     --screenshot ${WORK_DIR}/shot.png)
if(NOT EXISTS ${WORK_DIR}/shot.png)
    message(FATAL_ERROR "the installed runner wrote no screenshot")
endif()
