// fEstMastEx: the list summary on the status bar (class, website and portal counts of
// the kind over both property tables, one grouped query) with its double-click, and
// the picture-window callbacks the photo register calls on its owner by name.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>
#include <array>

#include "core/log/cLogger2.h"
#include "platform/controls/MouseInput.h"
#include "core/log/cStopWatch.h"
#include "platform/controls/VbControl.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"

namespace {

// The numeric value of a stored text ("" and Null: 0).
int numberOf(const QVariant& v) {
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    return int(v.toString().trimmed().toDouble());
}

bool isTrue(const QVariant& v) {
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toString().trimmed().toLongLong() != 0;
}

QLabel* panel(QStatusBar* bar, const char16_t* key) { return bar->findChild<QLabel*>(QString::fromUtf16(key)); }

// Double-click and pointer of the status bar while the window lists properties.
class StatusBarWatcher : public QObject {
public:
    explicit StatusBarWatcher(fEstMastEx* w) : QObject(w), m_window(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (m_window->MasterCallType() != 0 || MouseInput::refused(watched, e))
            return false;
        auto* bar = qobject_cast<QStatusBar*>(watched);
        if (bar == nullptr) {
            // a panel of the bar: its double-click is the bar's, taken here once (the
            // label would pass it on to the bar); so are its pointer moves
            auto* label = static_cast<QWidget*>(watched);
            if (ClickWatch::isDblClick(watched, e)) {
                refresh();
                return true;
            }
            if (e->type() == QEvent::MouseMove)
                if (auto* owner = qobject_cast<QStatusBar*>(label->parentWidget()))
                    point(owner, label->mapTo(owner, static_cast<QMouseEvent*>(e)->position().toPoint()));
            return false;
        }
        if (ClickWatch::isDblClick(watched, e))
            refresh();
        else if (e->type() == QEvent::MouseMove)
            point(bar, static_cast<QMouseEvent*>(e)->position().toPoint());
        return false;
    }

private:
    // The finger over the BUTTON panel (its columns, the bar's whole height); the panels
    // take the bar's pointer.
    static void point(QStatusBar* bar, const QPoint& p) {
        QLabel* button = panel(bar, u"BUTTON");
        if (button != nullptr && button->isVisible() && p.x() >= button->geometry().left()
            && p.x() <= button->geometry().right() + 1 && p.y() >= 0 && p.y() <= bar->height()) {
            bar->setCursor(Qt::PointingHandCursor);
            bar->setToolTip(button->toolTip());
        } else {
            bar->unsetCursor();
        }
    }
    void refresh() {
        WaitPointer wait;
        try {
            m_window->DBQuery_Summary();
        } catch (const AppError& e) {
            // the panels keep their texts
            MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\r\nエラー詳細：")
                             + e.description(),
                         MsgBox::vbOKOnly | MsgBox::vbExclamation, QString(), m_window);
        }
    }
    fEstMastEx* m_window;
};

} // namespace

void fEstMastEx::DBQuery_Summary() {
    if (!m_data)
        return;
    cStopWatch watch;
    watch.Start();
    const QString k = QString::number(m_syubetu);
    auto select = [&k](const char16_t* table) {
        return QStringLiteral("SELECT 物件分類,HP公開,公開オプション,ポータル公開,COUNT(*) AS サマリ FROM ") + QString::fromUtf16(table)
               + QStringLiteral(" WHERE 種別=") + k + QStringLiteral(" GROUP BY 物件分類,HP公開,公開オプション,ポータル公開");
    };
    const QString sql = select(u"T_取扱物件") + QStringLiteral(" UNION ALL ") + select(u"T_不要物件");
    qint32 total = 0, hpTotal = 0, portal = 0;
    std::array<qint32, 4> cls{}, hp{}, option{};
    ldb::Database db = m_data->database();
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
    // The windows stay responsive during the count: the event loop runs once per result
    // row (a row per class and publish state, so a few dozen at most).
    for (; !rs.eof(); rs.moveNext()) {
        QCoreApplication::processEvents();
        const qint32 n = rs[u"サマリ"].value().toInt();
        const int c = numberOf(rs[u"物件分類"].value());
        const bool published = isTrue(rs[u"HP公開"].value());
        total += n;
        if (c < 0 || c > 3)
            continue;
        cls[size_t(c)] += n;
        if (c == 3)
            continue;
        if (published) {
            hpTotal += n;
            hp[size_t(c)] += n;
            if (c == 0)
                if (const int o = numberOf(rs[u"公開オプション"].value()); o >= 0 && o <= 3)
                    option[size_t(o)] += n;
        }
        if (c == 0 && numberOf(rs[u"ポータル公開"].value()) == 1)
            portal += n;
    }
    rs.close();
    const auto num = [](qint32 v) { return QString::number(v); };
    QStatusBar* bar = statusBar();
    panel(bar, u"COUNT")->setText(QStringLiteral("総物件数 ") + num(total) + QStringLiteral(" 件<通常 ") + num(cls[0])
                                  + QStringLiteral(" ：部屋止 ") + num(cls[3]) + QStringLiteral(" ：商談中 ") + num(cls[1])
                                  + QStringLiteral(" ：成約済 ") + num(cls[2]) + u'>');
    panel(bar, u"HPCOUNT")->setText(QStringLiteral("HP公開数 ") + num(hpTotal) + QStringLiteral(" 件<通常 ") + num(hp[0])
                                    + QStringLiteral(" (一般 ") + num(option[0]) + QStringLiteral(" / メール ") + num(option[1])
                                    + QStringLiteral(" / 会員 ") + num(option[2]) + QStringLiteral(" / ラフ ") + num(option[3])
                                    + QStringLiteral(") ：商談中 ") + num(hp[1]) + QStringLiteral(" ：成約済 ") + num(hp[2]) + u'>');
    panel(bar, u"PORTALCOUNT")->setText(QStringLiteral("ﾎﾟｰﾀﾙ公開数 ") + num(portal) + QStringLiteral(" 件"));
    watch.Stoped();
    Logger().DebugOut(QStringLiteral("fEstMastEx.DBQuery_Summary:") + QString::number(watch.ElapsedMilliseconds())
                      + QStringLiteral("ms"));
}

// Installed once with the list buttons.
void fEstMastExWatchStatusBar(fEstMastEx* w);
void fEstMastExWatchStatusBar(fEstMastEx* w) {
    auto* watcher = new StatusBarWatcher(w);
    QStatusBar* bar = w->statusBar();
    bar->installEventFilter(watcher);
    bar->setMouseTracking(true);
    for (QLabel* l : bar->findChildren<QLabel*>()) {
        l->installEventFilter(watcher);
        l->setMouseTracking(true);
    }
}

// ---- picture-window callbacks ----

void fEstMastEx::PictMast_Return() {
    // The photo register stays alive hidden for the next opening: from here on it is not open.
    m_pictMast = nullptr;
    if (m_unloaded)  // closed by this window's own unload
        return;
    if (m_masterCallType == 0 && m_sqlBuilder) {
        WaitPointer wait;
        StoreListPosition(2, false);
        DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false, false);
        RestoreListPosition(2);
    }
    setEnabled(true);
        VbControl::setWindowFocus(this);
}

void fEstMastEx::ShowKoukaiFlags(int kind) {
    const bool photos = kind == 2;
    const int perPage = photos ? 5 : 2;
    const int first = photos ? 4 : 1;
    const std::vector<ImageFlag>& table = photos ? PhotoFlags : MadoriFlags;
    const int page = VbControl::tag(ctl<QWidget>(photos ? u"pbPicSlide"_qs : u"pbMadoriSlide"_qs, 0)).trimmed().toInt();
    for (int c = 0; c < perPage; ++c) {
        const qint64 entry = qint64(page) * perPage + c;
        const ImageFlag flag = entry >= 0 && entry < qint64(table.size()) ? table[size_t(entry)] : ImageFlag{};
        if (auto* hpRibbon = ctl<QToolButton>(u"spHP"_qs, first + c))
            ImageRibbonLook(hpRibbon, flag.publish);
        if (auto* member = ctl<QToolButton>(u"spKaiin"_qs, first + c))
            ImageRibbonLook(member, flag.member);
    }
}
