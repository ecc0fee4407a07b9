#include "charts/image_file.h"

#include <QImageWriter>
#include <QSaveFile>

namespace kv {

bool writeImageFile(const QImage& image, const QString& path, const char* format, int quality,
                    QString* reason) {
    auto fail = [reason](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    if (image.isNull()) return fail(QStringLiteral("There is no picture to save."));
    if (path.isEmpty()) return fail(QStringLiteral("No file name was given."));

    // QSaveFile writes to a temporary file in the target's folder and renames
    // it into place on commit; an unfinished or failed write is discarded.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());

    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return fail(writer.errorString());
    }
    if (!file.commit()) return fail(file.errorString());
    return true;
}

}  // namespace kv
