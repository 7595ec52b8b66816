#include "cli/catalogreader.h"

#include "store/recordbatch.h"

namespace {
constexpr qint64 kBatch = 256;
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
        m_bufferFirst = m_index;
        m_buffered = RecordBatch::read(m_file, m_buffer.data(), std::min(kBatch, recordCount() - m_index));
        if (m_buffered == 0) {
            m_error = m_file.errorString();
            if (m_error.isEmpty() || m_file.error() == QFileDevice::NoError)
                m_error = QStringLiteral("lettura interrotta alla scheda %1").arg(m_index + 1);
            return nullptr;
        }
    }
    return &m_buffer[std::size_t(m_index++ - m_bufferFirst)];
}
