#pragma once
// Zip unpacking (minizip) on a thread of its own: the caller starts an unpack,
// then reads its progress and result once a frame.
//
//   if (UnZipFile("/obb/main.7.app.obb", "/data/Data/") == 0)
//       while (UnZipResult() >= 1) { bar = UnZipProgress(); NextFrame(); }
//   ok = UnZipResult() == 0;
//
// Start results: 0 started; -1 a missing argument; -2 an unpack is running;
// -3 the zip cannot be opened; -4 the folder cannot be made; -5 the named entry
// is not in the zip. Unpack results: 1 running; 0 done (also before any unpack);
// -1 the zip is damaged (a CRC or read error); -2 a file cannot be written.
//
// An entry is written to a temporary file beside its target and renamed into
// place when whole. An entry whose name is not a relative path of plain segments
// (SafePath.h: "..", an absolute path, "\\"), or that leads out of the folder
// through a symbolic link inside it, is skipped with a warning, so nothing lands
// outside the folder; the unpack goes on.
#include <cstdint>

extern "C" {

int UnZipFile(const char* zipPath, const char* destFolder);
// Unpacks the one entry of that name.
int UnZipInZipFile(const char* zipPath, const char* destFolder, const char* entryName);
// Fraction of the running (or last) unpack's bytes written, 0 to 1.
float UnZipProgress(void);
int UnZipResult(void);

}  // extern "C"

namespace zynative {
// Entries skipped by the last unpack (tests, logs).
int UnZipSkippedCount();
// Waits for a running unpack to end (tests).
void UnZipWait();
}  // namespace zynative
