// The save options page (the JPEG set of each save category, edited in place), the
// enabling rules of the resize and watermark pages, the watermark font, and the
// default short comments page.

#include "photo/fPictMast.h"

#include "core/dialogs/dFontSet.h"
#include "core/input/cSpinBox.h"
#include "image/EasyCommentEdits.h"
#include "platform/controls/InputText.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

// The target size as the box may hold it: digits only, at most five.
QString sizeDigits(const QString& text) {
    // Characters other than 0 to 9 are dropped and the rest closes up, so "1,200" becomes "1200"
    // and "-5" becomes "5".
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits.left(6);  // the box takes six characters; the end of an edit keeps 32767 at most
}

} // namespace

// Gives -1 when no category button is pressed, which FindJpegParams takes to mean CurrentCategory.
// The const_cast is there because QButtonGroup::id asks for a non-const pointer.
int fPictMast::CurrentSaveCategory() const {
    const QAbstractButton* b = m_saveCategory->checkedButton();
    return b ? m_saveCategory->id(const_cast<QAbstractButton*>(b)) : -1;
}

// Returns a pointer into JpegParamSets, so a change made through it changes the stored set. Do not
// keep it past ReadImageProperty, which clears the map. Category 1 looks for "PARAMS1", 2 for
// "PARAMS2" and others for "MASTER"; a missing set falls back to "MASTER", and null comes back
// when that is missing too.
cJpegParams* fPictMast::FindJpegParams(int category) {
    if (category == -1)
        category = CurrentCategory;
    const QString key = category == 1 || category == 2 ? QStringLiteral("PARAMS") + QString::number(category)
                                                       : QStringLiteral("MASTER");
    auto it = JpegParamSets.find(key);
    if (it == JpegParamSets.end())
        it = JpegParamSets.find(QStringLiteral("MASTER"));
    return it == JpegParamSets.end() ? nullptr : &it.value();
}

void fPictMast::LoadSaveOptions(int category) {
    // The flag keeps ApplySaveOptions quiet while the controls are filled one by one. Without it
    // the slider's valueChanged would store the half-filled page, putting the previous category's
    // file size into this set before the size is read from it.
    SaveOptionLoading = true;
    if (const cJpegParams* set = FindJpegParams(category)) {
        press(m_savePriority, set->SavePriority() == 0 ? 0 : 1);
        ctl<QSlider>(QStringLiteral("slidJpegQuantum"))->setValue(set->JpegQuantum());
        ctl<VbTextBox>(QStringLiteral("txtJpegFileSize"))->setText(QString::number(set->JpegFileSize()));
        ctl<QCheckBox>(QStringLiteral("chkJpegProgressive"))->setChecked(set->JpegProgressive() != 0);
        press(m_subsamp, set->JpegSubsamp());
        // Pressing a button that is already down sends no signal, so the enabling is refreshed
        // here as well.
        SavePriorityLook();
    }
    SaveOptionLoading = false;
}

std::int16_t fPictMast::pageFileSize() const {
    // toInt gives 0 for an empty box as well as for "0", and both become 100. Other values are
    // held to 1..32767 so that they fit 16 bits: "40000" gives 32767.
    const int value = ctl<VbTextBox>(QStringLiteral("txtJpegFileSize"))->text().toInt();
    return std::int16_t(value == 0 ? 100 : qBound(1, value, 32767));
}

// Changes the set in memory; WriteImageProperty takes it to the file. A button group with nothing
// pressed leaves its value in the set as it was.
void fPictMast::StoreSaveOptions(int category) {
    cJpegParams* set = FindJpegParams(category);
    if (!set)
        return;
    if (m_savePriority->checkedId() >= 0)
        set->setSavePriority(std::int16_t(m_savePriority->checkedId() == 0 ? 0 : 1));
    const int quality = ctl<QSlider>(QStringLiteral("slidJpegQuantum"))->value();
    set->setJpegQuantum(std::int16_t(quality == 0 ? 75 : quality));
    set->setJpegFileSize(pageFileSize());
    set->setJpegProgressive(ctl<QCheckBox>(QStringLiteral("chkJpegProgressive"))->isChecked() ? 1 : 0);
    if (m_subsamp->checkedId() >= 0)
        set->setJpegSubsamp(std::int16_t(m_subsamp->checkedId()));
}

bool fPictMast::IsSaveOptionChanged(int category) {
    const cJpegParams* set = FindJpegParams(category);
    if (!set)
        return false;
    const int priority = m_savePriority->checkedId();
    const int subsamp = m_subsamp->checkedId();
    // Both priorities are reduced to 0 or 1 first, so a stored 3 equals a pressed 1. The file size
    // goes through pageFileSize, the same conversion StoreSaveOptions uses, so a size just stored
    // does not count as a change.
    return (priority >= 0 && (priority == 0 ? 0 : 1) != (set->SavePriority() == 0 ? 0 : 1))
           || ctl<QSlider>(QStringLiteral("slidJpegQuantum"))->value() != set->JpegQuantum()
           || pageFileSize() != set->JpegFileSize()
           || ctl<QCheckBox>(QStringLiteral("chkJpegProgressive"))->isChecked() != (set->JpegProgressive() != 0)
           || (subsamp >= 0 && subsamp != set->JpegSubsamp());
}

void fPictMast::ApplySaveOptions() {
    if (SaveOptionLoading)
        return;
    const int category = CurrentSaveCategory();
    if (IsSaveOptionChanged(category))
        StoreSaveOptions(category);
}

void fPictMast::SavePriorityLook() {
    // Priority 0 opens the quality slider and closes the size box; another id, or no pressed
    // button (-1), does the reverse.
    const bool quality = m_savePriority->checkedId() == 0;
    ctl(QStringLiteral("frJpegQuantum"))->setEnabled(quality);
    ctl(QStringLiteral("txtJpegFileSize"))->setEnabled(!quality);
}

void fPictMast::ShowSaveCategory(int category) {
    // A button that is already pressed would send no toggle, and the page would keep showing its
    // old values; in that case the set is loaded directly.
    if (m_saveCategory->checkedId() == category)
        LoadSaveOptions(category);
    else
        press(m_saveCategory, category);   // the released button stores, the pressed one shows
}

// Needs the controls and button groups to exist already. Run it once per window: a second call
// would connect the handlers again.
void fPictMast::connectSaveOptions() {
    connect(m_saveCategory, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // The pressed ribbon is pale yellow by itself (Ribbon).
        if (!on) {
            // The id handed in is used and not CurrentSaveCategory, because a released button is
            // no longer the checked one.
            StoreSaveOptions(id);
            return;
        }
        ctl<QLabel>(QStringLiteral("labSaveDescription"))
            ->setText(QStringLiteral("※") + (id == 1 ? QStringLiteral("間取") : QStringLiteral("写真"))
                      + QStringLiteral("画像の保存で使用する設定です"));
        LoadSaveOptions(id);
    });
    // idClicked answers the user's clicks but not press(), so loading a set does not come through
    // here. The idToggled connection below covers presses made by code.
    connect(m_savePriority, &QButtonGroup::idClicked, this, [this](int) {
        SavePriorityLook();
        ApplySaveOptions();
    });
    connect(m_savePriority, &QButtonGroup::idToggled, this, [this](int, bool) { SavePriorityLook(); });
    auto* slider = ctl<QSlider>(QStringLiteral("slidJpegQuantum"));
    connect(slider, &QSlider::valueChanged, this, [this](int v) {
        // The label also follows values set while loading; the store after it is then held back by
        // SaveOptionLoading.
        ctl<QLabel>(QStringLiteral("labJpegQuantum"))->setText(QString::number(v));
        ApplySaveOptions();
    });
    auto* size = ctl<VbTextBox>(QStringLiteral("txtJpegFileSize"));
    connect(size, &QLineEdit::textChanged, this, [size](const QString& text) {
        QString clean = sizeDigits(text);
        if (clean.isEmpty())
            clean = QStringLiteral("1");
        // setText runs this handler once more with the cleaned text, which then equals itself and
        // ends the loop: "12a" becomes "12" and stays.
        if (clean != text)
            size->setText(clean);
    });
    InputText::followEditEnd(size, [this, size] {
        const int value = size->text().toInt();
        // The box is made to show the number that pageFileSize will store, so "40000" turns into
        // 32767 on leaving the box, not while typing.
        if (value > 32767)
            size->setText(QStringLiteral("32767"));
        ApplySaveOptions();
    });
    connect(ctl<QCheckBox>(QStringLiteral("chkJpegProgressive")), &QCheckBox::clicked, this,
            [this] { ApplySaveOptions(); });
    connect(m_subsamp, &QButtonGroup::idClicked, this, [this](int) { ApplySaveOptions(); });

    // Resize mode and watermark placement: what can be edited follows the choice.
    connect(m_selectResize, &QButtonGroup::idToggled, this, [this](int, bool) {
        // Mode 0 takes a size from the list, 1 a width and height, 2 a ratio. Listening to
        // idToggled lets the presses made by ReadImageProperty set the enabling too.
        const int mode = m_selectResize->checkedId();
        ctl(QStringLiteral("cobFixedSize"))->setEnabled(mode == 0);
        oSpecWidth->setEnabled(mode == 1);
        oSpecHeight->setEnabled(mode == 1);
        oRatioSize->setEnabled(mode == 2);
    });
    connect(m_secretAlign, &QButtonGroup::idToggled, this, [this](int, bool) {
        const bool fixed = m_secretAlign->checkedId() == 1;
        for (QAbstractButton* b : m_secretAlignPos->buttons())
            b->setEnabled(fixed);
        oSecretAlignWidth->setEnabled(fixed);
        oSecretAlignHeight->setEnabled(fixed);
    });
    connect(ctl<QPushButton>(QStringLiteral("pbSecretFont")), &QPushButton::clicked, this, [this] { pbSecretFont_Click(); });

    // Default short comments: the kind buttons and the comment cells.
    connect(m_syubetu, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on)
            return;
        QAbstractButton* first = m_syubetu->button(0);
        // The "Tag" of button 0 holds the kind whose comments the grid shows now, which is not the
        // pressed kind until the exchange below is done.
        const int shown = first->property("Tag").toInt();
        if (id == shown)
            return;
        // Row 0 is the heading, column 1 the slot and column 3 the comment. With kind 0 shown and
        // 2 pressed, the cells go into kind 0 first; refilling before that would lose its texts.
        for (int row = 1; row < m_commentsGrid->Rows(); ++row) {
            const int slot = m_commentsGrid->TextMatrix(row, 1).toInt();
            if (slot >= 0 && slot < cImageProperty::kSlots)
                DefaultEasyComments[shown][slot].current = m_commentsGrid->TextMatrix(row, 3);
        }
        // Set before the cells are refilled, since the edit watcher below files a text under the
        // kind it reads here.
        first->setProperty("Tag", id);
        for (int row = 1; row < m_commentsGrid->Rows(); ++row) {
            const int slot = m_commentsGrid->TextMatrix(row, 1).toInt();
            if (slot >= 0 && slot < cImageProperty::kSlots)
                m_commentsGrid->setTextMatrix(row, 3, DefaultEasyComments[id][slot].current);
        }
    });
    m_commentsGrid->setEditable(1);
    watchEasyCommentEdits(m_commentsGrid, this, [this](int slot, const QString& text) {
        const int kind = m_syubetu->button(0)->property("Tag").toInt();
        if (kind >= 0 && kind < cImageProperty::kKinds)
            DefaultEasyComments[kind][slot].current = text;
    });
}

void fPictMast::pbSecretFont_Click() {
    // The dialog works on a copy, so SecretFont changes only when OpenDlg answers 0.
    QFont font = SecretFont;
    if (dFontSet::instance().OpenDlg(font, QStringLiteral("埋め込み文字のフォントを選択してください")) == 0)
        SecretFont = font;
}
