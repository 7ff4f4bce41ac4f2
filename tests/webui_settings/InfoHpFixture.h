#pragma once
// The website basic settings window opened from the upload window's menu, with helpers
// that find its controls by name, answer the OK question and read the written settings.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>

#include "BuildFolders.h"
#include "webui/HpWinFixture.h"
#include "webui/settings/fInfoHp.h"

namespace HpWinTest {

class InfoHp : public HpWinFixture {
protected:
    void SetUp() override {
        HpWinFixture::SetUp();
        fInfoHp::registerWindow();
        installShippedFiles();
    }
    // A file of Html/option/.
    QString option(const QString& name) const { return folder.path(QStringLiteral("Html/option/") + name); }
    void TearDown() override {
        fInfoHp::removeStep(QStringLiteral("test"));
        if (settings)
            delete settings.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HpWinFixture::TearDown();
    }
    // The upload window, then its menu item "HP基本設定(&B)".
    fInfoHp* openFromMenu() {
        if (!window)
            open();
        window->findChild<QAction*>(QStringLiteral("mnuHPChange_Base"))->trigger();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<fInfoHp*>(w); s && s->isVisible())
                settings = s;
        return settings;
    }
    template <class T>
    T* field(const QString& name) {
        T* c = settings->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QString textOf(const QString& name) { return field<QLineEdit>(name)->text(); }
    void setText(const QString& name, const QString& text) { field<QLineEdit>(name)->setText(text); }
    QStringList tabKeys() {
        QStringList keys;
        auto* tabs = field<QTabWidget>(QStringLiteral("ssSys"));
        for (int i = 0; i < tabs->count(); ++i)
            keys << tabs->widget(i)->property("key").toString();
        return keys;
    }
    // OK answered with the given button of the question.
    void ok(int answer = MsgBox::vbOK) {
        answers = {answer};
        field<QPushButton>(QStringLiteral("pbOK"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString hp(const QString& key) { return readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("HomePage"), key); }
    QString cfg(const QString& section, const QString& key) { return readSetting(QStringLiteral("SysCfg.ini"), section, key); }

    QPointer<fInfoHp> settings;
};

} // namespace HpWinTest
