# kestrin_library(name PLAIN|QT glob...): a static library of the files the globs
# match. PLAIN libraries are plain C++ and get no moc. While a folder holds no
# source yet the library is an interface library, so its users still link.
function(kestrin_library name kind)
  file(GLOB sources CONFIGURE_DEPENDS ${ARGN})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(kind STREQUAL "PLAIN")
      set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    else()
      # Ninja runs moc again only when one of its recorded inputs changes, and
      # a file that a glob newly finds is none of them: when the list of
      # sources changed, drop moc's stamp so that it runs at the next build.
      set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
      string(REPLACE ";" "\n" lines "${sources}\n")
      set(previous "")
      if(EXISTS ${listing})
        file(READ ${listing} previous)
      endif()
      if(NOT previous STREQUAL lines)
        file(WRITE ${listing} "${lines}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
      endif()
    endif()
    
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# kestrin_link(name lib...): links whether the library is static or still empty.
function(kestrin_link name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
