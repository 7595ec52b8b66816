#include "base/savefile.h"

#include <QSaveFile>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace SaveFile {

bool commit(QSaveFile &file)
{
    if (!file.isOpen())
        return false;
    bool written = file.flush();
    if (written) {
#ifdef Q_OS_WIN
        written = FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))) != 0;
#else
        written = ::fsync(file.handle()) == 0;
#endif
    }
    if (!written) {
        file.cancelWriting();
        // Closes the file and removes it; the old file is not touched.
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace SaveFile
