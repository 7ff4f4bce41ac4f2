// The text objects of the editor: the text settings panel, placing and replacing a
// text, and the text profiles (.ems).
#include "sheet/edit/dDrawEdit.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/config/cImageObject.h"
#include "core/dialogs/cChooseColor.h"
#include "core/dialogs/dFontSet.h"
#include "core/log/mLogData.h"
#include "core/os/ProcessFiles.h"
#include "core/os/mWin32Api.h"
#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "sheet/edit/dDrawEditCanvas.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

const QString kSection = QStringLiteral("CharacterSetting");
// The choices for the size cell, in the form the grid's combo list takes, separated by bars.
const QString kSizes = QStringLiteral("8|9|10|11|12|14|16|18|20|22|24|26|28|36|48|72");
// The panel's rows (grid row = the setting's row + 1, below the header).
enum Row { RowFont = 1, RowSize, RowBold, RowItalic, RowUnderline, RowStrike, RowColor };

} // namespace

// Builds the panel and connects its parts. The grid is the only store of the settings:
// FontSetting_ObjectToGrid fills it, FontSetting_GridToObject reads it back, and a placed text
// changes only when the paste button is pressed.
void dDrawEdit::buildTextPanel(QWidget* pane) {
    auto* outer = new QVBoxLayout(pane);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* frame = new QGroupBox(QStringLiteral("文字設定"), pane);
    frame->setObjectName(QStringLiteral("frTextInput"));
    auto* l = new QVBoxLayout(frame);
    m_textInput = new QPlainTextEdit(frame);
    m_textInput->setObjectName(QStringLiteral("txtInput"));
    m_textInput->setMaximumHeight(90);
    l->addWidget(m_textInput);
    m_fontGrid = new FlexGrid(QStringLiteral("VSFlexGrid4"), frame);
    m_fontGrid->setCols(3);
    // One header row and seven settings.
    m_fontGrid->setRows(8);
    // The first column is kept but has no width; names are in column 1 and values in column 2.
    m_fontGrid->setColWidth(0, 0);
    m_fontGrid->setColWidth(1, 1005);
    m_fontGrid->setColWidth(2, 2235);
    const char* labels[] = {"フォント", "サイズ", "太字", "斜体", "下線", "取り消し線", "色"};
    // The labels have to stay in the order of the Row values, since the other methods address the
    // cells by those.
    for (int i = 0; i < 7; ++i)
        m_fontGrid->setTextMatrix(i + 1, 1, QString::fromUtf8(labels[i]));
    m_fontGrid->setTextMatrix(RowFont, 2, QStringLiteral("ＭＳ Ｐゴシック"));
    m_fontGrid->setTextMatrix(RowSize, 2, QStringLiteral("8"));
    for (int r = RowBold; r <= RowStrike; ++r)
        m_fontGrid->setCellChecked(r, 2, FlexGrid::Unchecked);
    // Black, entered as 1 because 0 would show the grid's own background.
    m_fontGrid->setCellBackColor(RowColor, 2, 1);
    m_fontGrid->setEditable(2);
    m_fontGrid->setColComboList(2, QStringLiteral("..."));
    // All seven settings in view.
    m_fontGrid->setMinimumHeight(m_fontGrid->horizontalHeader()->sizeHint().height() + 8 * 31);
    l->addWidget(m_fontGrid);
    auto* buttons = new QHBoxLayout;
    m_textButton = new QPushButton(QStringLiteral("貼付"), frame);
    m_textButton->setObjectName(QStringLiteral("pbTextInput"));
    auto* load = new QPushButton(QStringLiteral("呼出"), frame);
    load->setObjectName(QStringLiteral("pbLoad"));
    load->setToolTip(QStringLiteral("保存した文字設定を呼び出します。"));
    auto* save = new QPushButton(QStringLiteral("保存"), frame);
    save->setObjectName(QStringLiteral("pbSave"));
    save->setToolTip(QStringLiteral("現在の文字設定を保存します。"));
    buttons->addWidget(m_textButton);
    buttons->addStretch();
    buttons->addWidget(load);
    buttons->addWidget(save);
    l->addLayout(buttons);
    outer->addWidget(frame);
    outer->addStretch();

    // Runs at each change of the text: "  ab" becomes "ab" as soon as it is entered.
    connect(m_textInput, &QPlainTextEdit::textChanged, this, [this] {
        // Half-width blanks at the start go at once; full-width ones stay.
        const QString text = m_textInput->toPlainText();
        qsizetype n = 0;
        while (n < text.size() && text[n] == u' ')
            ++n;
        if (n > 0) {
            // Setting the text would raise textChanged again and call this handler from within
            // itself.
            const QSignalBlocker quiet(m_textInput);
            m_textInput->setPlainText(text.mid(n));
        }
    });
    connect(m_fontGrid, &FlexGrid::BeforeEdit, this, [this](int row, int col, bool& cancel) {
        // Font and colour edit with a "..." button, the size with its list; the styles
        // are toggled by a click on their row.
        if (col != 2 || (row >= RowBold && row <= RowStrike)) {
            cancel = true;
            return;
        }
        // The list belongs to the whole column, so it has to be set for the row at hand before
        // each edit.
        m_fontGrid->setColComboList(2, row == RowSize ? kSizes : QStringLiteral("..."));
    });
    connect(m_fontGrid, &FlexGrid::AfterRowColChange, this, [this](int, int, int row, int) {
        if (row == RowFont || row == RowSize || row == RowColor)
            m_fontGrid->setEditable(2);
        else if (row >= RowBold && row <= RowStrike)
            m_fontGrid->setEditable(0);
    });
    // The style rows refuse editing in BeforeEdit, so their check marks are switched here.
    connect(m_fontGrid, &FlexGrid::Click, this, [this] {
        const int row = m_fontGrid->Row();
        if (row >= RowBold && row <= RowStrike)
            m_fontGrid->setCellChecked(row, 2,
                                       m_fontGrid->CellChecked(row, 2) == FlexGrid::Unchecked ? FlexGrid::Checked
                                                                                             : FlexGrid::Unchecked);
    });
    connect(m_fontGrid, &FlexGrid::CellButtonClick, this, [this](int row, int) {
        if (row == RowFont) {
            QString face = m_fontGrid->TextMatrix(RowFont, 2);
            // A result of 0 means a face was chosen; with any other the cell keeps its old one.
            if (dFontSet::instance().OpenDlg(face, m_canvas->font().family()) == 0)
                m_fontGrid->setTextMatrix(RowFont, 2, face);
        } else if (row == RowColor) {
            qint32 colour = m_fontGrid->CellBackColor(RowColor, 2);
            // Black is 1 in the cell but 0 for the dialog. It is turned back to 1 when the chosen
            // colour is stored.
            if (colour == 1)
                colour = 0;
            if (!ChooseTextColor(colour))
                m_fontGrid->setCellBackColor(RowColor, 2, colour == 0 ? 1 : colour);
        }
    });
    connect(m_textButton, &QPushButton::clicked, this, &dDrawEdit::pbTextInput_Click);
    connect(load, &QPushButton::clicked, this, &dDrawEdit::pbLoad_Click);
    connect(save, &QPushButton::clicked, this, &dDrawEdit::pbSave_Click);
}

// Returns false when a colour was chosen and true when not, so the caller tests for the negative.
// The colour is taken from the dialog in both cases, and may be used only after false.
bool dDrawEdit::ChooseTextColor(qint32& colour) {
    cChooseColor dialog;
    dialog.setFileName(ImageObject().programFolder() + QStringLiteral("system\\SysInf.ini"));
    dialog.setColor(colour);
    dialog.setFlags(3);
    const bool chosen = dialog.ShowColor(this, false);
    colour = dialog.Color();
    return !chosen;
}

// Shows an object's text and settings in the panel. A company text appears expanded, so what the
// panel holds can differ from the text stored in the object.
void dDrawEdit::FontSetting_ObjectToGrid(const cDrawItem& item) {
    {
        // With signals on, the textChanged handler would strip the blanks at the start of the
        // shown text.
        const QSignalBlocker quiet(m_textInput);
        m_textInput->setPlainText(ExpandCompanyText(item.Text(), m_editMode).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    // A text with Flags set cannot be typed over, only its settings can be changed.
    m_textInput->setReadOnly(item.Flags());
    m_fontGrid->setTextMatrix(RowFont, 2, item.Path());
    m_fontGrid->setTextMatrix(RowSize, 2, QString::number(item.Size()));
    // In the order of the rows from RowBold to RowStrike, which the loop relies on.
    const qint32 styles[4] = {item.Bold(), item.Italic(), item.Underline(), item.StrikeThrough()};
    for (int i = 0; i < 4; ++i)
        m_fontGrid->setCellChecked(RowBold + i, 2, styles[i] != 0 ? FlexGrid::Checked : FlexGrid::Unchecked);
    // A colour of 0 would show the grid's own background: black is shown as 1.
    m_fontGrid->setCellBackColor(RowColor, 2, item.Color() == 0 ? 1 : item.Color());
}

// Takes the text as the panel shows it. For a company text that is the expanded value, so
// pbTextInput_Click has to put the stored text back afterwards.
void dDrawEdit::FontSetting_GridToObject(cDrawItem& item) const {
    QString text = m_textInput->toPlainText();
    // All breaks are first brought to a single line feed; otherwise an existing CR LF would end up
    // with a second CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    item.setText(text);
    item.setPath(m_fontGrid->TextMatrix(RowFont, 2));
    item.setSize(static_cast<qint32>(VbConvert::Val(m_fontGrid->TextMatrix(RowSize, 2))));
    // On is stored as -1 and off as 0; readers test only for non-zero.
    const auto on = [this](int row) { return m_fontGrid->CellChecked(row, 2) == FlexGrid::Unchecked ? 0 : -1; };
    item.setBold(on(RowBold));
    item.setItalic(on(RowItalic));
    item.setUnderline(on(RowUnderline));
    item.setStrikeThrough(on(RowStrike));
    // The cell's colour is taken as it is, so black shown as 1 is stored as 1, a red part of 1 out
    // of 255.
    item.setColor(m_fontGrid->CellBackColor(RowColor, 2));
}

// Reads a profile into the panel by way of a temporary object; no placed text changes. With
// textSet false the text in the file is ignored, yet the panel's text is still replaced by that of
// the temporary object.
void dDrawEdit::ReadDrawProfile(const QString& fileName, bool textSet) {
    cDrawItem item;
    item.setObjectType(1);
    const QString file = AppEnv::nativePath(fileName);
    // A value in the file takes one line, so line breaks are stored as two bars: "a||b" becomes
    // two lines. WriteDrawProfileFile does the reverse.
    if (textSet)
        item.setText(IniFile::readString(file, kSection, u"Text").replace(QStringLiteral("||"), QStringLiteral("\r\n")));
    QString font = IniFile::readString(file, kSection, u"Font", m_canvas->font().family());
    // Covers a profile that names a face not installed here; a missing key already gets the
    // canvas's font from the read above.
    if (!mWin32Api::FontExists(font))
        font = m_canvas->font().family();
    item.setPath(font);
    item.setSize(static_cast<qint32>(VbConvert::Val(IniFile::readString(file, kSection, u"Size", QStringLiteral("8")))));
    item.setBold(IniFile::readInt(file, kSection, u"Bold", 0));
    item.setItalic(IniFile::readInt(file, kSection, u"Italic", 0));
    item.setUnderline(IniFile::readInt(file, kSection, u"Underline", 0));
    item.setStrikeThrough(
        static_cast<qint32>(VbConvert::Val(IniFile::readString(file, kSection, u"StrikeThrough", QStringLiteral("0")))));
    item.setColor(IniFile::readInt(file, kSection, u"Color", 0));
    FontSetting_ObjectToGrid(item);
}

void dDrawEdit::WriteDrawProfile(const QString& fileName, bool textSet) { WriteDrawProfileFile(fileName, textSet); }

// Saves what the panel shows at the moment, not the selected object. The result is false when the
// file could not be written.
bool dDrawEdit::WriteDrawProfileFile(const QString& fileName, bool textSet, bool replaceWhole) {
    cDrawItem item;
    FontSetting_GridToObject(item);
    const auto flag = [](qint32 v) { return QString::fromLatin1(v != 0 ? "-1" : "0"); };
    QList<std::pair<QString, std::optional<QString>>> keys;
    // Without textSet no Text key is listed, so a file that is updated in place keeps the text it
    // has.
    if (textSet)
        keys.append({QStringLiteral("Text"), QString(item.Text()).replace(QStringLiteral("\r\n"), QStringLiteral("||"))});
    keys.append({QStringLiteral("Font"), item.Path()});
    keys.append({QStringLiteral("Size"), QString::number(item.Size())});
    keys.append({QStringLiteral("Bold"), flag(item.Bold())});
    keys.append({QStringLiteral("Italic"), flag(item.Italic())});
    keys.append({QStringLiteral("Underline"), flag(item.Underline())});
    keys.append({QStringLiteral("StrikeThrough"), flag(item.StrikeThrough())});
    keys.append({QStringLiteral("Color"), QString::number(item.Color())});
    const QString target = AppEnv::nativePath(fileName);
    // The profile's keys go into the file as it stands: the keys not written (a stored
    // text, keys and sections of others) stay. writeKeys changes the file whole.
    if (!replaceWhole)
        return IniFile::writeKeys(target, kSection, keys);
    // A saved profile takes the place of an old file of its name: a new file of these keys
    // alone replaces it at once, so a failed write keeps the old profile.
    const QString fresh = ProcessFiles::privatePath(target);
    // A leftover of an earlier attempt would add its keys to the new file.
    QFile::remove(fresh);
    // The old profile is replaced only once the new file has been written in full.
    const bool written = IniFile::writeKeys(fresh, kSection, keys) && ProcessFiles::replace(fresh, target);
    // After the exchange, whatever IniFile holds for either path is out of date.
    IniFile::forget(fresh);
    IniFile::forget(target);
    if (!written)
        QFile::remove(fresh);
    return written;
}

// Fits the toolbar and the text button to the selection. showPictureTools is also true when
// nothing is selected; only a selected text turns it off.
void dDrawEdit::SetSelectionTools(bool showPictureTools, bool showRemove) {
    m_tools->setVisible(QStringLiteral("ID_Undo"), showPictureTools);
    m_tools->setVisible(QStringLiteral("ID_Aspect"), showPictureTools);
    // The insert command and the selection menu exclude each other: the menu belongs to mode 0,
    // the insert command to the other modes.
    m_tools->setVisible(QStringLiteral("ID_Insert"), showPictureTools && m_editMode != 0);
    m_tools->setVisible(QStringLiteral("ID_Select_Menu"), showPictureTools && m_editMode == 0);
    m_tools->setVisible(QStringLiteral("ID_Cancel"), showRemove);
    m_textButton->setText(showPictureTools ? QStringLiteral("貼付") : QStringLiteral("変更"));
    // The Tag decides what the button does: pbTextInput_Click replaces the selected text when it
    // is filled and adds a new one when it is empty. It has to change together with the caption.
    m_textButton->setProperty("Tag", showPictureTools ? QString() : QStringLiteral("Transform"));
}

// Measures in pixels and returns twips. The font is set up exactly as in paintObjects; if one of
// the two changes alone, frames and hit areas no longer fit the painted text.
void dDrawEdit::MeasureText(const cDrawItem& item, float& width, float& height) const {
    QFont font(item.Path());
    font.setPointSize(std::max(1, static_cast<int>(item.Size())));
    font.setBold(item.Bold() != 0);
    font.setItalic(item.Italic() != 0);
    font.setUnderline(item.Underline() != 0);
    font.setStrikeOut(item.StrikeThrough() != 0);
    // The canvas takes the object's font: its face is then the fallback of the next
    // profile read and the font dialog's default (an uninstalled face is not taken, as
    // the system would put an installed one in its place).
    if (mWin32Api::FontExists(item.Path()))
        m_canvas->setFont(font);
    // The expanded text is measured, since that is what gets painted.
    QString text = ExpandCompanyText(item.Text(), m_editMode);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Tabs are expanded as in the painting, so a text with tabs gets its true width.
    const QRect r = QFontMetrics(font, m_canvas).boundingRect(QRect(), Qt::TextExpandTabs, text);
    width = static_cast<float>(r.width() * TwipsPerPixel);
    height = static_cast<float>(r.height() * TwipsPerPixel);
}

// Looks for a place down a diagonal, one step right and one step down at a time from the top left
// corner. When the text would leave the canvas, a new diagonal starts at the top, one column
// further right.
void dDrawEdit::FindFreeTextPosition(float width, float height, float& left, float& top) const {
    const float s = m_cascadeStep;
    const float boundWidth = static_cast<float>(m_canvas->width() * TwipsPerPixel);
    const float boundHeight = static_cast<float>(m_canvas->height() * TwipsPerPixel);
    int c = 0, r = 0, k = 0;
    // One round for each object is enough. With a step above zero the places tried all differ, so
    // n objects can block at most n of them, and the place reached after the last round is free.
    for (int i = 0; i < m_objects->Count(); ++i) {
        bool taken = false;
        // Only an object whose corner lies exactly on the place counts as taking it; one that
        // merely overlaps does not.
        for (const auto& item : *m_objects)
            if (item->dstLeft() == s * c && item->dstTop() == s * r)
                taken = true;
        if (!taken)
            continue;
        ++c;
        ++r;
        // With a step of 500, a width of 2000 and a canvas 3000 wide, columns 1 and 2 fit (2500
        // and 3000), while column 3 would need 3500. The search then goes on at column 1, row 0.
        if (width + s * c > boundWidth || height + s * r + 430 > boundHeight) {
            ++k;
            c = k;
            r = 0;
        }
    }
    left = s * c;
    top = s * r;
}

// Adds the panel's text as a new object or, after a text was selected, puts it in place of that
// one. A replacement is a removal followed by an addition, so the object gets a new key and comes
// to the front.
void dDrawEdit::pbTextInput_Click() {
    if (m_textInput->toPlainText().isEmpty())
        return;
    const bool replace = !m_textButton->property("Tag").toString().isEmpty();
    // The limit holds for new texts only; a replacement does not raise the count.
    if (!replace && m_objects->TextObjectCount() >= 50) {
        MsgBox::show(QStringLiteral("文字の挿入は50個までです。\r\nこれ以上文字を挿入することができません。"),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("文字挿入"), this);
        return;
    }
    float left = 0, top = 0;
    bool flags = false;
    QString keyText;
    // Place, Flags and text have to be copied before RemoveExtItem, which also drops the
    // selection.
    if (replace && m_selected) {
        left = m_selected->dstLeft();
        top = m_selected->dstTop();
        flags = m_selected->Flags();
        // The panel shows the expanded value. The stored text is kept, so the new object still
        // follows the company entry.
        if (flags)
            keyText = m_selected->Text();
        RemoveExtItem(m_selected->Key());
    }
    cDrawItem item;
    item.setObjectType(1);
    FontSetting_GridToObject(item);
    if (flags)
        item.setText(keyText);
    float w = 0, h = 0;
    // The size has to be known before the search, which tests whether the text fits on the canvas.
    MeasureText(item, w, h);
    float x = 0, y = 0;
    FindFreeTextPosition(w, h, x, y);
    // Only a new text takes the place found. A replaced one keeps its own, even when that is 0.
    if (!replace && left == 0)
        left = x;
    if (!replace && top == 0)
        top = y;
    item.setdstLeft(left);
    item.setdstTop(top);
    item.setdstWidth(w);
    item.setdstHeight(h);
    item.setFlags(flags);
    AppendExtItem(item);
    RefreshPicturehDC();
    // The button goes back to pasting, so the next click adds a text instead of replacing one.
    SetSelectionTools(true, !flags);
}

// Loads a profile, text included, into the panel. No object changes until the text button is
// pressed.
void dDrawEdit::pbLoad_Click() {
    if (m_lastLoadFolder.isEmpty())
        m_lastLoadFolder = ImageObject().programFolder() + QStringLiteral("Output\\");
    FileChooser::OpenRequest request;
    request.filter = QStringLiteral("図面文字設定ファイル(*.ems)");
    request.folder = AppEnv::nativePath(m_lastLoadFolder);
    const QString chosen = FileChooser::openFile(request, this);
    // Done before the test for a cancelled dialog, so the application's folder is current again
    // either way.
    AppEnv::makeAppFolderCurrent();
    if (chosen.isEmpty())
        return;
    WaitPointer wait;
    try {
        ReadDrawProfile(chosen, true);
        // Reached only when the profile was read without an error, so a failed load does not
        // change the folder offered next time.
        m_lastLoadFolder = QFileInfo(chosen).absolutePath();
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNo：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：")
                         + e.description(),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    }
}

void dDrawEdit::pbSave_Click() {
    if (m_lastSaveFolder.isEmpty())
        m_lastSaveFolder = ImageObject().programFolder() + QStringLiteral("Output\\");
    FileChooser::SaveRequest request;
    request.defaultSuffix = QStringLiteral("ems");
    request.filter = QStringLiteral("図面文字設定ファイル(*.ems)");
    request.folder = AppEnv::nativePath(m_lastSaveFolder);
    request.refuseReadOnly = true;
    const QString chosen = FileChooser::saveFile(request, this);
    AppEnv::makeAppFolderCurrent();
    if (chosen.isEmpty())
        return;
    WaitPointer wait;
    try {
        // Unlike in pbLoad_Click, the folder is remembered before the work is done, so it stays
        // even when writing fails.
        m_lastSaveFolder = QFileInfo(chosen).absolutePath();
        // A read-only file is not replaced; a file that cannot be written is the error
        // of the path (the log records only a written profile). Written whole in place
        // of the old file (never deleted first).
        const QFileInfo target(chosen);
        constexpr int kPathFileAccess = 75;
        const bool readOnly = target.exists() && !(target.permissions() & QFileDevice::WriteOwner);
        // A read-only target ends the test at once and nothing is written. A failed write raises
        // the same error.
        if (readOnly || !WriteDrawProfileFile(chosen, true, true))
            throw VbError(kPathFileAccess, VbError::describe(kPathFileAccess), QStringLiteral("dDrawEdit.pbSave_Click"));
        mLogData::Write(QStringLiteral("保存"), windowTitle(), QFileInfo(chosen).fileName());
    } catch (const AppError& e) {
        // Ends the wait before the message opens; otherwise it would last until the box is closed.
        wait.release();
        MsgBox::show(QStringLiteral("ErrNo：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：")
                         + e.description(),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
        return;
    }
}
