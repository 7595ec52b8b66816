#include "cli/catalogreader.h"

namespace {
constexpr qint64 kBatch = 256;
static_assert(sizeof(TScheda) == TScheda::RecordSize, "records are read straight into TScheda objects");
} // namespace

CatalogReader::CatalogReader(const QString &path)
    : m_file(path)
{}

bool CatalogReader::open()
{
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        m_error = m_file.errorString();
        return false;
    }
    // Records appended while we read are left for the next run: the size is
    // taken once, so a count printed up front matches what is read.
    m_size = m_file.size();
    m_index = 0;
    m_buffered = 0;
    return true;
}

const TScheda *CatalogReader::next()
{
    if (m_index >= recordCount())
        return nullptr;
    if (m_index >= m_bufferFirst + m_buffered) {
        if (m_buffer.empty())
            m_buffer.resize(kBatch);
        const qint64 wanted = std::min(kBatch, recordCount() - m_index) * TScheda::RecordSize;
        char *into = reinterpret_cast<char *>(m_buffer.data());
        qint64 got = 0;
        while (got < wanted) {
            const qint64 n = m_file.read(into + got, wanted - got);
            if (n <= 0)
                break;
            got += n;
        }
        m_bufferFirst = m_index;
        m_buffered = got / TScheda::RecordSize;
        if (m_buffered == 0) {
            m_error = m_file.errorString();
            if (m_error.isEmpty() || m_file.error() == QFileDevice::NoError)
                m_error = QStringLiteral("lettura interrotta alla scheda %1").arg(m_index + 1);
            return nullptr;
        }
    }
    return &m_buffer[std::size_t(m_index++ - m_bufferFirst)];
}
