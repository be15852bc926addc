# Generated sounds and the song database, included by assets/CMakeLists.txt:
#   - every effect named in manifests/sounds/*.json, rendered by `synth effects`;
#   - audio/song1.mp3 … audio/song16.mp3, the music of charts/song_N.txt, by `synth song`;
#   - levelInfo.db, the sixteen charts' tables, by `songdb`.
# All land below BRISKO_ASSET_ROOT and are appended to BRISKO_ASSET_OUTPUTS.

set(_snd_dir ${CMAKE_CURRENT_LIST_DIR})

# Effects: one command per manifest; its outputs are the manifest's paths, read here so that the
# build knows them (a changed manifest re-runs the configure step).
file(GLOB _snd_manifests CONFIGURE_DEPENDS ${_snd_dir}/manifests/sounds/*.json)
foreach(_snd_manifest ${_snd_manifests})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_snd_manifest})
    file(READ ${_snd_manifest} _snd_json)
    string(JSON _snd_count LENGTH "${_snd_json}")
    set(_snd_outputs)
    if(_snd_count GREATER 0)
        math(EXPR _snd_last "${_snd_count} - 1")
        foreach(_snd_i RANGE ${_snd_last})
            string(JSON _snd_path GET "${_snd_json}" ${_snd_i} path)
            list(APPEND _snd_outputs ${BRISKO_ASSET_ROOT}/${_snd_path})
        endforeach()
        get_filename_component(_snd_name ${_snd_manifest} NAME)
        add_custom_command(OUTPUT ${_snd_outputs}
            COMMAND synth effects ${_snd_manifest} ${BRISKO_ASSET_ROOT}
            DEPENDS synth ${_snd_manifest}
            COMMENT "Synthesising the sounds of ${_snd_name}"
            VERBATIM)
        list(APPEND BRISKO_ASSET_OUTPUTS ${_snd_outputs})
    endif()
endforeach()

# Songs and their database, from the same charts.
set(_snd_charts)
foreach(_snd_n RANGE 1 16)
    set(_snd_chart ${_snd_dir}/charts/song_${_snd_n}.txt)
    set(_snd_song ${BRISKO_ASSET_ROOT}/audio/song${_snd_n}.mp3)
    add_custom_command(OUTPUT ${_snd_song}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${BRISKO_ASSET_ROOT}/audio
        COMMAND synth song ${_snd_chart} ${_snd_song}
        DEPENDS synth ${_snd_chart}
        COMMENT "Synthesising audio/song${_snd_n}.mp3"
        VERBATIM)
    list(APPEND _snd_charts ${_snd_chart})
    list(APPEND BRISKO_ASSET_OUTPUTS ${_snd_song})
endforeach()

add_custom_command(OUTPUT ${BRISKO_ASSET_ROOT}/levelInfo.db
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRISKO_ASSET_ROOT}
    COMMAND songdb ${BRISKO_ASSET_ROOT}/levelInfo.db ${_snd_charts}
    DEPENDS songdb ${_snd_charts}
    COMMENT "Building levelInfo.db from the song charts"
    VERBATIM)
list(APPEND BRISKO_ASSET_OUTPUTS ${BRISKO_ASSET_ROOT}/levelInfo.db)
