#include "store/catalogfile.h"

#include "store/filelock.h"
#include "store/recordbatch.h"

namespace {
constexpr qint64 kRecord = TScheda::RecordSize;
// Sequential reads fetch this many records (about 850 KB) per system call.
constexpr qint64 kReadAhead = 256;

CatalogFile::SyncFunction g_sync = FileLock::syncToDisk;
} // namespace

CatalogFile::SyncFunction CatalogFile::setSyncFunction(SyncFunction sync)
{
    const SyncFunction previous = g_sync;
    g_sync = sync ? sync : FileLock::syncToDisk;
    return previous;
}

CatalogFile::CatalogFile(const QString &path)
    : m_file(path)
{}

CatalogFile::~CatalogFile()
{
    close();
}

QString CatalogFile::accessFailureMessage()
{
    return QStringLiteral(
        "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
        "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
}

bool CatalogFile::fail(const QString &what)
{
    m_error = what.isEmpty() ? m_file.errorString() : what;
    return false;
}

bool CatalogFile::open()
{
    close();
    m_index = 0;
    m_error.clear();
    // Unbuffered: reads go through our own read-ahead, writes straight to the
    // operating system so that an append lands where the lock says.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return fail(m_file.errorString());
    return true;
}

void CatalogFile::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_buffered = 0;
    m_bufferFirst = 0;
}

qint64 CatalogFile::recordCount() const
{
    if (!m_file.isOpen())
        return 0;
    return m_file.size() / kRecord;
}

bool CatalogFile::seek(qint64 k)
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("archivio non aperto"));
    if (k < 0 || k > recordCount())
        return fail(QStringLiteral("posizione %1 fuori dall'archivio").arg(k + 1));
    m_index = k;
    return true;
}

bool CatalogFile::read(TScheda *record)
{
    const TScheda *found = next();
    if (!found)
        return false;
    *record = *found;
    return true;
}

const TScheda *CatalogFile::next()
{
    if (!m_file.isOpen()) {
        fail(QStringLiteral("archivio non aperto"));
        return nullptr;
    }
    if (m_index < m_bufferFirst || m_index >= m_bufferFirst + m_buffered) {
        m_buffered = 0;
        // Under the shared lock, so that a record another process is
        // overwriting is read either before or after the write, never half
        // way through it.
        if (!lockForRead())
            return nullptr;
        const qint64 available = recordCount() - m_index;
        if (available <= 0) {
            unlock();
            fail(QStringLiteral("lettura oltre la fine dell'archivio"));
            return nullptr;
        }
        if (m_buffer.empty())
            m_buffer.resize(kReadAhead);
        if (!m_file.seek(m_index * kRecord)) {
            unlock();
            fail({});
            return nullptr;
        }
        m_bufferFirst = m_index;
        m_buffered = RecordBatch::read(m_file, m_buffer.data(), std::min(available, kReadAhead));
        unlock();
        if (m_buffered == 0) {
            fail(QStringLiteral("lettura oltre la fine dell'archivio"));
            return nullptr;
        }
    }
    return &m_buffer[std::size_t(m_index++ - m_bufferFirst)];
}

bool CatalogFile::write(const TScheda &record)
{
    if (!m_file.isOpen())
        return fail(QStringLiteral("archivio non aperto"));
    if (!lockForWrite())
        return false;
    const bool ok = writeAt(m_index, record.toBytes());
    unlock();
    if (ok)
        ++m_index;
    return ok;
}

qint64 CatalogFile::append(const TScheda &record)
{
    if (!m_file.isOpen()) {
        fail(QStringLiteral("archivio non aperto"));
        return -1;
    }
    if (!lockForWrite())
        return -1;
    // Under the lock the size is the true end: nobody else can extend the
    // file until we are done.
    const qint64 index = m_file.size() / kRecord;
    const bool ok = writeAt(index, record.toBytes());
    unlock();
    if (!ok)
        return -1;
    m_index = index + 1;
    return index + 1;
}

bool CatalogFile::writeAt(qint64 index, const QByteArray &bytes)
{
    m_buffered = 0;
    const qint64 oldSize = m_file.size();
    const qint64 offset = index * kRecord;
    if (!m_file.seek(offset))
        return fail({});
    const qint64 written = m_file.write(bytes);
    QString why;
    if (written != bytes.size())
        why = m_file.errorString();
    else if (!g_sync(m_file))
        why = QStringLiteral("scrittura su disco non riuscita");
    else
        return true;
    // Whatever reached the file past its old end goes again: half a record
    // must not stay behind, nor a whole one reported as not saved, which the
    // next save would append a second time.
    if (m_file.size() > oldSize) {
        m_file.resize(oldSize);
        g_sync(m_file);
    }
    return fail(why);
}

bool CatalogFile::lockForWrite()
{
    return takeLock(FileLock::lockExclusive);
}

bool CatalogFile::lockForRead()
{
    return takeLock(FileLock::lockShared);
}

bool CatalogFile::takeLock(FileLock::Result (*lock)(QFile &, int, QString *))
{
    QString why;
    switch (lock(m_file, LockTimeoutMs, &why)) {
    case FileLock::Result::Locked:
        return true;
    case FileLock::Result::Busy:
        return fail(QStringLiteral("archivio bloccato da un altro programma"));
    case FileLock::Result::Failed:
        break;
    }
    return fail(why);
}

void CatalogFile::unlock()
{
    FileLock::unlock(m_file);
}

namespace Catalog {

namespace {
bool done(CatalogFile &file, bool ok, QString *error)
{
    if (!ok && error)
        *error = file.errorString();
    file.close();
    return ok;
}
} // namespace

bool readAt(const QString &path, qint64 position, TScheda *record, QString *error)
{
    CatalogFile file(path);
    const bool ok = file.open() && position >= 1 && file.seek(position - 1) && file.read(record);
    if (!ok && file.errorString().isEmpty() && error)
        *error = QStringLiteral("posizione %1 non valida").arg(position);
    return done(file, ok, error);
}

bool updateAt(const QString &path, qint64 position, const TScheda &record, QString *error)
{
    CatalogFile file(path);
    const bool ok = file.open() && position >= 1 && file.seek(position - 1) && file.write(record);
    return done(file, ok, error);
}

qint64 append(const QString &path, const TScheda &record, QString *error)
{
    CatalogFile file(path);
    qint64 position = -1;
    if (file.open())
        position = file.append(record);
    done(file, position > 0, error);
    return position;
}

bool scan(const QString &path, const std::function<bool(qint64, const TScheda &)> &visit, QString *error)
{
    CatalogFile file(path);
    if (!file.open())
        return done(file, false, error);
    const qint64 total = file.recordCount();
    while (file.currentIndex() < total) {
        const TScheda *record = file.next();
        if (!record)
            return done(file, false, error);
        if (!visit(file.currentIndex(), *record))
            break;
    }
    return done(file, true, error);
}

qint64 count(const QString &path, QString *error)
{
    CatalogFile file(path);
    if (!file.open()) {
        done(file, false, error);
        return -1;
    }
    const qint64 n = file.recordCount();
    file.close();
    return n;
}

} // namespace Catalog
