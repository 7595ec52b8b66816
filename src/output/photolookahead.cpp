/*
 * Holds at most one decoded photo, keyed by path, target size and a file stamp. prepare() fills
 * it, and take() hands it over once and empties it. Any mismatch falls back to a fresh
 * PhotoLoader::load().
 */
#include "output/photolookahead.h"

#include <QFileInfo>

PhotoLookAhead::Stamp PhotoLookAhead::stampOf(const QString &path)
{
    const QFileInfo info(path);
    // A missing file gets the default stamp, so two stamps of a missing file compare equal.
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified()};
}

void PhotoLookAhead::prepare(const QString &path, QSize fitInto)
{
    if (holds(path, fitInto))
        return;
    m_path = path;
    m_fit = fitInto;
    m_stamp = stampOf(path);
    m_result = PhotoLoader::load(path, fitInto);
    m_ready = true;
}

bool PhotoLookAhead::holds(const QString &path, QSize fitInto) const
{
    return m_ready && m_path == path && m_fit == fitInto && m_stamp == stampOf(path);
}

PhotoLoader::Result PhotoLookAhead::take(const QString &path, QSize fitInto)
{
    if (!holds(path, fitInto))
        return PhotoLoader::load(path, fitInto);
    PhotoLoader::Result result = std::move(m_result);
    clear();
    return result;
}

void PhotoLookAhead::clear()
{
    m_ready = false;
    m_path.clear();
    m_result = {};
}
