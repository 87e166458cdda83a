#pragma once
// Runs the real game binary headless in a fresh data folder and collects what it prints.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace host_test {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> states;  // every `state` line, parsed
};

// A new empty data folder under the test's temporary directory.
std::string FreshDataDir(const std::string& name);
// Runs `liftoff --headless --data-dir DIR <extra args> --script -` with `script` on stdin.
RunResult RunHeadless(const std::string& dataDir, const std::string& script,
                      const std::vector<std::string>& extraArgs = {});

// Runs `body` in a child process of the test, its standard output and error going to files in
// `dir`, and collects what it printed as RunHeadless does; `body` returns the exit code. For runs
// of the hosts themselves (RunHeadlessHost, RunSdlHost) with something of the test's own in the
// process, such as a file layer under SQLite.
RunResult RunInChild(const std::string& dir, const std::function<int()>& body);

// Runs `command` (a shell command line) with no input, collecting what it prints; the output files
// go into `dir`.
RunResult RunCommand(const std::string& command, const std::string& dir);

// The command prefix that gives a window run a display: none when there is one, xvfb-run with a
// screen of `screen` otherwise; false when there is no display to be had.
bool DisplayPrefix(std::string* prefix, const std::string& screen = "1280x1024x24");

}  // namespace host_test
