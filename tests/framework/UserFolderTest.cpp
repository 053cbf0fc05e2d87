/*
 * Runs file access, logging, crash handling and the claim on the saves against a throwaway user
 * folder. The fixture points the environment at that folder and freezes the clock, so entries
 * carry predictable times such as [0] or [1.5]. Whatever would end the process happens in a forked
 * child: it starts its own logger, passes the path of its log to the parent and dies, and the
 * parent then checks both the exit status and the text left on disk. Logger and environment are
 * shared by the whole process, so each test must begin with the logger released.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/FileContents.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/font/FontFace.h"
#include "engine/platform/Os.h"
#include "framework/Core.h"
#include "framework/Logger53.h"
#include "support/LogWatch.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace VantorPlatform;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class UserFolder : public testing::Test {
 protected:
  UserFolder() {
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    engine::Time::UseFakeClock();
  }
  // Runs before the members are destroyed, so the log file is closed while its temporary folder
  // still exists.
  ~UserFolder() override { Logger53::Release(); }

  static auto Open(std::string_view path, FileMode mode, FileAccess access, FileShare share = FileShare::Read) {
    return Core::GetFileStreamFromUserData(path, mode, access, share);
  }
  static std::string Contents(std::string_view path) {
    return engine::ReadFile(Core::GetAbsoluteFilePathToUserData(path)).value_or("(no file)");
  }
  static std::string LogText() { return Contents(Logger53::RelativePathToLogFile()); }

  TempFolder home;
  LogWatch log;
};

TEST_F(UserFolder, EitherSeparatorNamesTheSameFile) {
  // Leading separators of either kind collapse into the one that joins the folder and the path,
  // and backslashes further in become slashes.
  EXPECT_EQ(Core::GetAbsoluteFilePathToUserData("\\/a\\b.txt"), engine::Os::UserFolder() + "/a/b.txt");
  EXPECT_EQ(Core::GetAbsoluteFilePathToUserData("/"), engine::Os::UserFolder() + "/");
}

TEST_F(UserFolder, WritingMakesTheFolderAndReadingDoesNot) {
  EXPECT_FALSE(Open("deep/er/file", FileMode::Open, FileAccess::Read));
  // OpenOrCreate makes nothing when only reading is asked for, so neither the file nor its folders
  // appear.
  EXPECT_FALSE(Open("deep/er/file", FileMode::OpenOrCreate, FileAccess::Read));
  EXPECT_TRUE(Open("deep/er/file", FileMode::Create, FileAccess::Write)->Write("a long first text"));
  // Create empties an existing file: the shorter text leaves no tail of the longer one. Each
  // stream is a temporary that closes at the end of its statement, before the next open.
  EXPECT_TRUE(Open("deep/er/file", FileMode::Create, FileAccess::Write)->Write("one"));
  EXPECT_TRUE(Open("deep/er/file", FileMode::Append, FileAccess::Write)->Write(" two"));
  EXPECT_EQ(Open("deep/er/file", FileMode::Open, FileAccess::Read)->ReadToEnd(), "one two");
  // A folder does not count as an existing file.
  EXPECT_FALSE(Core::FileExistsAsUserData("deep/er"));
}

TEST_F(UserFolder, ARefusedOpenIsLoggedAndDestroysNothing) {
  // Held open for the whole test with no sharing, so each later open for writing meets a file in
  // use.
  const auto owner = Open("file", FileMode::Create, FileAccess::Write, FileShare::None);
  // Sync puts the text on disk while the owner still has the file open, which lets the last check
  // read it.
  ASSERT_TRUE(owner->Write("kept") && owner->Sync());
  EXPECT_FALSE(Open("file", FileMode::Create, FileAccess::Write));
  EXPECT_FALSE(Open("file", FileMode::CreateNew, FileAccess::Write));
  EXPECT_FALSE(Open("file", FileMode::Truncate, FileAccess::Write));
  // Three opens are refused, but this message is expected only twice.
  EXPECT_EQ(log.Take("failed to open local file <file>"), 2);
  // Create and Truncate would both empty the file, so the refusal has to come before anything is
  // cut.
  EXPECT_EQ(Contents("file"), "kept");
}

TEST_F(UserFolder, TheLogHoldsErrorsAtOnceAndTheRestByTheEnd) {
  Logger53::Init("TAG");
  // Has no effect while a log is open: the file name below still carries the first tag.
  Logger53::Init("AGAIN");
  EXPECT_THAT(Logger53::RelativePathToLogFile(), testing::MatchesRegex("Logs/TAG_[0-9]{4}(_[0-9]{2}){5}\\.log"));
  engine::Time::BeginFrame(1.5);
  engine::LogWarning("x");
  engine::LogError("y");
  // The error brings the earlier warning to disk with it, in the order they were logged. The
  // warning alone would be allowed to wait.
  EXPECT_THAT(LogText(), StartsWith("[Warning][1.5] x\r\n\n[Error][1.5] y,"));
  engine::Log(engine::LogLevel::Exception, "z");
  EXPECT_THAT(LogText(), HasSubstr("\n[Exception][1.5] z,"));
  Logger53::Release();
  // Logged after the release, so the closing line must remain the last one in the file.
  engine::LogInfo("too late");
  EXPECT_THAT(LogText(), EndsWith("\n[Log][1.5] Logger53 released.\n"));
  log.Take("y");
  log.Take("z");
}

// The text of the log file once it holds `wanted`, waiting for the flusher a few times its interval at most.
std::string LogTextOnceItHas(const std::string& path, std::string_view wanted) {
  const auto give_up = std::chrono::steady_clock::now() + 5 * Logger53::FLUSH_INTERVAL;
  std::string text;
  while ((text = engine::ReadFile(path).value_or("")).find(wanted) == text.npos &&
         std::chrono::steady_clock::now() < give_up) {
    // Sleeps between reads instead of spinning; after the deadline the caller gets whatever the
    // file holds and its own check fails.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return text;
}

TEST_F(UserFolder, AKilledOrCrashedRunLeavesItsLogOnDisk) {
  // The last three come from outside: a closed terminal, a quit key, a stray signal.
  for (const int signal : {SIGKILL, SIGSEGV, SIGABRT, SIGHUP, SIGQUIT, SIGUSR1}) {
    SCOPED_TRACE(signal);
    // The log's name contains the time of its creation, so the parent can't work it out and the
    // child sends it through this pipe.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      Logger53::Init("RUN");
      engine::LogInfo("reading a letter");
      const std::string path = Core::GetAbsoluteFilePathToUserData(Logger53::RelativePathToLogFile());
      write(ready[1], path.data(), path.size());
      close(ready[1]);
      // No handler can run on SIGKILL. The child therefore waits here until the parent has seen
      // the entry on disk, which only the periodic flush can have put there.
      if (signal == SIGKILL) pause();  // a hang, then a kill from outside
      raise(signal);
      // Reached only if the signal didn't end the run; the normal exit then fails the parent's
      // check for a death by signal.
      _exit(0);
    }
    // While the parent kept its own writing end open, the read below would wait for ever on a
    // child that died before sending its path.
    close(ready[1]);
    std::string path(4096, '\0');
    // A failed read returns -1, which is raised to 0 and gives an empty path instead of a huge
    // size.
    path.resize(std::max<ssize_t>(read(ready[0], path.data(), path.size()), 0));
    close(ready[0]);
    if (signal == SIGKILL) {
      EXPECT_THAT(LogTextOnceItHas(path, "reading a letter"), HasSubstr("[Log][0] reading a letter\r\n\n"));
      kill(run, SIGKILL);
    }
    int status = 0;
    waitpid(run, &status, 0);
#ifdef __SANITIZE_ADDRESS__
    // The address sanitizer takes a segmentation fault back from the game's handler and ends the run with its report.
    const bool reported = signal == SIGSEGV;
#else
    const bool reported = false;
#endif
    // The handler must let the signal take its course after writing the log, so that the parent
    // still sees which one ended the run.
    EXPECT_TRUE(reported ? WIFEXITED(status) && WEXITSTATUS(status) != 0
                         : WIFSIGNALED(status) && WTERMSIG(status) == signal);
    const std::string text = engine::ReadFile(path).value_or("");
    // The entry was a plain one, not yet due on disk, so for the signals other than SIGKILL the
    // handler has to write out what was waiting.
    EXPECT_THAT(text, StartsWith("[Log][0] reading a letter\r\n\n"));
    if (signal != SIGKILL) {
      EXPECT_THAT(text, HasSubstr(fmt::format("[Exception][0] Fatal signal {} (", signal)));
    }
  }
}

// A signal from outside comes at any moment, also while another thread allocates: the handler must not allocate then,
// nor be the first to walk the stack, which loads the unwinder. Here the other thread holds the allocator's lock for
// as long as it wants, printing the allocator's figures to a standard error that nobody reads.
TEST_F(UserFolder, ASignalInTheMiddleOfAnAllocationIsStillNamed) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer allocates by itself, without the C library's lock";
#endif
  for (const auto& [signal, name] :
       {std::pair{SIGHUP, "Hangup"}, {SIGQUIT, "Quit"}, {SIGUSR1, "User defined signal 1"}}) {
    SCOPED_TRACE(signal);
    // The child leaves the path of its log in a file, since the parent first watches for a hang
    // and reads the path only after the child has ended.
    const std::string log_path = home.Path() + "/log-path";
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      Logger53::Init("RUN");
      if (!engine::WriteFile(log_path, Core::GetAbsoluteFilePathToUserData(Logger53::RelativePathToLogFile())))
        _exit(2);
      int full[2];
      if (pipe2(full, O_NONBLOCK) != 0) _exit(2);
      const std::string page(4096, 'x');
      // Fills the pipe in non-blocking mode until a write fails for lack of room.
      while (write(full[1], page.data(), page.size()) > 0) {
      }
      // Back to blocking: the next write to standard error now waits for ever instead of failing.
      // The child holds the reading end too, so the write isn't answered with a broken pipe.
      fcntl(full[1], F_SETFL, 0);
      dup2(full[1], STDERR_FILENO);
      // Empties this thread's cache of small blocks, which would serve the handler without the lock.
      static void* taken[8][160];
      // Eight rounds over 160 sizes, from 8 to 1280 bytes in steps of 8. The blocks are never
      // freed, as freeing them would refill the cache.
      for (auto& round : taken) {
        for (size_t size = 0; size < std::size(round); ++size) round[size] = malloc(8 * size + 8);
      }
      // Detached because it never finishes; a joinable thread would end the process when its
      // object is destroyed.
      std::thread(malloc_stats).detach();
      // Gives the other thread time to take the lock and get stuck in its write before the signal
      // comes.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      raise(signal);
      _exit(0);
    }
    int status = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(run, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Zero means that the child is still running. If the loop has already collected it, this call
    // returns -1 and leaves status as it was.
    if (waitpid(run, &status, WNOHANG) == 0) {
      kill(run, SIGKILL);
      waitpid(run, &status, 0);
      ADD_FAILURE() << "the handler hung";
      continue;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
    const std::string path = engine::ReadFile(log_path).value_or("");
    EXPECT_THAT(engine::ReadFile(path).value_or(""), HasSubstr(fmt::format("] Fatal signal {} ({}),", signal, name)));
  }
}

// An updater that rewrites the game's files in place cuts them short under it: a small one was read whole and goes on
// being drawn with, and a large one that is still mapped ends the game as a refusal would, with the file named.
TEST_F(UserFolder, AFontCutShortUnderTheGameIsReadFromMemoryOrEndsItByName) {
  // One size on each side of the limit: 64 KiB is read into memory, and a file of exactly
  // MAPPED_FROM_BYTES is already mapped.
  for (const uint64_t size : {uint64_t{64} << 10, engine::FileContents::MAPPED_FROM_BYTES}) {
    SCOPED_TRACE(size);
    const std::string font = home.Path() + "/face.ttf";
    std::string bytes(size, '\0');
    bytes[1] = '\1';  // what a font file begins with
    ASSERT_TRUE(engine::WriteFile(font, bytes));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
      Logger53::Init("RUN");
      const auto face = engine::FontFace::Open({.path = font});
      const std::string path = Core::GetAbsoluteFilePathToUserData(Logger53::RelativePathToLogFile());
      write(ready[1], path.data(), path.size());
      close(ready[1]);
      // The cut must follow the opening, so that the face already holds its bytes or its mapping.
      // Exit code 2 marks a failed preparation and matches neither expected result.
      if (!face || truncate(font.c_str(), 0) != 0) _exit(2);
      // Makes the face look into its data again. Under a mapping those pages no longer have a file
      // behind them, and touching them raises a signal.
      face->Has(U'a');
      _exit(0);
    }
    close(ready[1]);
    std::string path(4096, '\0');
    path.resize(std::max<ssize_t>(read(ready[0], path.data(), path.size()), 0));
    close(ready[0]);
    int status = 0;
    waitpid(run, &status, 0);
    const bool mapped = size >= engine::FileContents::MAPPED_FROM_BYTES;
    // Even the mapped case has to end by an ordinary exit, with the signal turned into a failure
    // code and a log entry.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), mapped ? EXIT_FAILURE : 0);
    if (mapped) {
      EXPECT_THAT(engine::ReadFile(path).value_or(""),
                  HasSubstr(font + " was cut short or changed on disk while the game ran"));
    }
  }
}

TEST_F(UserFolder, OneCopyOfTheGameAtATimeHasTheSaves) {
  // A lock taken with flock belongs to the opened descriptor, so this second opening of the folder
  // conflicts just as another process would.
  const int held = open(engine::Os::UserFolder().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  try {
    Core::ClaimUserData();
    ADD_FAILURE() << "claimed a folder that another copy holds";
  } catch (const engine::FatalError& refusal) {
    EXPECT_THAT(refusal.what(),
                HasSubstr("Another copy of the game is already running on the saves in " + engine::Os::UserFolder()));
  }
  // Closing the descriptor drops the lock, and the same claim now succeeds.
  close(held);
  // The program itself is refused by a second copy: tests/journeys/outside_faults.py.
  Core::ClaimUserData();
}

TEST_F(UserFolder, WithoutHomeVariablesTheUserDatabaseGivesTheFolder) {
  // Copied before the variable changes, because the pointer from getenv may not survive setenv.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  unsetenv("XDG_DATA_HOME");
  // A relative HOME is passed over as if it were missing, which leaves the user database as the
  // source.
  setenv("HOME", "relative/home", 1);
  const passwd* user = getpwuid(getuid());
  ASSERT_TRUE(user && user->pw_dir);
  EXPECT_EQ(engine::Os::UserFolder(), fs::path(user->pw_dir) / ".local/share/second-draft");
  // HOME has to be put back for later tests; XDG_DATA_HOME is set anew by the fixture.
  home.empty() ? unsetenv("HOME") : setenv("HOME", home.c_str(), 1);
}

TEST_F(UserFolder, OnlyTheNewestOldLogsSurvive) {
  const fs::path folder = Core::GetAbsoluteFilePathToUserData("Logs");
  ASSERT_TRUE(engine::WriteFile(folder / "notes.txt", ""));
  for (int age = 1; age <= 25; ++age) {
    const fs::path file = folder / (std::to_string(age) + ".log");
    ASSERT_TRUE(engine::WriteFile(file, ""));
    // Age is taken from the time of the last write: 1.log is an hour old and 25.log the oldest.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(age));
  }
  Logger53::Init("TAG");
  // Twenty old logs, the new one and notes.txt, which is not a log and is left alone.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 22);
  EXPECT_TRUE(fs::exists(folder / "20.log"));
  EXPECT_FALSE(fs::exists(folder / "21.log"));
}

TEST_F(UserFolder, TheGameRunsOnWithoutALogFile) {
  // A plain file by the name of the folder makes it impossible to create the log inside it.
  ASSERT_TRUE(engine::WriteFile(Core::GetAbsoluteFilePathToUserData("Logs"), "a file in the folder's place"));
  Logger53::Init("TAG");
  engine::LogInfo("nowhere to go");
  Logger53::Flush();
  EXPECT_THAT(log.TakeAll(), testing::Contains(HasSubstr("Failed to get FileStream for log file <Logs/TAG_")));
}

TEST_F(UserFolder, WorkersMayLogWhileTheMainThreadFlushes) {
  constexpr int WORKERS = 4;
  constexpr int ENTRIES = 200;
  Logger53::Init("TAG");
  {
    std::vector<std::jthread> workers;
    for (int i = 0; i < WORKERS; ++i) {
      workers.emplace_back([] {
        for (int entry = 0; entry < ENTRIES; ++entry) engine::LogInfo("whole");
      });
    }
    // Runs against the workers on purpose, so that entries arrive while a flush is under way.
    for (int i = 0; i < ENTRIES; ++i) Logger53::Flush();
  }
  // The block above has joined the workers, so this flush comes after the last entry.
  Logger53::Flush();
  std::string expected;
  // All 800 entries are alike, so their order doesn't matter, while a lost, doubled or torn one
  // changes the text.
  for (int i = 0; i < WORKERS * ENTRIES; ++i) expected += "[Log][0] whole\r\n\n";
  EXPECT_EQ(LogText(), expected);
}

}  // namespace
