// plArchiveLibrary: the archive library (libarchive), loaded on first use.  The suite's programs
// start thousands of times per build (tool mode), and mapping libarchive with its dozen
// dependencies at each start costs more than most tool commands; so only archive code pays.
// One process-wide table of the functions the archive code calls; nothing to own or free.
#ifndef plArchiveLibrary_h
#define plArchiveLibrary_h

#include <archive.h>
#include <archive_entry.h>

#include <string>

// clang-format off
#define PL_ARCHIVE_FUNCTIONS(X) \
  X(archive_entry_clear) \
  X(archive_entry_copy_gname) \
  X(archive_entry_copy_pathname) \
  X(archive_entry_copy_sourcepath) \
  X(archive_entry_copy_uname) \
  X(archive_entry_filetype) \
  X(archive_entry_free) \
  X(archive_entry_gid) \
  X(archive_entry_gname) \
  X(archive_entry_hardlink) \
  X(archive_entry_mtime) \
  X(archive_entry_new) \
  X(archive_entry_nlink) \
  X(archive_entry_pathname) \
  X(archive_entry_rdevmajor) \
  X(archive_entry_rdevminor) \
  X(archive_entry_set_gid) \
  X(archive_entry_set_uid) \
  X(archive_entry_size) \
  X(archive_entry_strmode) \
  X(archive_entry_symlink) \
  X(archive_entry_uid) \
  X(archive_entry_uname) \
  X(archive_error_string) \
  X(archive_read_close) \
  X(archive_read_data_block) \
  X(archive_read_disk_entry_from_file) \
  X(archive_read_disk_new) \
  X(archive_read_disk_set_behavior) \
  X(archive_read_disk_set_standard_lookup) \
  X(archive_read_free) \
  X(archive_read_new) \
  X(archive_read_next_header) \
  X(archive_read_open_filename) \
  X(archive_read_support_filter_all) \
  X(archive_read_support_format_all) \
  X(archive_set_error) \
  X(archive_write_add_filter_bzip2) \
  X(archive_write_add_filter_compress) \
  X(archive_write_add_filter_gzip) \
  X(archive_write_add_filter_lzma) \
  X(archive_write_add_filter_none) \
  X(archive_write_add_filter_program) \
  X(archive_write_add_filter_xz) \
  X(archive_write_close) \
  X(archive_write_data) \
  X(archive_write_data_block) \
  X(archive_write_disk_new) \
  X(archive_write_disk_set_options) \
  X(archive_write_finish_entry) \
  X(archive_write_free) \
  X(archive_write_header) \
  X(archive_write_new) \
  X(archive_write_open) \
  X(archive_write_set_bytes_in_last_block) \
  X(archive_write_set_format_pax_restricted) \
  X(archive_write_set_format_zip)
// clang-format on

struct plArchiveLibrary
{
  // Loads the library once and resolves every function of the table.  False when that failed;
  // the reason is then in *error.  Every entry point of the archive code asks this first.
  static bool Load(std::string* error);
  // The resolved table; only valid after Load returned true.
  static const plArchiveLibrary& Get();

#define PL_ARCHIVE_MEMBER(name) decltype(&::name) name = nullptr;
  PL_ARCHIVE_FUNCTIONS(PL_ARCHIVE_MEMBER)
#undef PL_ARCHIVE_MEMBER
};

// A call of the archive library through the loaded table: PL_ARCHIVE(archive_read_new)().
#define PL_ARCHIVE(name) (plArchiveLibrary::Get().name)

#endif
