// The program's entry: starts the Qt application with Japanese fonts and the text logger.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include "core/cLogger2.h"
#include "core/fMainMnu.h"
#include "core/mWin32Api.h"
#include "platform/os/AppEnv.h"

namespace {

void applyJapaneseFont(QApplication& app) {
    const QStringList families = QFontDatabase::families();
    for (const QString& name : {QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP")}) {
        if (families.contains(name)) {
            QFont f(name);
            f.setPointSize(app.font().pointSize() > 0 ? app.font().pointSize() : 10);
            app.setFont(f);
            return;
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("q5tav"));
    QApplication::setApplicationDisplayName(QStringLiteral("Q5Tav"));
    mWin32Api::InstallFontAliases();
    applyJapaneseFont(app);

    QDir().mkpath(AppEnv::nativePath(AppFolder()));
    // The global text logger comes first: its file is named after today.
    Logger();

    showMainMenu();
    return app.exec();
}
