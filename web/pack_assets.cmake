# Lays out the asset tree the page packs: the built tree SOURCE without its sounds (the page fetches
# those when played), its PNG pictures reduced to 8-bit palettes by pngquant where that keeps them
# looking the same (quality 70 to 100; a picture that would not shrink stays as it is). What the
# hall's first frame needs stays in DEST, the package the page starts with; every other file moves
# to REST, the package fetched after the first frame.
set(start_files "^picture_sizes\\.json$" "^fonts/" "^picture/HallScene(\\.json$|/)")
file(REMOVE_RECURSE "${DEST}" "${REST}")
file(MAKE_DIRECTORY "${DEST}" "${REST}")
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
file(GLOB_RECURSE packed RELATIVE "${DEST}" "${DEST}/*")
foreach(f ${packed})
    set(keep FALSE)
    foreach(pattern ${start_files})
        if(f MATCHES "${pattern}")
            set(keep TRUE)
        endif()
    endforeach()
    if(NOT keep)
        get_filename_component(dir "${REST}/${f}" DIRECTORY)
        file(MAKE_DIRECTORY "${dir}")
        file(RENAME "${DEST}/${f}" "${REST}/${f}")
    endif()
endforeach()
