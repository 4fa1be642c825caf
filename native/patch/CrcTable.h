#pragma once
// The CRC table of the data folder: which downloaded files are known good, by
// relative path, with their CRC-32 (zlib) and size. The patcher loads it once per
// run, asks it which listed files changed and has each new file checked into it.
//
//   InitCRCTable("/data/Data/", "version.dat");
//   if (!CheckCRCTable("ui/data_ui_login", crc, size)) Download(...);
//   ...
//   UpdateCheckFileCRC("ui/data_ui_login", crc, size);   // reads the file, records it when it matches
//   FreeCRCTable();
//
// File format ("version.dat", little-endian): "ZYCT", format 1, then records
// appended one per check: CRC-32 of the rest of the record, body length, then the
// body: file CRC (u32), size (i64, -1 forgets the name), the name's bytes. A later
// record of a name replaces an earlier one. Reading stops at the first record that
// is short or fails its CRC (a write cut off by a crash); the file is cut back to
// the records before it. A file with more dead records than live ones is rewritten
// whole (temporary file, then rename) when it loads.
//
// Names are relative paths of plain segments (SafePath.h) whose file lies inside
// the folder once links are followed; any other name is refused (false). One
// table is loaded at a time; main thread.
#include <cstdint>

extern "C" {

// Loads the table kept in folder + fileName (a missing file is an empty table).
// False for a missing argument or a folder that does not exist.
int InitCRCTable(const char* folder, const char* fileName);
void FreeCRCTable(void);
// True when the table records the file with exactly this CRC and size and the
// file is on disk with that size (a file deleted behind the table's back is changed).
int CheckCRCTable(const char* path, uint32_t crc, int64_t size);
// Reads folder + path; true when it has this size and CRC, which the table then
// records (and keeps in its file). False forgets the name.
int UpdateCheckFileCRC(const char* path, uint32_t crc, int64_t size);
// Forgets one file in the table kept in folder + fileName, loaded or not: for a
// file found damaged after the check, so the next check reads it again. True when
// the table had a record of it.
int ForgetCRCTableFile(const char* folder, const char* fileName, const char* path);
// Forgets every file of the table kept in folder + fileName, loaded or not: once a
// file proved damaged in place, the next check reads every listed file again (one
// damaged file may not be the only one). True when the table is empty on disk.
int ForgetAllCRCTableFiles(const char* folder, const char* fileName);

}  // extern "C"

namespace zynative {
// CRC-32 (zlib) and size of a file; false when it cannot be read.
bool FileCrc32(const char* path, uint32_t& crc, int64_t& size);
// Entries of the loaded table (tests).
int64_t CrcTableCount();
}  // namespace zynative
