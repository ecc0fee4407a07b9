#pragma once
// Writing a picture file so that a failure never destroys the file it replaces.

#include <QImage>
#include <QString>

namespace kv {

// Encodes `image` in `format` ("BMP", "JPG"; quality -1 = the format's
// default) into a temporary file beside `path` and renames it over `path`
// only when the whole file was written. On failure the temporary file is
// removed, any existing file at `path` is left as it was, `reason` (when
// given) describes what went wrong and the result is false.
bool writeImageFile(const QImage& image, const QString& path, const char* format, int quality,
                    QString* reason);

}  // namespace kv
