# kestrin_embed_version(target): compiles the fixed version record into target.
# The record carries the project version (major.minor.release.build, 16 bits
# each) behind a marker, so ReadFixedVersionInfo can find it in the executable
# file. Only executables the about box reads need it.
set(KESTRIN_VERSION_SOURCE ${PROJECT_BINARY_DIR}/generated/VersionRecord.cpp)
foreach(part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    set(KESTRIN_VERSION_${part} 0)
  else()
    set(KESTRIN_VERSION_${part} ${PROJECT_VERSION_${part}})
  endif()
  if(KESTRIN_VERSION_${part} GREATER 65535)
    message(FATAL_ERROR "Version part ${part} does not fit the 16 bits of the version record")
  endif()
endforeach()
# The same four parts as text: what --version prints and the about box shows.
set(KESTRIN_VERSION_TEXT
    "${KESTRIN_VERSION_MAJOR}.${KESTRIN_VERSION_MINOR}.${KESTRIN_VERSION_PATCH}.${KESTRIN_VERSION_TWEAK}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionRecord.cpp.in ${KESTRIN_VERSION_SOURCE} @ONLY)

function(kestrin_embed_version target)
  target_sources(${target} PRIVATE ${KESTRIN_VERSION_SOURCE})
endfunction()
