// Runs the built program as a child process with no display, its standard
// input from a file and its output and errors caught, for the tests of the
// command-line modes that must work without one.
#pragma once

#include "support/TempFolder.h"

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

struct ProgramRun {
    int status = -1; // exit status, or 128 + signal
    std::string out, err;
};

// Runs `program` with `args` and `input` on its standard input. Its
// environment is this one's without DISPLAY and WAYLAND_DISPLAY, with each
// "NAME=value" of `settings` in place of any NAME there was.
inline ProgramRun RunWithoutDisplay(const std::string& program, const std::vector<std::string>& args,
                                    const std::vector<std::string>& settings = {},
                                    const std::string& input = "")
{
    TempFolder files("vantor-run");
    const std::string out = files.File("out"), err = files.File("err"), inPath = files.File("in");
    WriteFile(inPath, input);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0;
        for (const std::string& s : settings)
            replaced = replaced || entry.rfind(s.substr(0, s.find('=') + 1), 0) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<char*> envp, argv{ const_cast<char*>(program.c_str()) };
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open(inPath.c_str(), O_RDONLY);
        if (o < 0 || e < 0 || in < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || dup2(in, 0) < 0)
            _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ProgramRun run;
    int status = 0;
    if (waitpid(child, &status, 0) == child)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}
