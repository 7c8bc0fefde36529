# Runs an instrumented program so that it leaves its profile. A machine that cannot run it (a BMI2
# program on an older processor) can still build it, only without the profile.

file(REMOVE_RECURSE ${profile})
file(MAKE_DIRECTORY ${profile})

# Into a file, because an emulator's background processes would keep a pipe open.
execute_process(COMMAND ${runner} ${trainer} bench 16 1 12
  RESULT_VARIABLE result OUTPUT_FILE ${profile}/bench.log ERROR_FILE ${profile}/bench.log)
if(NOT result EQUAL 0)
  message(WARNING "${trainer} did not run (${result}); building without a profile")
endif()

file(TOUCH ${profile}/trained.h)
