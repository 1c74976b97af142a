# ulvo_reflect(TARGET <target> MODULE <module> HEADERS <absolute header paths...>)
#
# Runs ulvo-uht on each header at build time, writing <Base>.generated.h and <Base>.gen.cpp into
# ${PROJECT_BINARY_DIR}/Generated/<module>, puts that folder on the target's include path and compiles the
# .gen.cpp files into the target. The reflected types register with the package "/Script/<module>".
#
# Registration happens in static initialisers of the .gen.cpp objects: link the target's objects directly
# into the program (an executable, or an OBJECT library) so the linker keeps them.

function(ulvo_reflect)
    cmake_parse_arguments(ARG "" "TARGET;MODULE" "HEADERS" ${ARGN})
    if(NOT ARG_TARGET OR NOT ARG_MODULE)
        message(FATAL_ERROR "ulvo_reflect: TARGET and MODULE are required")
    endif()
    if(NOT TARGET ulvo-uht)
        message(FATAL_ERROR "ulvo_reflect: the ulvo-uht tool target is not defined (add Tools/ before this)")
    endif()

    set(generated_dir ${PROJECT_BINARY_DIR}/Generated/${ARG_MODULE})
    set(generated_sources)
    set(seen_names)
    foreach(header ${ARG_HEADERS})
        get_filename_component(header ${header} ABSOLUTE)
        get_filename_component(base ${header} NAME_WE)
        if(base IN_LIST seen_names)
            message(FATAL_ERROR "ulvo_reflect: two reflected headers named ${base}.h in module ${ARG_MODULE}")
        endif()
        list(APPEND seen_names ${base})
        set(out_header ${generated_dir}/${base}.generated.h)
        set(out_source ${generated_dir}/${base}.gen.cpp)
        add_custom_command(
            OUTPUT ${out_header} ${out_source}
            COMMAND ulvo-uht --module ${ARG_MODULE} --output ${generated_dir} ${header}
            DEPENDS ${header} ulvo-uht
            COMMENT "Reflecting ${base}.h"
            VERBATIM)
        list(APPEND generated_sources ${out_source})
        # Headers that include X.generated.h must wait for it.
        set_source_files_properties(${out_header} PROPERTIES GENERATED TRUE)
        list(APPEND generated_sources ${out_header})
    endforeach()

    target_sources(${ARG_TARGET} PRIVATE ${generated_sources})
    target_include_directories(${ARG_TARGET} PUBLIC ${generated_dir})
endfunction()
