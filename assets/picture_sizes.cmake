# The picture size table, `picture_sizes.json` at the root of the tree: the size every painted
# picture is declared at, which the engine uses for a picture whose file cannot be read.
file(GLOB _psz_manifests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/manifests/pictures/*.json)
set(_psz_table ${BRISKO_ASSET_ROOT}/picture_sizes.json)
add_custom_command(OUTPUT ${_psz_table}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:paint> --sizes ${_psz_table} ${_psz_manifests}
    DEPENDS paint ${_psz_manifests}
    COMMENT "Writing the picture size table"
    VERBATIM)
list(APPEND BRISKO_ASSET_OUTPUTS ${_psz_table})
