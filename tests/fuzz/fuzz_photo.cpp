// A photo file as it may be found in the photos folder: a truncated JPEG, a
// header announcing a size its data does not hold, huge dimensions, another
// format under the .jpg name, plain garbage. Reading it through PhotoLoader,
// at its own size and at the size of a photo slot, must never crash, and
// what it returns must match its status.
#include "fuzz/fuzzsupport.h"

#include "editor/photoloader.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Image plugins and QImage conversions want an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

namespace {

void check(const PhotoLoader::Result &result, QSize fitInto)
{
    switch (result.status) {
    case PhotoLoader::Status::Loaded:
        FUZZ_CHECK(!result.image.isNull());
        FUZZ_CHECK(result.fullSize.isValid() && !result.fullSize.isEmpty());
        FUZZ_CHECK(qint64(result.fullSize.width()) * result.fullSize.height() <= PhotoLoader::kMaxPixels);
        FUZZ_CHECK(qint64(result.image.width()) * result.image.height() <= PhotoLoader::kMaxPixels);
        if (fitInto.isValid()) {
            // Never larger than the picture itself.
            FUZZ_CHECK(result.image.width() <= std::max(result.fullSize.width(), 1));
            FUZZ_CHECK(result.image.height() <= std::max(result.fullSize.height(), 1));
        }
        break;
    case PhotoLoader::Status::Missing:
        Fuzz::fail("a file that exists reads as missing", __FILE__, __LINE__);
    case PhotoLoader::Status::Unreadable:
    case PhotoLoader::Status::TooLarge:
        FUZZ_CHECK(result.image.isNull());
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = Fuzz::writeScratchFile(QStringLiteral("Base_Foto_A_1.jpg"), Fuzz::bytes(data, size));
    check(PhotoLoader::load(path), {});
    const QSize slot(366, 260);
    check(PhotoLoader::load(path, slot), slot);
    return 0;
}
