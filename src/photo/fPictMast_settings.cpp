// The tool panel's settings: read from SysDat<n>.ini when the window loads and after
// another component used the file, written back when it unloads and before another
// component reads the file.

#include "photo/fPictMast.h"

#include "core/input/cSpinBox.h"
#include "core/log/ErrorInfo.h"
#include "platform/vb/VbError.h"
#include "platform/controls/VbTextBox.h"
#include "ui/grid/FlexGrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

namespace {

// A null box is passed over, so callers can loop over the slots without testing for a control.
void setChecked(QCheckBox* box, bool on) {
    if (box)
        box->setChecked(on);
}

// A missing box reads as off.
bool isChecked(const QCheckBox* box) { return box && box->isChecked(); }

} // namespace

QAbstractButton* fPictMast::pressedOf(QButtonGroup* group) const {
    return group ? group->checkedButton() : nullptr;
}

// An id without a button leaves the group as it was, so an unknown number from the settings file
// changes nothing. setChecked sends toggled but not clicked, and sends nothing when the button is
// already down; the handlers in connectSaveOptions count on this.
void fPictMast::press(QButtonGroup* group, int id) {
    if (!group)
        return;
    if (QAbstractButton* b = group->button(id))
        b->setChecked(true);
}

void fPictMast::ReadImageProperty() {
    auto* secret = ctl<VbTextBox>(QStringLiteral("txtSecretString"));
    secret->setMaxByteLength(120);
    auto* fixed = ctl<QComboBox>(QStringLiteral("cobFixedSize"));
    // This method runs again after another component used the file; without the clear the size
    // texts would be listed twice.
    fixed->clear();
    fixed->addItems(cImageProperty::FixedSizeTexts());

    // Pointers handed out earlier by FindJpegParams end here.
    JpegParamSets.clear();
    const cJpegParams master = cJpegParams::ReadMaster(SysDatFilePath);
    JpegParamSets.insert(master.Key(), master);
    for (int c : {1, 2}) {
        const cJpegParams set = cJpegParams::ReadSet(c, SysDatFilePath);
        // FindJpegParams looks for the names "PARAMS1" and "PARAMS2", so Key() has to give exactly
        // these; under another name the category would fall back to "MASTER".
        JpegParamSets.insert(set.Key(), set);
    }

    const cImageProperty p = cImageProperty::Read(SysDatFilePath);
    press(m_aspectResize, p.AspectResize);
    setChecked(ctl<QCheckBox>(QStringLiteral("chkNotResize")), p.NotResize);
    press(m_selectResize, p.SelectResize);
    fixed->setCurrentIndex(p.FixedSize);
    oSpecWidth->setValue(p.SpecWidth);
    oSpecHeight->setValue(p.SpecHeight);
    oRatioSize->setValue(p.RatioSize);
    auto* source = ctl<QCheckBox>(QStringLiteral("chkSourceResize"));
    setChecked(source, p.SourceResize);
    // The box stays hidden but still carries its value: WriteImageProperty reads it back, so the
    // setting survives a load and save.
    source->setVisible(false);

    SecretFont = QFont(p.FontName);
    // Qt accepts only sizes above zero here, so zero or a negative size from the file becomes 9
    // points.
    SecretFont.setPointSizeF(p.FontSize > 0 ? p.FontSize : 9);
    SecretFont.setBold(p.FontBold);
    SecretFont.setItalic(p.FontItalic);
    SecretFont.setUnderline(p.FontUnderline);
    SecretFont.setStrikeOut(p.FontStrikeOut);

    secret->setText(p.SecretString);
    oSecretOpacity->setValue(p.SecretOpacity);
    press(m_secretBorder, p.SecretBorder);
    press(m_secretAlign, p.SecretAlign);
    press(m_secretAlignPos, p.SecretAlignPos);
    oSecretAlignWidth->setValue(p.SecretAlignWidth);
    oSecretAlignHeight->setValue(p.SecretAlignHeight);

    for (int s = 0; s < cImageProperty::kSlots; ++s) {
        if (!cImageProperty::hasSlotKey(s))
            continue;
        // One control array serves two flags: index s is the slot's ResSet box and 100 + s its
        // SecretSet box, so slot 4 uses 4 and 104. WriteImageProperty relies on the same
        // numbering.
        setChecked(ctl<QCheckBox>(QStringLiteral("chkGazou"), s), p.ResSet[s]);
        setChecked(ctl<QCheckBox>(QStringLiteral("chkGazou"), 100 + s), p.SecretSet[s]);
    }
    for (int k = 0; k < cImageProperty::kKinds; ++k)
        for (int s = 0; s < cImageProperty::kSlots; ++s)
            DefaultEasyComments[k][s] = {p.DefaultEasyComment[k][s], p.DefaultEasyComment[k][s]};
    FillCommentsGrid();
    const int kind = qBound(0, Thums_EazyCommentSymbol, 2);
    // The Tag must name the kind just filled in before its button is pressed. With an old Tag of 0
    // and kind 2 in the grid, the toggle handler would otherwise store kind 2's texts as those of
    // kind 0.
    if (QAbstractButton* b = m_syubetu->button(0))
        b->setProperty("Tag", kind);
    press(m_syubetu, kind);
    if (CurrentCategory == 1 || CurrentCategory == 2)
        ShowSaveCategory(CurrentCategory);
    ShowToolPage(0);
}

void fPictMast::FillCommentsGrid() {
    m_commentsGrid->setRows(1);
    const int kind = qBound(0, Thums_EazyCommentSymbol, 2);
    // The rows run through slots 1, 2, 11, 12, then 4 to 8, then 13 onwards. Slots 0, 3, 9 and 10
    // get no row.
    QList<int> slotList{1, 2, 11, 12};
    for (int s = 4; s < cImageProperty::kSlots; ++s)
        if (s <= 8 || s >= 13)
            slotList << s;
    for (int s : slotList) {
        // Row 0 stays as the heading, so the first slot lands in row 1. Column 1 keeps the slot
        // number, by which the toggle handler finds the comment again.
        const int row = m_commentsGrid->Rows();
        m_commentsGrid->setRows(row + 1);
        m_commentsGrid->setTextMatrix(row, 0, QString::number(row));
        m_commentsGrid->setTextMatrix(row, 1, QString::number(s));
        // Photos 1 to 5 are slots 4 to 8 and photo 6 is slot 13, so slot 28 is photo 21; this one
        // row stands for it and those after it.
        m_commentsGrid->setTextMatrix(row, 2, s == 28 ? QStringLiteral("写真21以降") : ThumbCaption(s));
        m_commentsGrid->setTextMatrix(row, 3, DefaultEasyComments[kind][s].saved);
    }
}

void fPictMast::WriteImageProperty() {
    bool written = true;
    for (const char* key : {"MASTER", "PARAMS1", "PARAMS2"}) {
        const auto it = JpegParamSets.constFind(QString::fromLatin1(key));
        // Once a write has failed, && skips the ones after it, here and for the properties below,
        // and the user gets one message at the end.
        if (it != JpegParamSets.constEnd())
            written = written && it->Write(SysDatFilePath);
    }
    cImageProperty p;
    // Gives the pressed button's id, or the default when nothing is pressed: 1 for the resize
    // mode, 0 for the other groups.
    auto id = [this](QButtonGroup* g, int def) {
        const QAbstractButton* b = pressedOf(g);
        return b ? g->id(const_cast<QAbstractButton*>(b)) : def;
    };
    p.AspectResize = id(m_aspectResize, 0);
    p.NotResize = isChecked(ctl<QCheckBox>(QStringLiteral("chkNotResize")));
    p.SelectResize = id(m_selectResize, 1);
    // An empty choice is index -1 in the combo box and is written as 0.
    p.FixedSize = qMax(0, ctl<QComboBox>(QStringLiteral("cobFixedSize"))->currentIndex());
    p.SpecWidth = int(oSpecWidth->Value());
    p.SpecHeight = int(oSpecHeight->Value());
    p.RatioSize = oRatioSize->Value();
    p.SourceResize = isChecked(ctl<QCheckBox>(QStringLiteral("chkSourceResize")));
    p.FontName = SecretFont.family();
    p.FontSize = SecretFont.pointSizeF();
    p.FontBold = SecretFont.bold();
    p.FontItalic = SecretFont.italic();
    p.FontUnderline = SecretFont.underline();
    p.FontStrikeOut = SecretFont.strikeOut();
    p.SecretString = ctl<VbTextBox>(QStringLiteral("txtSecretString"))->text();
    p.SecretOpacity = int(oSecretOpacity->Value());
    // The two-way groups are written as 0 or 1, whatever other id the pressed button has.
    p.SecretBorder = id(m_secretBorder, 0) == 0 ? 0 : 1;
    p.SecretAlign = id(m_secretAlign, 0) == 0 ? 0 : 1;
    p.SecretAlignPos = id(m_secretAlignPos, 0);
    p.SecretAlignWidth = int(oSecretAlignWidth->Value());
    p.SecretAlignHeight = int(oSecretAlignHeight->Value());
    for (int s = 0; s < cImageProperty::kSlots; ++s) {
        if (!cImageProperty::hasSlotKey(s))
            continue;
        p.ResSet[s] = isChecked(ctl<QCheckBox>(QStringLiteral("chkGazou"), s));
        p.SecretSet[s] = isChecked(ctl<QCheckBox>(QStringLiteral("chkGazou"), 100 + s));
    }
    for (int k = 0; k < cImageProperty::kKinds; ++k)
        for (int s = 0; s < cImageProperty::kSlots; ++s) {
            p.DefaultEasyComment[k][s] = DefaultEasyComments[k][s].current;
            // From here the current texts count as the saved ones, which FillCommentsGrid shows.
            DefaultEasyComments[k][s].saved = DefaultEasyComments[k][s].current;
        }
    written = written && p.Write(SysDatFilePath);
    // The viewer and the import read these settings next: a file that did not take
    // them is told, as their save would be.
    if (!written)
        showError(VbError(75, VbError::describe(75), QStringLiteral("fPictMast.WriteImageProperty")),
                  {.title = windowTitle(), .procedure = QStringLiteral("fPictMast.WriteImageProperty"), .parent = this});
}
