// The Windows test programs' main: GoogleTest with a watchdog that ends
// the program when one test case runs past its limit, naming the case.
// A hang then fails at once and by name, instead of holding the suite
// until ctest's limit for the whole program. --test_limit=SECONDS sets the
// limit (0: none); the default is far above any case's normal time.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

// The programs a hung case started would hold ctest's output pipe open
// after this one ends; they go with it.
void end_child_processes() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID != GetCurrentProcessId()) continue;
        if (HANDLE child = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID)) {
            TerminateProcess(child, 3);
            CloseHandle(child);
        }
    }
    CloseHandle(snapshot);
}

class watchdog : public testing::EmptyTestEventListener {
public:
    // The thread is never joined and the watchdog never freed: the process
    // ends it. Joined at the end instead, it hung the exit of programs
    // that hold named kernel objects for their life.
    explicit watchdog(int limit_seconds) : limit_(limit_seconds) { std::thread([this] { watch(); }).detach(); }

    void OnTestStart(const testing::TestInfo& info) override {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = std::string(info.test_suite_name()) + "." + info.name();
        deadline_ = std::chrono::steady_clock::now() + limit_;
        ++generation_;
        changed_.notify_all();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        std::lock_guard<std::mutex> lock(mutex_);
        running_.clear();
        ++generation_;
        changed_.notify_all();
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (running_.empty()) {
                changed_.wait(lock);
                continue;
            }
            const unsigned long armed = generation_;
            if (changed_.wait_until(lock, deadline_, [&] { return generation_ != armed; })) continue;
            std::fprintf(stderr, "\n%s ran past its limit of %d s: the program ends here.\n", running_.c_str(),
                         int(limit_.count()));
            std::fflush(stderr);
            std::fflush(stdout);
            end_child_processes();
            std::_Exit(3);
        }
    }

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string running_;
    std::chrono::steady_clock::time_point deadline_;
    unsigned long generation_ = 0;
};

int limit_from(int& argc, char** argv) {
    int limit = 240;
    const char* flag = "--test_limit=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) != 0) continue;
        limit = std::atoi(argv[i] + std::strlen(flag));
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        break;
    }
    return limit;
}

}  // namespace

int main(int argc, char** argv) {
    const int limit = limit_from(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    watchdog* dog = limit > 0 ? new watchdog(limit) : nullptr;
    if (dog) listeners.Append(dog);
    const int result = RUN_ALL_TESTS();
    if (dog) listeners.Release(dog);  // kept from GoogleTest's delete at exit
    return result;
}
