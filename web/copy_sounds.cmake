# Copies every sound of the asset tree SOURCE to the same relative path under DEST.
file(GLOB_RECURSE sounds RELATIVE "${SOURCE}" "${SOURCE}/*.mp3" "${SOURCE}/*.wav" "${SOURCE}/*.ogg")
foreach(sound ${sounds})
    get_filename_component(dir "${DEST}/${sound}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${SOURCE}/${sound}" "${DEST}/${sound}" ONLY_IF_DIFFERENT)
endforeach()
