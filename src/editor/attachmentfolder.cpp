#include "editor/attachmentfolder.h"

#include "base/atomicfile.h"
#include "base/cp1252.h"
#include "base/text.h"
#include "store/programfolder.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kChunk = 256 * 1024;

// Copies `source` over `target` through a temporary file beside the target,
// renamed over it only once every byte is written.
bool copyReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    AtomicFile out(target);
    if (!out.open())
        return false;
    // A short write is a failure too: a full disk first takes what fits.
    bool complete = true;
    while (complete && !in.atEnd()) {
        const QByteArray buffer = in.read(kChunk);
        complete = !(buffer.isEmpty() && in.error() != QFileDevice::NoError)
            && out.file().write(buffer) == buffer.size();
    }
    if (!complete || in.error() != QFileDevice::NoError)
        return false;
    // Writes may be buffered: a full disk may only show when the buffer is
    // flushed, so the copy is renamed over the target only once it is whole.
    return out.commit();
}

bool sameFile(const QFileInfo &a, const QFileInfo &b)
{
    const QString pathA = a.canonicalFilePath();
    return !pathA.isEmpty() && pathA == b.canonicalFilePath();
}

} // namespace

AttachmentFolder::AttachmentFolder(const QString &programFolder)
    : m_folder(programFolder)
{}

QString AttachmentFolder::bareName(const QString &name)
{
    const QString trimmed = Text::trimmed(name);
    const qsizetype cut = std::max(trimmed.lastIndexOf(u'/'), trimmed.lastIndexOf(u'\\'));
    const QString bare = Text::trimmed(trimmed.mid(cut + 1));
    if (bare == u"." || bare == u"..")
        return {};
    return bare;
}

QString AttachmentFolder::pathOf(const QString &storedName) const
{
    const QString bare = bareName(storedName);
    return bare.isEmpty() ? QString() : m_folder.attachmentPath(bare);
}

AttachmentFolder::TextCheck AttachmentFolder::checkText(const QString &text)
{
    const QString trimmed = Text::trimmed(text);
    if (!Cp1252::canEncode(trimmed))
        return TextCheck::NotEncodable;
    if (trimmed.size() > MaxTextLength)
        return TextCheck::TooLong;
    return TextCheck::Ok;
}

AttachmentFolder::Result AttachmentFolder::attach(const QString &chosenPath, Existing existing) const
{
    using Outcome = Result::Outcome;
    Result result;
    result.name = bareName(chosenPath);
    const QFileInfo source(chosenPath);
    if (result.name.isEmpty() || !source.isFile())
        return result;

    switch (checkText(result.name)) {
    case TextCheck::NotEncodable:
        result.outcome = Outcome::NotEncodable;
        return result;
    case TextCheck::TooLong:
        result.outcome = Outcome::NameTooLong;
        return result;
    case TextCheck::Ok:
        break;
    }

    if (!m_folder.ensureAttachmentsFolder())
        return result;

    const QString target = m_folder.attachmentPath(result.name);
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() || targetInfo.isSymLink()) {
        if (targetInfo.isDir())
            return result;
        if (existing == Existing::Ask) {
            result.outcome = Outcome::AskToReplace;
            return result;
        }
        // Copying a file onto itself would empty it.
        if (sameFile(source, targetInfo)) {
            result.outcome = Outcome::AlreadyThere;
            return result;
        }
    }

    if (copyReplacing(chosenPath, target))
        result.outcome = Outcome::Copied;
    return result;
}
