# The resource table: res/resources.list and the files it names, turned into a source of the
# platform_res library by tools/resgen. Included by the top-level CMakeLists.txt.
set(resource_list ${CMAKE_SOURCE_DIR}/res/resources.list)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${resource_list})
file(STRINGS ${resource_list} resource_lines REGEX "^[ \t]*[^# \t]")
set(resource_files)
foreach(line IN LISTS resource_lines)
    string(REGEX REPLACE "^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+" "" resource_file "${line}")
    string(STRIP "${resource_file}" resource_file)
    list(APPEND resource_files ${CMAKE_SOURCE_DIR}/res/${resource_file})
endforeach()
set(resource_table ${CMAKE_BINARY_DIR}/generated/ResourceTable.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
add_custom_command(OUTPUT ${resource_table}
    COMMAND resgen ${resource_list} ${CMAKE_SOURCE_DIR}/res ${resource_table}
    DEPENDS resgen ${resource_list} ${resource_files}
    COMMENT "Generating the resource table")
target_sources(platform_res PRIVATE ${resource_table})
