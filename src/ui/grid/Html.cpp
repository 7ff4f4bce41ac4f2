#include "ui/grid/Html.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/db/ValueConversion.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "platform/os/SafeFile.h"

namespace Html {

QString NullToZenSpace(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QStringLiteral("　");
    const QString text = ldb::values::text(value);
    if (text.isEmpty() || text == u" ")
        return QStringLiteral("　");
    return text;
}

void AppendTextLine(const QString& path, const QString& line) {
    const QString native = AppEnv::nativePath(path);
    const QString source = QStringLiteral("Html.AppendTextLine");
    if (!QFileInfo(native).absoluteDir().exists())
        throw VbError(76, VbError::describe(76), source);
    QByteArray old;
    QFile existing(native);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            throw VbError(75, VbError::describe(75), source);
        old = existing.readAll();
        existing.close();
    }
    QSaveFile out(native);
    if (!out.open(QIODevice::WriteOnly))
        throw VbError(75, VbError::describe(75), source);
    out.write(old);
    out.write(TextCodec::toCp932(line));
    out.write("\r\n", 2);
    if (!SafeFile::commit(out))
        throw VbError(75, VbError::describe(75), source);
}

} // namespace Html
