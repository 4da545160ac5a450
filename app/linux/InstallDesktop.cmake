# Run by cmake --install after the files are in place (zentaro_desktop_entry, zentaro_bindir and
# zentaro_datadir are set before): writes the desktop entry with the installed program's full path, so that it starts whatever
# the prefix and whatever PATH holds, and brings the prefix's file-type and menu databases up to date.
# A staged install (DESTDIR) leaves the databases to its package's own triggers.
set(zentaro_share "${CMAKE_INSTALL_PREFIX}/${zentaro_datadir}")
set(zentaro_program "${CMAKE_INSTALL_PREFIX}/${zentaro_bindir}/zentaro")

# Exec quoting of the desktop entry format: a path with other characters than these is quoted, with
# \ " ` $ escaped, then every backslash doubled once more for the string level; % is doubled.
set(program_field "${zentaro_program}")
string(REPLACE "%" "%%" program_field "${program_field}")
if(NOT program_field MATCHES "^[A-Za-z0-9/._+%-]+$")
    string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" program_field "${program_field}")
    string(REPLACE "\\" "\\\\" program_field "${program_field}")
    set(program_field "\"${program_field}\"")
endif()
file(READ "${zentaro_desktop_entry}" entry)
string(REPLACE "\nExec=zentaro " "\nExec=${program_field} " entry "${entry}")
set(entry_file "$ENV{DESTDIR}${zentaro_share}/applications/zentaro.desktop")
message(STATUS "Installing: ${entry_file}")
file(WRITE "${entry_file}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry_file}")

if("$ENV{DESTDIR}" STREQUAL "")
    foreach(step "update-mime-database;${zentaro_share}/mime" "update-desktop-database;${zentaro_share}/applications")
        list(GET step 0 tool)
        list(GET step 1 folder)
        find_program(tool_path ${tool} NO_CACHE)
        if(tool_path)
            execute_process(COMMAND "${tool_path}" "${folder}" RESULT_VARIABLE failed)
            if(failed)
                message(WARNING "${tool} ${folder} failed: run it once more by hand")
            endif()
        else()
            message(STATUS "${tool} is missing: after installing it (Debian: scripts/deps.sh), run ${tool} ${folder}")
        endif()
        unset(tool_path)
    endforeach()
endif()
