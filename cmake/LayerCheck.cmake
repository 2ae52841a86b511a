# The layers below the Qt backend must never see a Qt header. Their libraries
# link no Qt at all, and this check fails the configure step when a source
# file below the backend includes one.
function(numaro_check_no_qt dir)
    file(GLOB_RECURSE sources "${dir}/*.h" "${dir}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*<Q[A-Za-z]*(/|>)")
        if(hits)
            message(FATAL_ERROR "${source} includes a Qt header, but its layer must stay free of Qt: ${hits}")
        endif()
    endforeach()
endfunction()

# Floors include only the floors below them (the drill's screens, for one,
# are linked papers <- problem <- the screens of the navigation hub; drill/
# and kiroku/ see nothing of the Qt floors or the programs' main files): this
# check fails the configure step when a source file in dir includes a header
# of a folder above it (a path matching one of the patterns, e.g.
# "drill/screens/").
function(numaro_check_no_include dir)
    file(GLOB_RECURSE sources "${dir}/*.h" "${dir}/*.cpp")
    foreach(source IN LISTS sources)
        foreach(pattern IN LISTS ARGN)
            file(STRINGS "${source}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"${pattern}")
            if(hits)
                message(FATAL_ERROR "${source} includes ${hits}, but its folder lies below ${pattern}")
            endif()
        endforeach()
    endforeach()
endfunction()
