// GetCurrentProcessId: one identifier for the whole process, another one in
// a process running beside it.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "windows.h"

namespace {

TEST(ProcessIdentity, StaysTheSameInAProcessAndDiffersInAChildRunningBesideIt) {
  const DWORD own = GetCurrentProcessId();
  EXPECT_NE(own, 0u);
  EXPECT_EQ(GetCurrentProcessId(), own);

  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const DWORD its = GetCurrentProcessId();
    const ssize_t written = write(pipeEnds[1], &its, sizeof(its));
    _exit(written == sizeof(its) ? 0 : 1);
  }
  DWORD childId = 0;
  EXPECT_EQ(read(pipeEnds[0], &childId, sizeof(childId)), static_cast<ssize_t>(sizeof(childId)));
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  EXPECT_NE(childId, 0u);
  EXPECT_NE(childId, own);
}

}  // namespace
