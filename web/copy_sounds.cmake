# Copies every sound of the asset tree SOURCE to the same relative path under DEST, but the songs
# (audio/songN.mp3), which the page renders itself.
file(GLOB_RECURSE sounds RELATIVE "${SOURCE}" "${SOURCE}/*.mp3" "${SOURCE}/*.wav" "${SOURCE}/*.ogg")
list(FILTER sounds EXCLUDE REGEX "^audio/song[0-9]+\\.mp3$")
foreach(sound ${sounds})
    get_filename_component(dir "${DEST}/${sound}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${SOURCE}/${sound}" "${DEST}/${sound}" ONLY_IF_DIFFERENT)
endforeach()
