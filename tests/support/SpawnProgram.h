// Starts a program from a test with an argument list, never through a shell: the test's environment,
// less the shell's screen choice and any screenshot request, on the headless screen ("" for the
// display) or on the X display named, then the extra entries. Its standard streams are as the file
// actions say (null: the test's own).
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

// Its process id, -1 when it could not be started.
pid_t SpawnProgram(const std::string& binary, const std::vector<std::string>& args,
                   const posix_spawn_file_actions_t* files, const std::string& display = "",
                   const std::vector<std::string>& extraEnvironment = {});
