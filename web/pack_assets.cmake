# Lays out the asset tree the page packs: the built tree SOURCE without its sounds (the page fetches
# those when played), its PNG pictures reduced to 8-bit palettes by pngquant where that keeps them
# looking the same (quality 70 to 100; a picture that would not shrink stays as it is).
file(REMOVE_RECURSE "${DEST}")
file(MAKE_DIRECTORY "${DEST}")
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(f ${files})
    if(f MATCHES "\\.(mp3|wav|ogg)$")
        continue()
    endif()
    get_filename_component(dir "${DEST}/${f}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${SOURCE}/${f}" "${DEST}/${f}")
endforeach()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(
    COMMAND sh -c "find . -name '*.png' -print0 | xargs -0 -r -P ${cores} -n 40 '${PNGQUANT}' --skip-if-larger --force --ext .png --quality 70-100 --speed 3; true"
    WORKING_DIRECTORY "${DEST}")
