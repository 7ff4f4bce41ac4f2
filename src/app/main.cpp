// The program's entry: starts the Qt application (KtApplication) with Japanese fonts and runs the start-up.
#include <QDir>
#include <QFont>
#include <QFontDatabase>

#include "shell/startup/KtApplication.h"
#include "shell/startup/KtMain.h"
#include "core/os/mWin32Api.h"
#include "platform/controls/ControlRules.h"
#include "platform/os/Allocator.h"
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
    Allocator::returnSmallBlocksAtOnce();
    // Its notify() is the last guard of every event: a failed command shows its error and the program goes on.
    KtApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("q5tav"));
    QApplication::setApplicationDisplayName(QStringLiteral("Q5Tav"));
    mWin32Api::InstallFontAliases();
    applyJapaneseFont(app);
    KtApplication::installQtTranslations();
    // Each input on each control means what the controls' contract says.
    ControlRules::install();

    QDir().mkpath(AppEnv::nativePath(AppFolder()));
    // The start-up ends either with the main menu loaded or with the program's end.
    const KtMain::StartResult start = KtMain::Main(QApplication::arguments().mid(1));
    if (!start.run)
        return start.exitCode;
    return app.exec();
}
