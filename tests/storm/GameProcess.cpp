/*
 * Runs the game binary as a child process and collects its output and the way it ended. RunGame
 * forks; the child sets up its environment, signals and limits and then becomes the game, while
 * the parent reads both pipes until they end, sends the requested signal on the way and kills the
 * child at the deadline. The call blocks until the child has been reaped.
 */
#include "storm/GameProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>

namespace storm {

GameRun RunGame(const std::vector<std::string>& args, const EnvChanges& env, double timeoutSeconds,
                const ChildConditions& conditions) {
    GameRun run;
    std::array<int, 2> outPipe{}, errPipe{};
    if (::pipe(outPipe.data()) != 0 || ::pipe(errPipe.data()) != 0) return run;
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        for (const auto& [name, value] : env) {
            // An entry without a value removes the variable from the child's environment; the
            // parent's own stays as it was.
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        // The signals a user's shell leaves as they are, whatever this test was started from.
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        // A negative limit means none, while 0 is a real limit. Both the limit and the ignored
        // SIGXFSZ carry over through execv, so they hold inside the game.
        if (conditions.fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(conditions.fileSizeLimit),
                               static_cast<rlim_t>(conditions.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the game
        }
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) ::close(fd);
        // The strings own the characters that argv points to, so argv is filled only once this
        // vector has stopped growing. If execv fails, the child ends with code 127.
        std::vector<std::string> all{TP_GAME_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(TP_GAME_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);

    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double>(timeoutSeconds);
    const auto signalAt = start + std::chrono::duration<double>(conditions.signalAfterSeconds);
    // Signal 0 means none is wanted, so it counts as sent from the start.
    bool signalled = conditions.signal == 0;
    std::array<pollfd, 2> fds{{{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}}};
    std::array<std::string*, 2> into{&run.out, &run.err};
    // Pipes not yet at their end. A pipe ends only when no write end is left open, which is why
    // the parent closed its copies above.
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // The killed child also reports SIGKILL in run.signal; this flag tells the two cases
            // apart.
            run.timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        int waitMs = static_cast<int>(left.count());
        if (!signalled) {
            const auto untilSignal = std::chrono::duration_cast<std::chrono::milliseconds>(
                signalAt - std::chrono::steady_clock::now());
            if (untilSignal.count() <= 0) {
                ::kill(child, conditions.signal);
                signalled = true;
            } else {
                // Wakes poll in time for the signal even if the game prints nothing: with 5000 ms
                // left and the signal due in 200, it waits 200.
                waitMs = std::min(waitMs, static_cast<int>(untilSignal.count()));
            }
        }
        // Both a timeout and a failed poll go back to the top, where the deadline and the signal
        // are checked again.
        if (::poll(fds.data(), fds.size(), waitMs) <= 0) continue;
        for (size_t i = 0; i < fds.size(); ++i) {
            // A hang-up is read as well, since output may still be waiting in the pipe; the close
            // comes only when read returns no more.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            std::array<char, 4096> buf{};
            const ssize_t n = ::read(fds[i].fd, buf.data(), buf.size());
            if (n > 0) {
                into[i]->append(buf.data(), static_cast<size_t>(n));
            } else {
                ::close(fds[i].fd);
                // poll skips entries with a negative descriptor, so the other pipe can go on
                // alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) ::close(p.fd);
    int status = 0;
    ::waitpid(child, &status, 0);
    // At most one of the two applies; the other field keeps its default.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

}  // namespace storm
