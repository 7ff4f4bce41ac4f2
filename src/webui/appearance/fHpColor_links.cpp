// The link tab of fHpColor: reset buttons of the page-link rows, the link colour
// buttons, the underline of the sample links, preview labels, address tool tips and
// Enter in the fixed-link rows.

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include "core/log/ErrorInfo.h"
#include "webui/appearance/fHpColor.h"

namespace {

QString nm(const QString& array, int index) { return array + u'(' + QString::number(index) + u')'; }

constexpr qint32 kGrey = 0xE0E0E0;

void greyOut(QWidget* w) {
    w->setEnabled(false);
    fHpColor::setBackColor(w, kGrey);
}

// Enter in the fixed-link rows and the page-link target boxes.
class LinkKeys : public QObject {
public:
    LinkKeys(fHpColor* window) : QObject(window), m_window(window) {
        for (int i = 0; i < 2; ++i)
            for (const QString& array : {QStringLiteral("txtLinkTitle"), QStringLiteral("txtLinkAddress"), QStringLiteral("CombTarget"), QStringLiteral("txtLinkComents")})
                window->control(nm(array, i))->installEventFilter(this);
        for (int i = 2; i <= 14; ++i)
            if (QWidget* target = window->findChild<QWidget*>(nm(QStringLiteral("CombTarget"), i)))
                target->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        const QString name = watched->objectName();
        static const QStringList order{QStringLiteral("txtLinkTitle(0)"), QStringLiteral("txtLinkAddress(0)"), QStringLiteral("CombTarget(0)"),
                                       QStringLiteral("txtLinkComents(0)"), QStringLiteral("txtLinkTitle(1)"), QStringLiteral("txtLinkAddress(1)"),
                                       QStringLiteral("CombTarget(1)"), QStringLiteral("txtLinkComents(1)")};
        const qsizetype at = order.indexOf(name);
        if (at < 0)
            return true;  // a page-link target keeps the focus
        m_window->control(order[(at + 1) % order.size()])->setFocus();
        return true;
    }

private:
    fHpColor* m_window;
};

} // namespace

void fHpColor::pbLinkClear_Click(int n) {
    const int kind = pressedKind();
    const bool member = pressedArea() == 1;
    const QString up = member ? QStringLiteral("../../") : QStringLiteral("../");
    const auto set = [this](int row, const QString& text, const QString& address, int target) {
        ctl<QLineEdit>(nm(QStringLiteral("txtBukkenString"), row))->setText(text);
        if (auto* link = findChild<QLineEdit*>(nm(QStringLiteral("txtBukkenLink"), row)))
            link->setText(address);
        if (auto* combo = findChild<QComboBox*>(nm(QStringLiteral("CombTarget"), row + 2)))
            combo->setCurrentIndex(target);
    };
    const QString word = (member ? QStringLiteral("会員") : QString())
                         + (kind == 0 ? QStringLiteral("居住用") : kind == 1 ? QStringLiteral("事業用") : QStringLiteral("駐車場"));
    const QString filePrefix = kind == 0 ? QString() : kind == 1 ? QStringLiteral("t_") : QStringLiteral("p_");
    const QString fileSuffix = member ? QStringLiteral("2.html") : QStringLiteral(".html");
    switch (n) {
    case 0:
    case 12: set(n, QStringLiteral("トップページへ"), up, 0); break;
    case 1: set(1, word + (kind == 2 ? QStringLiteral("一覧へ") : QStringLiteral("物件一覧へ")), filePrefix + QStringLiteral("bukken") + fileSuffix, 2); break;
    case 2: set(2, word + QStringLiteral("エリア別一覧へ"), filePrefix + QStringLiteral("area") + fileSuffix, 2); break;
    case 3: set(3, QStringLiteral("間取一覧"), QString(), -1); break;
    case 4: set(4, QStringLiteral("写真一覧"), QString(), -1); break;
    case 5: set(5, QStringLiteral("地図一覧"), QString(), -1); break;
    case 6: set(6, QStringLiteral("地域一覧"), QString(), -1); break;
    case 7: set(7, QStringLiteral("お問い合わせ"), QString(), -1); break;
    case 8: set(8, QStringLiteral("希望条件登録フォームへ"), up + QStringLiteral("cf_cgi1/kiboujoken.htm"), 0); break;
    case 9: set(9, QString(), QString(), 0); break;
    case 10:
        ctl<QLineEdit>(QStringLiteral("txtHyojiMoji(1)"))->setText(QStringLiteral("お問い合わせ"));
        ctl<QLineEdit>(QStringLiteral("txtLinkOrMail(1)"))->setText(up + QStringLiteral("cf_cgi2/toiawase.htm"));
        ctl<QComboBox>(QStringLiteral("CombTarget(12)"))->setCurrentIndex(0);
        break;
    case 11:
        ctl<QLineEdit>(QStringLiteral("txtBukkenString(10)"))->setText(QStringLiteral("物件情報"));
        ctl<QAbstractButton>(QStringLiteral("optStationLinkMode(0)"))->setChecked(true);
        break;
    default: break;
    }
}

void fHpColor::pbLinkColor_Click(int index) {
    try {
        QWidget* swatch = control(nm(QStringLiteral("PicLinkColor"), index));
        qint32 colour = backColor(swatch);
        if (ChooseColor(colour, true))
            return;
        setBackColor(swatch, colour);
        for (const QString& sample : {QStringLiteral("lblIchiToTop"), QStringLiteral("lblEkiToIchiran"), QStringLiteral("lblEkiToTop")})
            setForeColor(control(sample), colour);
    } catch (const std::exception& e) {
        showButtonError(e);
    }
}

void fHpColor::ChkLink_Click() {
    const bool underline = !ctl<QAbstractButton>(QStringLiteral("ChkLink"))->isChecked();
    for (const QString& sample : {QStringLiteral("lblIchiToTop"), QStringLiteral("lblEkiToIchiran"), QStringLiteral("lblEkiToTop")}) {
        QWidget* label = control(sample);
        QFont f = label->font();
        f.setUnderline(underline);
        label->setFont(f);
    }
}

void fHpColor::connectLinks() {
    for (int n = 3; n <= 7; ++n) {
        greyOut(control(nm(QStringLiteral("txtBukkenLink"), n)));
        greyOut(control(nm(QStringLiteral("CombTarget"), n + 2)));
    }
    greyOut(control(QStringLiteral("txtBukkenString(9)")));
    greyOut(control(QStringLiteral("txtBukkenLink(9)")));
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12})
        connect(ctl<QAbstractButton>(nm(QStringLiteral("pbLinkClear"), n)), &QAbstractButton::clicked, this, [this, n] { pbLinkClear_Click(n); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbLinkClear(10)")), &QAbstractButton::clicked, this, [this] { pbLinkClear_Click(10); });
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) {
        auto* text = ctl<QLineEdit>(nm(QStringLiteral("txtBukkenString"), n));
        auto* preview = ctl<QLabel>(nm(QStringLiteral("lblBukkenPreView"), n));
        connect(text, &QLineEdit::textChanged, preview, &QLabel::setText);
        auto* address = ctl<QLineEdit>(nm(QStringLiteral("txtBukkenLink"), n));
        connect(address, &QLineEdit::textChanged, address, [address](const QString& t) { address->setToolTip(t); });
    }
    for (int i = 0; i < 2; ++i)
        connect(ctl<QAbstractButton>(nm(QStringLiteral("pbLinkColor"), i)), &QAbstractButton::clicked, this, [this, i] { pbLinkColor_Click(i); });
    connect(ctl<QAbstractButton>(QStringLiteral("ChkLink")), &QAbstractButton::toggled, this, [this] { ChkLink_Click(); });
    new LinkKeys(this);
}
