#pragma once
// The game as a process: runs the real island_village binary, as a player or a script would,
// and collects what it said and how it ended. For what only the whole program shows: its
// command line, its exit codes, its window and its screenshots. Everything else builds the game
// in process (support/GameTest.h).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

struct GameRun {
    int exitCode = -1;
    std::string out, err;
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh, empty folder under the tests' temporary folder.
inline std::filesystem::path FreshTempFolder(const std::string& name) {
    std::filesystem::path folder = std::filesystem::path(ISLAND_TEST_TMP) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Runs the game with args; the variables named in `unset` are left out of its environment.
// Its output goes through files in `folder`.
inline GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& folder,
                       const std::set<std::string>& unset = {}) {
    std::vector<std::string> argStore{ISLAND_GAME_BINARY};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        if (!unset.count(entry.substr(0, entry.find('=')))) envp.push_back(*e);
    }
    envp.push_back(nullptr);

    std::filesystem::path outFile = folder / "stdout.txt", errFile = folder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    GameRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadText(outFile);
    run.err = ReadText(errFile);
    return run;
}

}  // namespace testing_support
