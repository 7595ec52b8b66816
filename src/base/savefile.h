#pragma once

class QSaveFile;

// Finishing a file written through QSaveFile. Qt's own commit() renames the
// new file over the old one even when its last buffered bytes could not be
// written (a full disk: the old file is replaced by a truncated or empty
// one, and commit() still returns true), and it ignores a failed sync. This
// one writes the buffer out, syncs the file to disk and only then renames;
// on any failure the new file is dropped and the old one stays as it was.
namespace SaveFile {

bool commit(QSaveFile &file);

} // namespace SaveFile
