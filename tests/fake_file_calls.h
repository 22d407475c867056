// The Linux reader's four file calls, scripted: the real calls, but with
// signals that interrupt them and a file that changes between them.
#pragma once

namespace varnet::testing {

struct FakeFileCalls {
  int interruptOpens = 0;  // so many opens from now answer -EINTR
  int interruptReads = 0;  // so many reads from now answer -EINTR
  int interruptLists = 0;  // so many folder listings from now answer -EINTR
  // Each runs once, then is cleared: after the first read that gives bytes,
  // and after the first seek to the end.
  void (*afterFirstRead)() = nullptr;
  void (*afterSeekToEnd)() = nullptr;
  int opens = 0;  // calls made, interrupted ones included
  int reads = 0;
};

// The one script; Reset() restores plain calls.
FakeFileCalls &FileCalls();
void ResetFileCalls();

}  // namespace varnet::testing
