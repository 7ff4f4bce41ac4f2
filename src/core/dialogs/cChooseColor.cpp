/*
 * Runs Qt's colour dialog around a set of 16 custom colours that belongs to this object. ShowColor
 * loads the set from the INI file, lends it to the dialog, collects it again and saves it. Colours
 * are held as integers with red in the lowest byte and become QColor only at the edge to Qt.
 */
#include "core/dialogs/cChooseColor.h"

#include "platform/dialogs/MessageService.h"

#include <QColor>
#include <QColorDialog>

namespace {

// A value no colour has: marks a key missing from the file.
constexpr qint32 kMissing = qint32(0x8FFFFFFFu);

// 0x00FF8000 gives red 0, green 128 and blue 255; the top byte is ignored.
QColor toQColor(qint32 bgr) {
    const quint32 v = quint32(bgr);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The reverse of toQColor; an alpha value is dropped and the top byte is 0.
qint32 fromQColor(const QColor& c) {
    return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

} // namespace

cChooseColor::cChooseColor() : m_custColors(defaultCustColors()) {}

// Index 0 gives level 255, which is white (0xFFFFFF); index 15 gives level 15 (0x0F0F0F).
qint32 cChooseColor::defaultCustColor(int index) {
    const int level = 15 + 16 * (15 - index);
    return level + 256 * level + 65536 * level;
}

cChooseColor::Colors cChooseColor::defaultCustColors() {
    Colors c{};
    for (int i = 0; i < 16; ++i)
        c[size_t(i)] = defaultCustColor(i);
    return c;
}

QString cChooseColor::custColorKey(int index) {
    return QStringLiteral("CustColor(%1)").arg(index);
}

void cChooseColor::loadCustColors() {
    m_ini.setFileName(m_fileName);
    m_ini.setSectionName(m_fileSection);
    // The default differs from entry to entry, so the reader returns one marker for an absent key
    // and the loop puts in that entry's own grey.
    m_ini.setDefault(kMissing);
    for (int i = 0; i < 16; ++i) {
        m_ini.setKeyName(custColorKey(i));
        const qint32 v = m_ini.GetInteger();
        m_custColors[size_t(i)] = v == kMissing ? defaultCustColor(i) : v;
    }
}

void cChooseColor::saveCustColors() {
    m_ini.setFileName(m_fileName);
    m_ini.setSectionName(m_fileSection);
    for (int i = 0; i < 16; ++i) {
        m_ini.setKeyName(custColorKey(i));
        m_ini.SetString(QString::number(m_custColors[size_t(i)]));
    }
}

bool cChooseColor::ShowColor(QWidget* owner, bool noFile) {
    // With noFile the set left by setCustColors or by an earlier call is used as it stands.
    if (!noFile) {
        if (m_fileName.isEmpty() || m_fileSection.isEmpty()) {
            MsgBox::show(QStringLiteral("パラメータが不足しています"), MsgBox::vbCritical, {}, owner);
            return false;
        }
        loadCustColors();
    }

    // The dialog's custom colours are shared by every colour dialog of the program;
    // this object's own set is put in before and taken back after.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, toQColor(m_custColors[size_t(i)]));

    QColorDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("ChooseColor"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (!m_title.isEmpty())
        dialog.setWindowTitle(m_title);
    // Flag 1: start from Color; without it the dialog starts from black.
    dialog.setCurrentColor((m_flags & 1) ? toQColor(m_color) : QColor(Qt::black));
    const bool ok = dialog.exec() == QDialog::Accepted;
    // After Cancel the colour keeps its former value, while the custom colours below are taken
    // over in either case.
    if (ok)
        m_color = fromQColor(dialog.selectedColor());

    for (int i = 0; i < 16; ++i)
        m_custColors[size_t(i)] = fromQColor(QColorDialog::customColor(i));
    if (!noFile)
        saveCustColors();
    return ok;
}
