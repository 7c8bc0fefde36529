# add_program(NAME [FLAG...]) builds the engine's sources into one program.
#
# With TESSARY_OPTIMISE and GCC, a program is built twice: first with instrumentation, to run
# "bench", and then again with the profile of that run.

include(CheckLinkerFlag)
check_linker_flag(CXX -static can_link_statically)

function(add_engine_executable name)
  add_executable(${name} ${engine_sources})
  target_link_libraries(${name} PRIVATE common)
  target_compile_options(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE ${ARGN})

  if(WIN32)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      # Room for the largest "Hash" on a 64-bit system.
      target_link_options(${name} PRIVATE LINKER:--large-address-aware)
    endif()
  elseif(TESSARY_OPTIMISE)
    # At a fixed address, a table look-up is a single instruction.
    target_compile_options(${name} PRIVATE -fno-pie)
    target_link_options(${name} PRIVATE -no-pie)
  endif()

  if(TESSARY_OPTIMISE)
    set_target_properties(${name} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ON)
    # Some distributions turn these on, and they cost every node of the search.
    target_compile_options(${name} PRIVATE -fno-stack-protector -fcf-protection=none)
    if(can_link_statically)
      target_link_options(${name} PRIVATE -static)
    endif()
  endif()
endfunction()

function(guide_by_profile name)
  set(trainer ${name}-trainer)
  set(profile ${CMAKE_BINARY_DIR}/profiles/${name})
  set(objects ${CMAKE_BINARY_DIR}/CMakeFiles)

  # The two builds have their objects in different folders, which must not show in the profile.
  set(portable_profile --param=profile-func-internal-id=1)

  add_engine_executable(${trainer} ${ARGN} ${portable_profile}
    -fprofile-generate=${profile} -fprofile-prefix-path=${objects}/${trainer}.dir)
  set_target_properties(${trainer} PROPERTIES
    EXCLUDE_FROM_ALL ON INTERPROCEDURAL_OPTIMIZATION OFF RUNTIME_OUTPUT_DIRECTORY profiles)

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

  # Including the empty header makes every object depend on the profile. Code that "bench" does not
  # reach, such as the tablebases, is still optimised for speed.
  target_compile_options(${name} PRIVATE
    "SHELL:-include \"${profile}/trained.h\""
    ${portable_profile} -fprofile-use=${profile} -fprofile-prefix-path=${objects}/${name}.dir
    -fprofile-partial-training -Wno-missing-profile)
endfunction()

function(add_program name)
  add_engine_executable(${name} ${ARGN})
  if(TESSARY_OPTIMISE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
     AND (CMAKE_CROSSCOMPILING_EMULATOR OR NOT CMAKE_CROSSCOMPILING))
    guide_by_profile(${name} ${ARGN})
  endif()
endfunction()
