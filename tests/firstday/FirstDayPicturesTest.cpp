// A new office's first day, the pictures the windows name: every control that carries a
// picture key ("PictureKey") in the windows the main menu opens, and in a customer
// register opened on one customer, shows that picture. A button shows it as its icon, a
// label as its pixmap; the mail window's status panels draw theirs themselves, left of
// their text, so there the picture's pixels are looked for in what the panel paints.
#include "firstday/FirstDayFixture.h"

#include "mail/mMail_pictures.h"

#include <QAbstractButton>
#include <QStatusBar>

namespace {

// Whether the opaque pixels of picture lie somewhere in shown (each compared exactly).
bool contains(const QImage& shown, const QImage& picture) {
    const QImage s = shown.convertToFormat(QImage::Format_ARGB32);
    const QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            opaque += qAlpha(p.pixel(x, y)) == 255;
    if (opaque == 0 || p.width() > s.width() || p.height() > s.height())
        return false;
    for (int top = 0; top + p.height() <= s.height(); ++top)
        for (int left = 0; left + p.width() <= s.width(); ++left) {
            bool same = true;
            for (int y = 0; y < p.height() && same; ++y)
                for (int x = 0; x < p.width() && same; ++x) {
                    const QRgb want = p.pixel(x, y);
                    same = qAlpha(want) != 255 || (s.pixel(left + x, top + y) | 0xFF000000) == want;
                }
            if (same)
                return true;
        }
    return false;
}

// The controls of window with a picture key that show no picture: "name key" each;
// checked counts the keyed controls, painted those whose painting was looked at.
int checked = 0, painted = 0;
QStringList withoutTheirPicture(QWidget* window) {
    QStringList missing;
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    controls.prepend(window);
    for (QWidget* c : controls) {
        const QString key = c->property("PictureKey").toString();
        if (key.isEmpty())
            continue;
        ++checked;
        bool drawn = false;
        if (auto* button = qobject_cast<QAbstractButton*>(c))
            drawn = !button->icon().isNull();
        else if (auto* label = qobject_cast<QLabel*>(c); label && !label->pixmap().isNull())
            drawn = true;
        else if (label && qobject_cast<fMailMast*>(window) && qobject_cast<QStatusBar*>(label->parentWidget())) {
            ++painted;
            const ImageList& pictures = mMail::MailPictures();
            drawn = pictures.hasKey(key) && contains(label->grab().toImage(), pictures.picture(key).toImage());
        }
        if (!drawn)
            missing << window->metaObject()->className() + u'.' + c->objectName() + u' ' + key;
    }
    return missing;
}

TEST_F(FirstDay, EveryNamedPictureOfTheMenusWindowsIsShown) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QStringList missing = withoutTheirPicture(menu);
    // A customer register opened on one customer (as the schedule and mail windows open it).
    QString customerNo;
    ASSERT_NO_FATAL_FAILURE(addCustomerWithAWish(QStringLiteral("山田太郎"), QStringLiteral("yamada@example.jp"),
                                                 QStringLiteral("5"), QStringLiteral("10"), customerNo));
    // with a schedule done today, shown in the schedule pane with its mark
    db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (スケジュールNo,顧客番号,スケジュール名,予定日,対応日) "
                              "VALUES (1,") + customerNo + QStringLiteral(",'内見','2026/04/01','2026/04/01')"));
    fCustMast* one = fCustMast::CallInstanceMode(customerNo, QStringLiteral("山田太郎様 情報表示"));
    ASSERT_NE(one, nullptr);
    one->VsSch1_Click(1);
    EXPECT_EQ(one->SchedulPictureKey(), QStringLiteral("Complete"));
    EXPECT_EQ(one->ctl<QPushButton>(QStringLiteral("pbClose"))->property("PictureKey").toString(), QStringLiteral("CLOSE"));
    missing << withoutTheirPicture(one);
    one->pCallFormhWnd = 1;
    delete one;
    QApplication::processEvents();
    const char* const buttons[] = {"pbEstMast",  "pbPrint",       "pbCustMast", "pbCustList", "pbSchedul",  "pbAgent",
                                   "pbChirashi", "pbKeltoMailer", "pbHPupld",   "pbDataMainte", "pbDataAnalysis",
                                   "pbStepMail", "pbTouMast",     "pbSerch"};
    int opened = 0;
    for (const char* name : buttons) {
        SCOPED_TRACE(name);
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        // a modal window of the button is looked at and closed where it opens
        QTimer modal;
        modal.setInterval(20);
        QObject::connect(&modal, &QTimer::timeout, [&] {
            if (QWidget* d = QApplication::activeModalWidget(); d && d->isVisible()) {
                missing << withoutTheirPicture(d);
                ++opened;
                d->close();
            }
        });
        modal.start();
        menu->show();
        menu->setEnabled(true);
        auto* b = menu->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled());
        b->click();
        QTest::qWait(50);
        modal.stop();
        QList<QPointer<QWidget>> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w) && !w->parentWidget())
                shown << w;
        for (const QPointer<QWidget>& w : shown) {
            ++opened;
            missing << withoutTheirPicture(w);
        }
        for (const QPointer<QWidget>& w : shown) {
            if (auto* c = qobject_cast<fCustMast*>(w.data()))
                c->pCallFormhWnd = 1;
            delete w.data();
        }
        QApplication::processEvents();
    }
    EXPECT_GE(opened, 12) << boxes.join(u'/').toStdString();
    // the menu's buttons, the register's 閉じる and 登録, the mail window's buttons and panels
    EXPECT_GE(checked, 20);
    EXPECT_GE(painted, 1) << "no status panel of the mail window named a picture";

    EXPECT_TRUE(missing.isEmpty()) << missing.join(u", ").toStdString();
}

} // namespace
