# add_program(NAME [FLAG...]) builds the engine's sources into one program.
#
# With TESSARY_OPTIMISE all sources are compiled as one unit, and GCC builds a program twice: first
# with instrumentation, to run "bench", and then again with the profile of that run.

if(TESSARY_OPTIMISE)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -static can_link_statically)

  list(TRANSFORM engine_sources REPLACE ".+" "#include \"\\0\"\n" OUTPUT_VARIABLE includes)
  string(JOIN "" includes ${includes})
  set(program_sources ${CMAKE_BINARY_DIR}/engine.cpp)
  file(GENERATE OUTPUT ${program_sources} CONTENT "${includes}")
else()
  set(program_sources ${engine_sources})
endif()

set(gcc_speed_flags
  -fwhole-program
  # The search's loops are short, and its hot code barely fits the instruction cache. Whatever copies
  # code measures slower.
  -fno-tracer -fno-split-paths -fno-unroll-loops -fno-peel-loops -fno-tree-vectorize -fno-tree-pre
  # Merging the accessors of arrays of different sizes causes false warnings about their bounds.
  -fno-ipa-icf)

function(add_engine_executable name)
  add_executable(${name} ${program_sources})
  target_link_libraries(${name} PRIVATE common)
  target_compile_options(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE ${ARGN})
  if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    # Room for the largest "Hash" on a 64-bit system.
    target_link_options(${name} PRIVATE LINKER:--large-address-aware)
  endif()
  if(name STREQUAL "engine32" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # There Clang leaves 64-bit atomic accesses to the compiler's run-time library.
    target_link_libraries(${name} PRIVATE atomic)
  endif()
  if(NOT TESSARY_OPTIMISE)
    return()
  endif()

  target_compile_options(${name} PRIVATE
    "$<$<CXX_COMPILER_ID:GNU>:${gcc_speed_flags}>"
    # Some distributions turn these on, and they cost every node of the search.
    -fno-stack-protector -fcf-protection=none)
  if(NOT WIN32)
    # At a fixed address, a table look-up is a single instruction.
    target_compile_options(${name} PRIVATE -fno-pie)
  endif()
  if(can_link_statically)
    target_link_options(${name} PRIVATE -static) # This implies a fixed address.
  elseif(NOT WIN32)
    target_link_options(${name} PRIVATE -no-pie)
  endif()
endfunction()

function(guide_by_profile name)
  set(trainer ${name}-trainer)
  set(profile ${CMAKE_BINARY_DIR}/profiles/${name})
  add_engine_executable(${trainer} ${ARGN} -fprofile-generate)
  set_target_properties(${trainer} PROPERTIES EXCLUDE_FROM_ALL ON RUNTIME_OUTPUT_DIRECTORY profiles)

  # Where the one build writes the profile and the other looks for it.
  foreach(target ${trainer} ${name})
    target_compile_options(${target} PRIVATE "SHELL:-dumpdir \"${profile}/\"")
  endforeach()

  set(runner ${CMAKE_CROSSCOMPILING_EMULATOR})
  if(name STREQUAL "engine32" AND NOT WIN32)
    # Not every 64-bit kernel starts 32-bit programs.
    find_program(qemu_i386 qemu-i386)
    if(qemu_i386)
      set(runner ${qemu_i386})
    endif()
  endif()

  add_custom_command(OUTPUT ${profile}/trained.h
    COMMAND ${CMAKE_COMMAND} -Drunner=${runner} -Dtrainer=$<TARGET_FILE:${trainer}>
            -Dprofile=${profile} -P ${PROJECT_SOURCE_DIR}/cmake/train.cmake
    DEPENDS ${trainer}
    COMMENT "Profiling ${name}"
    VERBATIM)
  target_sources(${name} PRIVATE ${profile}/trained.h)

  # Including the empty header makes the program depend on the profile. Code that "bench" does not
  # reach, such as the tablebases, is still optimised for speed.
  target_compile_options(${name} PRIVATE
    "SHELL:-include \"${profile}/trained.h\""
    -fprofile-use -fprofile-partial-training -Wno-missing-profile)
endfunction()

function(add_program name)
  add_engine_executable(${name} ${ARGN})
  if(TESSARY_OPTIMISE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
     AND (CMAKE_CROSSCOMPILING_EMULATOR OR NOT CMAKE_CROSSCOMPILING))
    guide_by_profile(${name} ${ARGN})
  endif()
endfunction()
