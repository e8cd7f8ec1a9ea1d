/*
 * Runs the user's --on-done command once the batch is over, with the run's totals, time, output
 * folder and JSON summary as environment variables, and waits for it. CommandEnvironment builds
 * those variables on top of this process's own environment. RunOnDone turns them into the pointer
 * arrays posix_spawn takes and starts /bin/sh -c with them. Afterwards it writes to standard error
 * only when the shell cannot start, the command exits with a nonzero status or a signal ends it.
 */
#include "CliOnDone.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

#include "CliRunJson.h"

extern char** environ;

namespace mf::cli {

namespace {

// The environment the command gets: this process's, with the totals in place of any variables
// of the same names it had.
std::vector<std::string> CommandEnvironment(const TRunTotals& totals, double secondsTaken,
                                            const std::string& outputFolder) {
  char seconds[32];
  // One decimal: 12.34 seconds gives "12.3".
  std::snprintf(seconds, sizeof seconds, "%.1f", secondsTaken);
  const std::vector<std::string> ours = {
      "MARROWFIN_TOTAL=" + std::to_string(totals.Total),
      "MARROWFIN_DONE=" + std::to_string(totals.Done),
      "MARROWFIN_FAILED=" + std::to_string(totals.Failed),
      "MARROWFIN_SKIPPED=" + std::to_string(totals.Skipped),
      "MARROWFIN_EXIT_STATUS=" + std::to_string(totals.ExitStatus()),
      std::string("MARROWFIN_SECONDS=") + seconds,
      "MARROWFIN_OUTPUT_FOLDER=" + outputFolder,
      "MARROWFIN_SUMMARY=" + SummaryJson(totals, secondsTaken).Text(),
  };
  std::vector<std::string> environment;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    // A variable with no '=' is all name, since find gives npos and substr then takes the whole
    // string.
    const std::string_view name = variable.substr(0, variable.find('='));
    bool replaced = false;
    for (const std::string& mine : ours)
      replaced = replaced || std::string_view(mine).substr(0, mine.find('=')) == name;
    if (!replaced) environment.emplace_back(variable);
  }
  environment.insert(environment.end(), ours.begin(), ours.end());
  return environment;
}

}  // namespace

void RunOnDone(const std::string& command, const TRunTotals& totals, double secondsTaken,
               const std::string& outputFolder, bool json) {
  // Flushed first so that what this process printed comes before anything the command writes.
  std::cout.flush();
  std::vector<std::string> environment = CommandEnvironment(totals, secondsTaken, outputFolder);
  std::vector<char*> envp;
  // These pointers stay valid only while environment is neither changed nor destroyed, which holds
  // until the spawn is over.
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string shell = "/bin/sh", dashC = "-c", text = command;
  char* argv[] = {shell.data(), dashC.data(), text.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, standard output becomes a copy of standard error.
  if (json) posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  pid_t child = -1;
  const int error = posix_spawn(&child, shell.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::cerr << "marrowfin-cli: --on-done: /bin/sh cannot be started: " << std::strerror(error) << "\n";
    return;
  }
  int status = 0;
  // Waits again when a signal cuts the wait short; any other failure leaves without a word.
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return;
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    std::cerr << "marrowfin-cli: the --on-done command ended with exit status " << WEXITSTATUS(status) << "\n";
  else if (WIFSIGNALED(status))
    std::cerr << "marrowfin-cli: the --on-done command was ended by signal " << WTERMSIG(status) << "\n";
}

}  // namespace mf::cli
