/*
 * Runs the game binary through the shell, or a function in a forked child, and turns the exit
 * status and printed text into a RunResult. RunHeadless and RunCommand build a command line for
 * Collect, while RunInChild does its own redirection; both ways end in Read. The output files have
 * fixed names inside the given folder, so a later run there overwrites them, and two runs must not
 * share a folder at the same time.
 */
#include "host/HostTestSupport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace host_test {

namespace {
RunResult Collect(const std::string& command, const std::string& dir);
void Read(const std::string& outFile, const std::string& errFile, RunResult& r);
}  // namespace

// Asking twice for the same name within one test wipes the first folder. "locked" in
// GameBoot.SomeTest gives the folder "GameBoot.SomeTest.locked"; outside a running test it is
// "suite.t.locked".
std::string FreshDataDir(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder per process: test runs of other checkouts on the same machine must not share it.
    // It goes when the process ends: a suite run makes hundreds of them, some holding the art cache.
    static const std::filesystem::path root = [] {
        std::filesystem::path r =
            std::filesystem::temp_directory_path() / ("liftoff-tests-" + std::to_string(getpid()));
        // atexit takes a plain function pointer, so the lambda cannot capture the path and builds
        // it again. The error_code overload keeps a failed removal from throwing during exit.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(
                std::filesystem::temp_directory_path() / ("liftoff-tests-" + std::to_string(getpid())), ec);
        });
        return r;
    }();
    std::string dir = root / (std::string(info ? info->test_suite_name() : "suite") + "." +
                              (info ? info->name() : "t") + "." + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

RunResult RunHeadless(const std::string& dataDir, const std::string& script,
                      const std::vector<std::string>& extraArgs) {
    const std::string scriptFile = dataDir + "/test-script.txt";
    {
        // The inner scope closes the file, so the whole script is on disk before the shell opens
        // it as standard input.
        std::ofstream s(scriptFile);
        s << script;
    }
    std::string cmd = std::string("'") + LIFTOFF_BINARY + "' --headless --data-dir '" + dataDir + "'";
    for (const auto& a : extraArgs) cmd += " '" + a + "'";
    cmd += " --script - < '" + scriptFile + "'";
    return Collect(cmd, dataDir);
}

RunResult RunInChild(const std::string& dir, const std::function<int()>& body) {
    RunResult r;
    const std::string outFile = dir + "/test-out.txt";
    const std::string errFile = dir + "/test-err.txt";
    // Text still buffered at the fork would be copied into the child and printed a second time,
    // into its output file.
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = ::fork();
    // A failed fork returns the default result: exit code -1 and no output.
    if (child < 0) return r;
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
        const int code = body();
        // _exit flushes no stream, so what `body` left buffered would be lost without this.
        std::cout.flush();
        std::cerr.flush();
        // Not exit: the test process's own exit handlers (its folders' clean-up) are not the child's.
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and is reported as -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    Read(outFile, errFile, r);
    return r;
}

RunResult RunCommand(const std::string& command, const std::string& dir) {
    return Collect(command + " < /dev/null", dir);
}

namespace {
RunResult Collect(const std::string& command, const std::string& dir) {
    RunResult r;
    const std::string outFile = dir + "/test-out.txt";
    const std::string errFile = dir + "/test-err.txt";
    const std::string cmd = command + " > '" + outFile + "' 2> '" + errFile + "'";
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    Read(outFile, errFile, r);
    return r;
}

// Each output line that begins with '{' counts as a state line. Parsing does not throw: a
// malformed line still adds an entry, a discarded JSON value, so the number of states stays right.
void Read(const std::string& outFile, const std::string& errFile, RunResult& r) {
    auto slurp = [](const std::string& f) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] != '{') continue;
        r.states.push_back(nlohmann::json::parse(line, nullptr, false));
    }
}
}  // namespace

// An empty DISPLAY counts as none. When the result is false, `prefix` is left as it was.
bool DisplayPrefix(std::string* prefix, const std::string& screen) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        prefix->clear();
        return true;
    }
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return false;
    *prefix = "xvfb-run -a -s '-screen 0 " + screen + "' ";
    return true;
}

}  // namespace host_test
