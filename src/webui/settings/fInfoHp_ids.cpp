// The block identifiers of the new-arrivals, rent-change and featured lists: the toggle
// between the item names and the identifiers, the key filter and the check of every
// identifier at each change. The verdicts are advice: OK saves the texts as they stand.
#include "webui/settings/fInfoHp.h"

#include <QLabel>
#include <QPushButton>

#include "core/input/cAsciiCode.h"
#include "platform/controls/VbTextBox.h"

namespace {

// Identifiers the generated pages use for their own blocks (compared in lower case),
// and the prefixes of their families.
const QStringList& reservedIds() {
    static const QStringList ids{
        QStringLiteral("contents"),   QStringLiteral("area-box"),    QStringLiteral("search"),     QStringLiteral("searchgr"),
        QStringLiteral("syuosai-block"), QStringLiteral("ichitop"),  QStringLiteral("update"),     QStringLiteral("breadcrumb"),
        QStringLiteral("link-list"),  QStringLiteral("map_canvas"),  QStringLiteral("area_bottom"), QStringLiteral("route"),
        QStringLiteral("b_route"),    QStringLiteral("sv_pano"),     QStringLiteral("b_pano"),     QStringLiteral("station-box"),
        QStringLiteral("image-box"),  QStringLiteral("container"),   QStringLiteral("add-tag"),    QStringLiteral("information")};
    return ids;
}
const QStringList& reservedPrefixes() {
    static const QStringList prefixes{QStringLiteral("navi"), QStringLiteral("footer"), QStringLiteral("header"),
                                      QStringLiteral("train")};
    return prefixes;
}

} // namespace

QString fInfoHp::BlockIdVerdict(const std::array<QString, 3>& ids, int box) {
    const QString& text = ids[std::size_t(box)];
    if (text.isEmpty())
        return QStringLiteral("空にはできません！");
    const QString lower = text.toLower();
    if (reservedIds().contains(lower))
        return QStringLiteral("使用できないIDです！");
    for (const QString& prefix : reservedPrefixes())
        if (lower.startsWith(prefix))
            return QStringLiteral("使用できないIDです！");
    for (int i = 0; i < 3; ++i)
        if (i != box && ids[std::size_t(i)].toLower() == lower)
            return QStringLiteral("使用されているIDです！");
    return QString();
}

void fInfoHp::CheckBlockId(int box) {
    const std::array<QString, 3> ids{txtIDSetting[0]->text(), txtIDSetting[1]->text(), txtIDSetting[2]->text()};
    labIdVerdict[std::size_t(box)]->setText(BlockIdVerdict(ids, box));
}

void fInfoHp::btnIdSetting_Click() {
    frNameChange[0]->setVisible(frNameChange[0]->isHidden());
    frNameChange[1]->setVisible(frNameChange[1]->isHidden());
    btnIdSetting->setText(frNameChange[0]->isHidden() ? QStringLiteral("  戻る") : QStringLiteral(" ID設定"));
}

void fInfoHp::connectBlockIdFilters() {
    for (VbTextBox* box : txtIDSetting) {
        box->setImeMode(3);
        connect(box, &VbTextBox::KeyPress, this, [this, box](int& keyAscii) {
            m_asciiCode.StyleReset();
            m_asciiCode.setText(box->text());
            m_asciiCode.setPressChar(QStringLiteral("[0-9A-Za-z]"));
            m_asciiCode.KeyAsciiConv(keyAscii, true);
        });
        connect(box, &QLineEdit::textChanged, this, [this] {
            for (int i = 0; i < 3; ++i)
                CheckBlockId(i);
        });
    }
}
