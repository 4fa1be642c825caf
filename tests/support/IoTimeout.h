#pragma once

namespace zytest {

// What the real-time bounds of the tests (waits on real I/O, a server's start) are
// multiplied by: ZY_TEST_TIMEOUT_SCALE, else 3. A bound only catches a hung peer,
// and a loaded machine (CI, sanitizers, several suites at once) runs real I/O
// several times slower than a quiet one.
double IoTimeoutScale();

}  // namespace zytest
